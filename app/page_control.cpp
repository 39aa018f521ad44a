#include "app/page_control.h"

#include <QAccessible>
#include <QApplication>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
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
  programmatic_ = true;
  tabs_->addTab(caption);
  programmatic_ = false;
  if (shown_ < 0) {
    shown_ = 0;
    stack_->setCurrentIndex(0);
  }
}

void PageControl::SetHandlers(int index, std::function<void()> show, std::function<void()> hide) {
  handlers_.at(index) = {std::move(show), std::move(hide)};
}

int PageControl::Count() const {
  return stack_->count();
}

QWidget *PageControl::Page(int index) const {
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
  for (int i = 0; i < tabs_->count(); ++i)
    tabs_->setTabToolTip(i, hint);
  tabs_->setAccessibleDescription(hint);
}

void PageControl::AnnounceTabBarName() {
  if (!QAccessible::isActive())
    return;
  QAccessibleEvent event(tabs_, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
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
  stack_->setCurrentIndex(index);
  // The tab bar is called after its current tab: a new page is a new name.
  AnnounceTabBarName();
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
