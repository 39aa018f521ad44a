#pragma once

#include <QList>
#include <QWidget>

#include "profile/mastermind_records.h"
#include "ui/app_context.h"
#include "ui/page_host.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace aimwright {

class ChoiceBox;

// The Mastermind 20 page: the active goal's sessions ("[M]") and the ideas of one session
// ("[I]", ticked by "[K]", marked when a "[C]" line sends them to the Critical 6 list). While
// shown, the goal's session names live in the session box and the loaded session's ideas in the
// idea list; the store holds neither.
class MastermindPage : public QWidget {
  Q_OBJECT

public:
  MastermindPage(AppContext &ctx, PageHost &host, QWidget *parent = nullptr);
  ~MastermindPage() override;

  void TabSheet4Show();
  void TabSheet4Hide();
  // An entry of the session box was chosen.
  void MMNameClick(int index);
  void Button3Click();
  void MMMemoEnter();
  void MMCheckListClick();
  void MMCheckListClickCheck(QListWidgetItem *item);
  void MMEditBtnClick();
  void MMDeleteBtnClick();
  void MMUpBtnClick();
  void MMDownBtnClick();
  void Button5Click();
  void Button4Click();

  // A language switch: the create entry and the prompt in the new language.
  void ShowLanguage();
  // What a screen reader hears of the page's controls, in the language of the code (at the
  // first activation and at every switch, once the captions are in place).
  void NameControls();
  // A language switch: Label14 starts at `left` (page pixels, before scaling).
  void PlaceSessionLabel(int left);

  // Clear ALL Profiles: no sessions, no ideas, and the idea commands wait for a selection.
  void ClearAll();
  // A half-typed idea belongs to the user who typed it: emptied at every user change.
  void EmptyIdeaEntry();

  const QString &LoadedSession() const { return loadedSession_; }
  // The index of the session `name` in the session box (exact words, never the create entry,
  // whatever words it bears), or -1.
  int SessionIndex(const QString &name) const;
  // What the session box shows: the chosen entry, or the prompt when none is.
  QString SessionBoxText() const;
  QList<IdeaItem> Ideas() const;

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  bool IsCreateEntry(int index) const;
  void AddCreateEntry();
  // The session box's entries, top to bottom, without the create entry.
  QStringList SessionEntries() const;
  // The page's lines: its sessions and the loaded session's ideas.
  QStringList HeldLines() const;
  // The store's page lines follow the box and the list.
  void Follow();
  // The page is left: its lines join the others at the end; the box and the list are emptied.
  void WriteBack();
  void EmptyControls();
  void ShowPromptInBox();
  void ShowIdeas(const QList<IdeaItem> &items);
  // Stores the loaded session's ideas and empties the list; nothing when none is loaded.
  void PutBackLoadedIdeas();
  QListWidgetItem *SelectedIdea() const;
  void SetItemText(QListWidgetItem *item, const QString &text);
  void SetItemTicked(QListWidgetItem *item, bool ticked);
  void SetIdeaCommandsEnabled(bool enabled);
  // Runs the completion question for `item`; `fromTick` is a click on its box.
  void CompleteIdea(QListWidgetItem *item, bool fromTick);
  // "[C]" + goal key + session key: the Critical 6 lines of the loaded session.
  QString CriticalPrefix() const;
  void CreateSession();
  void SelectLoadedEntry();
  bool SessionLoaded() const { return !loadedSession_.isEmpty(); }

  AppContext &ctx_;
  PageHost &host_;
  QString loadedSession_;     // "" for none
  quint64 ticket_ = 0;        // the store's page lines are this page's while it is valid
  bool settingItems_ = false; // the program changes ticks: no click to answer
  bool filling_ = false;      // the program fills the idea list: the store follows at the end
  bool inMemoEnter_ = false;
  // The new-idea field was entered and has not been left for another control since: coming
  // back to it from a box or another window is no new entry.
  bool memoEntered_ = false;

  QLabel *Label13 = nullptr;
  QLabel *Label14 = nullptr;
  ChoiceBox *MMName = nullptr;
  QLabel *Label15 = nullptr;
  QLineEdit *MMMemo = nullptr;
  QPushButton *Button3 = nullptr;
  QLabel *SrcLabel = nullptr;
  QCheckBox *CheckBox2 = nullptr;
  QListWidget *MMCheckList = nullptr;
  QPushButton *Button4 = nullptr;
  QPushButton *Button5 = nullptr;
  QToolButton *MMUpBtn = nullptr;
  QToolButton *MMDownBtn = nullptr;
  QToolButton *MMEditBtn = nullptr;
  QToolButton *MMDeleteBtn = nullptr;
  QLabel *Label16 = nullptr;
  QLabel *Label17 = nullptr;
};

} // namespace aimwright
