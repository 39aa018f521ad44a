// Edit, Undo and Redo: the way back through the loaded user's changes. Each goes through the
// door like any change, and shows again the page and goal where the change was made.
#include <QAction>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>

#include "app/page_control.h"
#include "app/pages_dlg.h"
#include "pages/goals/goals_page.h"
#include "profile/profile_store.h"
#include "ui/text_guard.h"
#include "ui/undo_texts.h"

namespace aimwright {

void TPagesDlg::BuildUndoCommands() {
  Undo1 = Edit2->addAction(UndoMenuText(QString(), false, nullptr));
  Undo1->setObjectName(QStringLiteral("Undo1"));
  // Inside a text field its own undo takes these keys while it has typing to undo; elsewhere
  // they reach the profile's.
  Undo1->setShortcuts(QKeySequence::Undo);
  Redo1 = Edit2->addAction(UndoMenuText(QString(), true, nullptr));
  Redo1->setObjectName(QStringLiteral("Redo1"));
  Redo1->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  Edit2->addSeparator();
  LetFieldsPassUndoKeys(Undo1, Redo1);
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
  const bool typed = loaded && ctx_.session.ChangeMark() != ctx_.session.MatchedMark();
  Undo1->setEnabled(loaded && (history.CanUndo() || typed));
  Redo1->setEnabled(loaded && history.CanRedo());
}

namespace {

// The lists the pages show their lines in (goals, ideas, tasks), by their names.
const char *const kLineLists[] = {"ListBox1", "MMCheckList", "C6CheckListBox"};

} // namespace

// The line of the shown page's lists that the step changed, selected, and the keyboard there:
// the next Ctrl+Z reaches the window, not an entry field, and a screen reader reads the line.
// An idea on the Critical 6 list shows with its mark in front, so the end of the text decides
// when no line is the very text. A line the step took away leaves the keyboard on its list.
void TPagesDlg::SelectChangedLine(const QString &item) {
  if (item.isEmpty())
    return;
  QWidget *page = PageControl1->Page(PageControl1->ShownIndex());
  if (!page)
    return;
  QListWidget *home = nullptr;
  for (const char *name : kLineLists) {
    if ((home = page->findChild<QListWidget *>(QString::fromLatin1(name))))
      break;
  }
  QList<QListWidget *> lists = page->findChildren<QListWidget *>();
  if (home)
    lists.move(lists.indexOf(home), 0);
  const auto show = [](QListWidget *list, int row) {
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
    if (list->isEnabled() && list->isVisible())
      list->setFocus(Qt::OtherFocusReason);
  };
  for (bool exact : {true, false}) {
    for (QListWidget *list : lists) {
      for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        if (exact ? text == item : text.endsWith(item)) {
          show(list, row);
          return;
        }
      }
    }
  }
  if (home && home->isEnabled() && home->isVisible())
    home->setFocus(Qt::OtherFocusReason);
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
  ctx_.session.LeaveForTheWayBack([this] { PageControl1->ShowPage(0); });
  const auto show = [this](const StepName &step) {
    if (!step.place.goal.isEmpty())
      Goals()->SelectGoalNamed(step.place.goal);
    // The session the step was made in opens again, when the goal still has it (a session
    // whose creation was undone is gone).
    const QString &session = step.place.session;
    if (!session.isEmpty() &&
        ctx_.Store().CollectGoalRecords(Tag::M, ctx_.ActiveGoal()).contains(session))
      ctx_.rememberedSession = session;
    if (step.place.page > 0 && step.place.page < PageControl1->Count() &&
        !ctx_.ActiveGoal().isEmpty())
      PageControl1->ShowPage(step.place.page);
    SelectChangedLine(step.place.item);
  };
  const ProfileSession::WayBackOutcome travelled =
      back ? ctx_.session.Undo(show) : ctx_.session.Redo(show);
  UpdateUndoCommands();
  if (travelled.moved)
    ctx_.ShowSaveOutcome(travelled.saved, SaveReason::Command);
}

} // namespace aimwright
