#include "app/page_control.h"

#include <QAccessible>
#include <QApplication>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace aimwright {

PageControl::PageControl(QWidget *parent)
    : QWidget(parent), tabs_(new QTabBar(this)), stack_(new QStackedWidget(this)) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tabs_);
  layout->addWidget(stack_, 1);
  tabs_->setObjectName(QStringLiteral("PageControl1Tabs"));
  tabs_->setFocusPolicy(Qt::NoFocus); // not a tab stop; Ctrl+Tab moves between pages
  tabs_->setDrawBase(true);
  tabs_->setExpanding(false);
  connect(tabs_, &QTabBar::currentChanged, this, &PageControl::OnTabChanged);
  tabs_->installEventFilter(this);

  const auto shortcut = [this](QKeySequence keys, int delta) {
    auto *s = new QShortcut(keys, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, [this, delta] { StepTab(delta); });
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
  shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

void PageControl::AddPage(QWidget *page, const QString &caption, std::function<void()> show,
                          std::function<void()> hide) {
  stack_->addWidget(page);
  handlers_.push_back({std::move(show), std::move(hide)});
  made_.push_back(true);
  programmatic_ = true;
  tabs_->addTab(caption);
  programmatic_ = false;
  if (shown_ < 0) {
    shown_ = 0;
    stack_->setCurrentIndex(0);
  }
}

void PageControl::AddPageMadeLater(QWidget *standIn, const QString &caption) {
  AddPage(standIn, caption);
  made_.back() = false;
}

void PageControl::PlacePage(int index, QWidget *page) {
  if (made_.at(index))
    return;
  QWidget *standIn = stack_->widget(index);
  const bool shown = stack_->currentWidget() == standIn;
  // Put in before its stand-in, which then leaves: the pages keep their places, and a stand-in
  // on the screen gives it to its page.
  stack_->insertWidget(index, page);
  if (shown)
    stack_->setCurrentWidget(page);
  stack_->removeWidget(standIn);
  made_.at(index) = true;
  delete standIn;
}

bool PageControl::PageMade(int index) const {
  return made_.at(index);
}

QWidget *PageControl::Slot(int index) const {
  return stack_->widget(index);
}

void PageControl::SetHandlers(int index, std::function<void()> show, std::function<void()> hide) {
  handlers_.at(index) = {std::move(show), std::move(hide)};
}

int PageControl::Count() const {
  return stack_->count();
}

QWidget *PageControl::Page(int index) {
  if (index >= 0 && index < Count() && !made_.at(index) && maker_)
    maker_(index);
  return stack_->widget(index);
}

void PageControl::SetTabCaption(int index, const QString &caption) {
  if (tabs_->tabText(index) == caption)
    return;
  tabs_->setTabText(index, caption);
  AnnounceTabName(index);
  if (index == tabs_->currentIndex())
    AnnounceTabBarName();
}

void PageControl::SetKeyHint(const QString &hint) {
  // A tab's tooltip is what a screen reader says of it.
  for (int i = 0; i < tabs_->count(); ++i)
    tabs_->setTabToolTip(i, hint);
}

void PageControl::AnnounceTabBarName() {
  if (!QAccessible::isActive())
    return;
  QAccessibleEvent event(tabs_, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

void PageControl::AnnounceCurrentTab() {
  if (!QAccessible::isActive() || !tabs_->hasFocus() || tabs_->currentIndex() < 0)
    return;
  QAccessibleEvent event(tabs_, QAccessible::Focus);
  event.setChild(tabs_->currentIndex());
  QAccessible::updateAccessibility(&event);
}

void PageControl::changeEvent(QEvent *e) {
  // Qt names the tab bar's scroll buttons once, in the words loaded when it was made: they
  // follow Qt's words of the program's language as the rest do.
  if (e->type() == QEvent::LanguageChange) {
    if (auto *left = tabs_->findChild<QWidget *>(QStringLiteral("ScrollLeftButton")))
      left->setAccessibleName(QTabBar::tr("Scroll Left"));
    if (auto *right = tabs_->findChild<QWidget *>(QStringLiteral("ScrollRightButton")))
      right->setAccessibleName(QTabBar::tr("Scroll Right"));
  }
  QWidget::changeEvent(e);
}

bool PageControl::eventFilter(QObject *watched, QEvent *e) {
  // After the tab bar's own word about the focus, which names no tab.
  if (watched == tabs_ && e->type() == QEvent::FocusIn)
    QTimer::singleShot(0, this, &PageControl::AnnounceCurrentTab);
  return QWidget::eventFilter(watched, e);
}

void PageControl::AnnounceTabName(int index) {
  if (!QAccessible::isActive())
    return;
  QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs_);
  if (QAccessibleInterface *tab = bar ? bar->child(index) : nullptr) {
    QAccessibleEvent event(tab, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void PageControl::ShowPage(int index) {
  if (index < 0 || index >= Count())
    return;
  if (tabs_->currentIndex() != index) {
    programmatic_ = true;
    tabs_->setCurrentIndex(index);
    programmatic_ = false;
  }
  ChangeTo(index);
}

void PageControl::OnTabChanged(int index) {
  if (programmatic_)
    return;
  const int before = shown_;
  ChangeTo(index);
  if (shown_ != before || index != before)
    emit userChanged();
}

void PageControl::ChangeTo(int index) {
  if (index == shown_)
    return;
  const int old = shown_;
  shown_ = index;
  // The keyboard stays on the tabs: left on the page that goes, the focus would jump into the
  // first field of the new page, and a field that needs an active goal would send the person
  // straight back. From the tabs, the arrows change the page and Tab enters it.
  if (QWidget *focus = QApplication::focusWidget(); focus && stack_->isAncestorOf(focus))
    tabs_->setFocus(Qt::OtherFocusReason);
  Page(index); // a page made later is made now, before it shows
  stack_->setCurrentIndex(index);
  // The tab bar is called after its current tab: a new page is a new name, and with the
  // keyboard on the tabs, the new tab has it.
  AnnounceTabBarName();
  QTimer::singleShot(0, this, &PageControl::AnnounceCurrentTab);
  if (const auto &show = handlers_.at(index).show)
    show();
  if (old >= 0) {
    if (const auto &hide = handlers_.at(old).hide)
      hide();
  }
}

void PageControl::StepTab(int delta) {
  if (!isEnabled() || Count() == 0)
    return;
  tabs_->setCurrentIndex((tabs_->currentIndex() + delta + Count()) % Count());
}

} // namespace aimwright
