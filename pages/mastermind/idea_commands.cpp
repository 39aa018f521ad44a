// The ideas of the loaded session: inserting, the list's own clicks, editing, deleting, moving,
// completing, and sending one to the Critical 6 list. Part of MastermindPage.

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

#include "pages/mastermind/mastermind_page.h"
#include "ui/choice_box.h"
#include "ui/message_boxes.h"
#include "ui/text_guard.h"

namespace aimwright {

namespace {

// A step of this page is shown again in the session it was made in: the session to open again
// becomes the one the command acted in, before the step takes its place (a hide would note it
// only later).
void IdeaStepDone(AppContext &ctx, const QString &session, StepAction action,
                  const QString &subject, const QString &item) {
  ctx.rememberedSession = session;
  ctx.CommandDone(action, subject, item);
}

} // namespace

void MastermindPage::Button3Click() {
  const QString idea = FirstLine(MMMemo->text());
  if (idea.isEmpty())
    return;
  if (!SessionLoaded()) {
    // Without a session the idea would have no key to be stored under: it stays in the field.
    ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::SessionMissing);
    return;
  }
  const QScopedValueRollback<bool> quiet(settingItems_, true);
  auto *item = new QListWidgetItem(idea);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  MMCheckList->addItem(item);
  EmptyField(MMMemo);
  IdeaStepDone(ctx_, loadedSession_, StepAction::InsertIdea, idea, idea);
}

void MastermindPage::MMMemoEnter() {
  // No entry chosen: the box shows its prompt. A session is known by being chosen, so one that
  // bears the prompt's words is a session like any other.
  if (MMName->currentIndex() < 0 || SessionBoxText().isEmpty())
    ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::SessionMissing);
}

bool MastermindPage::eventFilter(QObject *watched, QEvent *e) {
  if (watched != MMMemo)
    return QWidget::eventFilter(watched, e);
  if (e->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent *>(e)->reason();
    // Left for another control (not for a box, a menu or another window): the next arrival is
    // an entry again.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      memoEntered_ = false;
    return false;
  }
  if (e->type() == QEvent::FocusIn && isVisible() && !inMemoEnter_) {
    const auto reason = static_cast<QFocusEvent *>(e)->reason();
    // Coming back from a box or a menu is not entering the field. Nor is any arrival that was
    // not preceded by leaving it: when the window comes back after a box, Qt may give the
    // field the focus again as if Tab had brought it there.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || memoEntered_)
      return false;
    memoEntered_ = true;
    const QScopedValueRollback<bool> busy(inMemoEnter_, true);
    if (!host_.RequireActiveGoal())
      return false;
    MMMemoEnter();
    return false;
  }
  // Without an active goal the field takes nothing, however it was reached.
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::InputMethod) &&
      ctx_.ActiveGoal().isEmpty()) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->text().isEmpty())
      return false;
    return true;
  }
  return false;
}

QListWidgetItem *MastermindPage::SelectedIdea() const {
  QListWidgetItem *item = MMCheckList->currentItem();
  return item && item->isSelected() ? item : nullptr;
}

void MastermindPage::SetIdeaCommandsEnabled(bool enabled) {
  for (QToolButton *b : {MMUpBtn, MMDownBtn, MMEditBtn, MMDeleteBtn})
    b->setEnabled(enabled);
}

void MastermindPage::MMCheckListClick() {
  Button4->setEnabled(true);
  Button5->setEnabled(true);
  SetIdeaCommandsEnabled(true);
}

void MastermindPage::SetItemText(QListWidgetItem *item, const QString &text) {
  const QScopedValueRollback<bool> quiet(settingItems_, true);
  item->setText(text);
}

