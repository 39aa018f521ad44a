// Edit, Undo and Redo: the way back through the loaded user's changes. Each goes through the
// door like any change, and shows again the page and goal where the change was made.
#include <QAction>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>

#include "app/page_control.h"
#include "app/pages_dlg.h"
#include "pages/goals/goals_page.h"
#include "ui/undo_texts.h"

namespace aimwright {

void TPagesDlg::BuildUndoCommands() {
  Undo1 = Edit2->addAction(UndoMenuText(QString(), false, nullptr));
  Undo1->setObjectName(QStringLiteral("Undo1"));
  // Inside a text field its own undo takes these keys first; elsewhere they reach the profile's.
  Undo1->setShortcuts(QKeySequence::Undo);
  Redo1 = Edit2->addAction(UndoMenuText(QString(), true, nullptr));
  Redo1->setObjectName(QStringLiteral("Redo1"));
  Redo1->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  Edit2->addSeparator();
  connect(Undo1, &QAction::triggered, this, &TPagesDlg::Undo1Click);
  connect(Redo1, &QAction::triggered, this, &TPagesDlg::Redo1Click);
  connect(Edit2, &QMenu::aboutToShow, this, &TPagesDlg::UpdateUndoCommands);
  ctx_.historyChanged = [this] { UpdateUndoCommands(); };
  ctx_.shownPage = [this] { return PageControl1 ? PageControl1->ShownIndex() : -1; };
  UpdateUndoCommands();
}

void TPagesDlg::UpdateUndoCommands() {
  if (!Undo1)
    return;
  const ProfileHistory &history = ctx_.session.History();
  const QString &code = ctx_.language.LanguageCode;
  const bool loaded = ctx_.session.Loaded();
  Undo1->setText(
      UndoMenuText(code, false, loaded && history.CanUndo() ? &history.NextUndo() : nullptr));
  Redo1->setText(
      UndoMenuText(code, true, loaded && history.CanRedo() ? &history.NextRedo() : nullptr));
  // Typing not yet made a step can be undone too.
  const bool typed = loaded && ctx_.session.ChangeMark() != ctx_.session.SettledMark();
  Undo1->setEnabled(loaded && (history.CanUndo() || typed));
  Redo1->setEnabled(loaded && history.CanRedo());
}

// The line of the shown page's lists that the step changed, selected (an idea on the Critical 6
// list shows with its mark in front, so the end of the text decides).
void TPagesDlg::SelectChangedLine(const QString &item) {
  if (item.isEmpty())
    return;
  QWidget *page = PageControl1->Page(PageControl1->ShownIndex());
  if (!page)
    return;
  for (QListWidget *list : page->findChildren<QListWidget *>()) {
    for (int row = 0; row < list->count(); ++row) {
      const QString text = list->item(row)->text();
      if (text == item || text.endsWith(item)) {
        list->setCurrentRow(row);
        list->scrollToItem(list->item(row));
        return;
      }
    }
  }
}

void TPagesDlg::Undo1Click() {
  TravelThroughHistory(true);
}

void TPagesDlg::Redo1Click() {
  TravelThroughHistory(false);
}

void TPagesDlg::TravelThroughHistory(bool back) {
  if (!ctx_.session.Loaded())
    return;
  // From the Goals page, where a user's lines are loaded; then to where the change was made.
  PageControl1->ShowPage(0);
  const QString user = ctx_.CurrentUser();
  StepName name;
  SaveOutcome saved;
  const auto release = [this] { ReleasePages(); };
  const auto load = [this, user] { LoadPages(user); };
  const auto show = [this](const StepName &step) {
    if (!step.place.goal.isEmpty())
      Goals()->SelectGoalNamed(step.place.goal);
    if (!step.place.session.isEmpty())
      ctx_.rememberedSession = step.place.session;
    if (step.place.page > 0 && step.place.page < PageControl1->Count() &&
        !ctx_.ActiveGoal().isEmpty())
      PageControl1->ShowPage(step.place.page);
    SelectChangedLine(step.place.item);
  };
  const bool moved = back ? ctx_.session.Undo(release, load, show, &name, &saved)
                          : ctx_.session.Redo(release, load, show, &name, &saved);
  UpdateUndoCommands();
  if (moved)
    ctx_.ShowSaveOutcome(saved, SaveReason::Moment);
}

} // namespace aimwright
