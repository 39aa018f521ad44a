#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QTabBar;
class QStackedWidget;

namespace aimwright {

// A tab bar over stacked pages that keeps the page protocol's order: a change shows the new
// page (its Show handler runs), then hides the old one (its Hide handler runs), and only a change
// made by the user is followed by `userChanged`. Handlers may change the page again while they
// run; such nested changes follow the same order.
//
// A page may be made when it is first needed: its tab is there from the start, and a stand-in
// (carrying the page's name) holds its place until the page maker puts the page there, before
// the page is shown or handed out.
class PageControl : public QWidget {
  Q_OBJECT

public:
  explicit PageControl(QWidget *parent = nullptr);

  // Adds a page with its tab caption; `show`/`hide` may be empty.
  void AddPage(QWidget *page, const QString &caption, std::function<void()> show = {},
               std::function<void()> hide = {});
  // Adds a tab whose page is made later; `standIn` holds its place (and its name) until then.
  void AddPageMadeLater(QWidget *standIn, const QString &caption);
  // Asked for page `index` when it is needed and not made yet; it calls PlacePage.
  void SetPageMaker(std::function<void(int)> maker) { maker_ = std::move(maker); }
  // Puts the page made for `index` in its stand-in's place; the stand-in goes.
  void PlacePage(int index, QWidget *page);
  void SetHandlers(int index, std::function<void()> show, std::function<void()> hide);

  int Count() const;
  int ShownIndex() const { return shown_; }
  // The page `index`, made first when it is not yet.
  QWidget *Page(int index);
  bool PageMade(int index) const;
  // What stands at `index`: the page, or its stand-in while the page is not made.
  QWidget *Slot(int index) const;
  QTabBar *TabBar() const { return tabs_; }
  void SetTabCaption(int index, const QString &caption);
  // The keys that change pages, where a person meets the tabs: every tab's tooltip, which is
  // also what a screen reader says of the tab. The tab bar is no tab stop.
  void SetKeyHint(const QString &hint);

  // A change made by the program: Show, Hide, and no `userChanged`.
  void ShowPage(int index);

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;
  void changeEvent(QEvent *e) override;

signals:
  // After a change the user made on the tab bar (or with Ctrl+Tab), once Show and Hide ran.
  void userChanged();

private:
  void OnTabChanged(int index);
  void ChangeTo(int index);
  void StepTab(int delta);
  // A screen reader that keeps names is told that the tab bar (named after its current tab) or
  // tab `index` is called otherwise now.
  void AnnounceTabBarName();
  void AnnounceTabName(int index);
  // With the keyboard on the tab bar, a screen reader is told the current tab has it: the tab
  // says its page and, as its description, the keys that change pages.
  void AnnounceCurrentTab();

  struct Handlers {
    std::function<void()> show;
    std::function<void()> hide;
  };
  QTabBar *tabs_;
  QStackedWidget *stack_;
  std::vector<Handlers> handlers_;
  std::vector<bool> made_;
  std::function<void(int)> maker_;
  int shown_ = -1;
  bool programmatic_ = false;
};

} // namespace aimwright