void MastermindPage::SetItemTicked(QListWidgetItem *item, bool ticked) {
  const QScopedValueRollback<bool> quiet(settingItems_, true);
  item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QString MastermindPage::CriticalPrefix() const {
  return Tag::C + GoalKey(ctx_.ActiveGoal()) + SessionKey(loadedSession_);
}

void MastermindPage::MMEditBtnClick() {
  QListWidgetItem *item = SelectedIdea();
  if (!item)
    return;
  const bool marked = HasCriticalMark(item->text());
  const QString old = IdeaText(item->text());
  QString answer = AskInput(ctx_.dialogs, ctx_.language.LanguageCode, Msg::IdeaEditor, old);
  if (!AcceptProfileText(answer, ctx_))
    answer = old;
  SetItemText(item, marked ? kCriticalMark.toString() + answer : answer);
  if (answer != old) {
    // The idea stays on the Critical 6 list under its new text, at the same place.
    const QString oldLine = CriticalPrefix() + old;
    const QString newLine = CriticalPrefix() + answer;
    ProfileStore &store = ctx_.Store();
    for (qsizetype i = 0; i < store.Count(); ++i) {
      if (store.Line(i) == oldLine)
        store.SetLine(i, newLine);
    }
  }
  ctx_.SaveProfile();
  IdeaStepDone(ctx_, loadedSession_, StepAction::EditIdea, answer, old);
}

void MastermindPage::MMDeleteBtnClick() {
  QListWidgetItem *item = SelectedIdea();
  if (!item)
    return;
  if (AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::DeleteItem)) {
    const QString idea = IdeaText(item->text());
    const QString session = GoalKey(ctx_.ActiveGoal()) + SessionKey(loadedSession_);
    const QString ideaLine = Tag::I + session + idea;
    const QString markLine = Tag::C + session + idea;
    const QString tickLine = Tag::K + session + u'[' + idea + u']';
    ctx_.Store().RemoveLinesIf([&](const StoredLine &line) {
      return line == ideaLine || line == markLine || line == tickLine;
    });
    delete item;
    MMCheckList->setCurrentItem(nullptr);
    MMCheckList->clearSelection();
    SetIdeaCommandsEnabled(false);
    ctx_.SaveProfile();
    IdeaStepDone(ctx_, loadedSession_, StepAction::DeleteIdea, idea, idea);
    return;
  }
  ctx_.SaveProfile();
}

void MastermindPage::MMUpBtnClick() {
  QListWidgetItem *item = SelectedIdea();
  const int row = item ? MMCheckList->row(item) : -1;
  if (row <= 0)
    return;
  const QScopedValueRollback<bool> quiet(settingItems_, true);
  MMCheckList->insertItem(row - 1, MMCheckList->takeItem(row));
  MMCheckList->setCurrentRow(row - 1);
  IdeaStepDone(ctx_, loadedSession_, StepAction::MoveIdea, IdeaText(item->text()),
               IdeaText(item->text()));
}

void MastermindPage::MMDownBtnClick() {
  QListWidgetItem *item = SelectedIdea();
  const int row = item ? MMCheckList->row(item) : -1;
  if (row < 0 || row + 1 >= MMCheckList->count())
    return;
  const QScopedValueRollback<bool> quiet(settingItems_, true);
  MMCheckList->insertItem(row + 1, MMCheckList->takeItem(row));
  MMCheckList->setCurrentRow(row + 1);
  IdeaStepDone(ctx_, loadedSession_, StepAction::MoveIdea, IdeaText(item->text()),
               IdeaText(item->text()));
}

void MastermindPage::Button5Click() {
  if (QListWidgetItem *item = SelectedIdea())
    CompleteIdea(item, /*fromTick=*/false);
}

void MastermindPage::MMCheckListClickCheck(QListWidgetItem *item) {
  // The box clicked belongs to the idea the question is about.
  {
    const QScopedValueRollback<bool> quiet(settingItems_, true);
    MMCheckList->setCurrentItem(item);
  }
  CompleteIdea(item, /*fromTick=*/true);
}

void MastermindPage::CompleteIdea(QListWidgetItem *item, bool fromTick) {
  if (AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::CompletionQuestion)) {
    const QString idea = IdeaText(item->text());
    const QString markLine = CriticalPrefix() + idea;
    SetItemTicked(item, true);
    ctx_.Store().RemoveLinesIf([&](const StoredLine &line) { return line == markLine; });
    SetItemText(item, idea);
    IdeaStepDone(ctx_, loadedSession_, StepAction::CompleteIdea, idea, idea);
    return;
  }
  ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode,
              fromTick ? Msg::IdeaTickCancelled : Msg::CompletionCancelled);
  if (fromTick)
    SetItemTicked(item, false);
}

void MastermindPage::Button4Click() {
  const QString &code = ctx_.language.LanguageCode;
  if (!SessionLoaded()) {
    // No session key to write: the line would match no idea.
    ShowMessage(ctx_.dialogs, code, Msg::SessionMissing);
    return;
  }
  QListWidgetItem *item = SelectedIdea();
  if (!item) {
    ShowMessage(ctx_.dialogs, code, Msg::NoIdeaSelected);
    return;
  }
  if (item->checkState() == Qt::Checked) {
    ShowMessage(ctx_.dialogs, code, Msg::IdeaAlreadyCompleted);
    return;
  }
  if (HasCriticalMark(item->text())) {
    ShowMessage(ctx_.dialogs, code, Msg::IdeaAlreadyOnList);
    return;
  }
  const QString idea = item->text();
  ctx_.Store().AppendLine(CriticalPrefix() + idea);
  SetItemText(item, kCriticalMark.toString() + idea);
  IdeaStepDone(ctx_, loadedSession_, StepAction::SendIdea, idea, idea);
  ShowMessage(ctx_.dialogs, code, Msg::IdeaAdded);
}

} // namespace aimwright
