/*
 * Shows the active goal's tasks as a tickable list and turns list actions into store changes.
 * TabSheet5Show rebuilds the list from the store; completing, editing and deleting change the
 * store by the task's text and then report the step to the context. The syncing_ flag is raised
 * around each change the page makes to the list itself, so the itemChanged and key handlers ignore
 * the signals those changes emit. Moving tasks reorders only the list, which Print then follows.
 */
#include "pages/critical6/critical6_page.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QToolButton>

#include "pages/critical6/task_records.h"
#include "print/report_printer.h"
#include "print/reports.h"
#include "ui/glyphs.h"
#include "ui/legend.h"
#include "ui/mark_column.h"
#include "ui/message_boxes.h"
#include "ui/text_guard.h"
#include "ui/text_scale.h"

namespace aimwright {

namespace {

// The picture buttons' names with their keys in the task list: move up, move down, edit, delete.
QStringList TaskCommandNames(const QString &code) {
  // Only the exact codes "F" and "S" are recognised; every other code gets English. The order
  // matches the buttons array in ShowCommandNames.
  if (code == u"F")
    return {QStringLiteral("Monter la tâche (Ctrl+Haut)"),
            QStringLiteral("Descendre la tâche (Ctrl+Bas)"),
            QStringLiteral("Modifier la tâche (F2)"), QStringLiteral("Effacer la tâche (Suppr)")};
  if (code == u"S")
    return {QStringLiteral("Subir la tarea (Ctrl+Arriba)"),
            QStringLiteral("Bajar la tarea (Ctrl+Abajo)"),
            QStringLiteral("Modificar la tarea (F2)"), QStringLiteral("Borrar la tarea (Supr)")};
  return {QStringLiteral("Move Task Up (Ctrl+Up)"), QStringLiteral("Move Task Down (Ctrl+Down)"),
          QStringLiteral("Edit Task (F2)"), QStringLiteral("Delete Task (Delete)")};
}

} // namespace

Critical6Page::Critical6Page(AppContext &ctx, QWidget *parent) : QWidget(parent), ctx_(ctx) {
  MarkColumn::InstallAccessibility();
  BuildControls();
  // Named here and again on each show, so a changed language reaches the tooltips the next time
  // the page appears.
  ShowCommandNames();
}

void Critical6Page::BuildControls() {
  Label18 = new QLabel(QStringLiteral("List of top priorities:"), this);
  Label18->setObjectName(QStringLiteral("Label18"));
  Label18->setGeometry(12, 8, 300, 18);

  // A legend over the tick column; its state is never read.
  CheckBox3 = new Legend(QStringLiteral("Task Completed"), this);
  CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
  CheckBox3->setGeometry(14, 28, 200, 18);

  C6CheckListBox = new MarkColumn(QString(), this);
  C6CheckListBox->setObjectName(QStringLiteral("C6CheckListBox"));
  // The list is named by the heading's words so a screen reader announces it as the list of top
  // priorities.
  C6CheckListBox->setAccessibleName(Label18->text());
  C6CheckListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  C6CheckListBox->setUniformItemSizes(true); // every task is one line of text
  C6CheckListBox->setGeometry(12, 48, 560, 236);
  C6CheckListBox->installEventFilter(this);
  Label18->setBuddy(C6CheckListBox);

  C6UPBtn = MakeGlyphButton(this, "C6UPBtn", Glyph::MoveUp);
  C6DownBtn = MakeGlyphButton(this, "C6DownBtn", Glyph::MoveDown);
  C6EditBtn = MakeGlyphButton(this, "C6EditBtn", Glyph::Edit);
  C6DeleteBtn = MakeGlyphButton(this, "C6DeleteBtn", Glyph::Delete);
  int y = 48;
  for (QToolButton *b : {C6UPBtn, C6DownBtn, C6EditBtn, C6DeleteBtn}) {
    b->setGeometry(582, y, 28, 28);
    y += 34;
  }

  Button6 = new QPushButton(QStringLiteral("Task Completed"), this);
  Button6->setObjectName(QStringLiteral("Button6"));
  Button6->setEnabled(false);
  Button6->setGeometry(12, 292, 130, 26);

  C6Print = new QPushButton(QStringLiteral("Print"), this);
  C6Print->setObjectName(QStringLiteral("C6Print"));
  C6Print->setGeometry(152, 292, 90, 26);

  Label19 = new QLabel(QStringLiteral("This is your list of top priorities for the day."), this);
  Label19->setObjectName(QStringLiteral("Label19"));
  Label19->setGeometry(12, 326, 560, 18);

  // A hidden rich-text control under its designed name; never shown. The reports keep their
  // lines in the command that prints them, so nothing is left over after a cancel or a failure.
  PrintBox = new QTextEdit(this);
  PrintBox->setObjectName(QStringLiteral("PrintBox"));
  PrintBox->setAcceptRichText(true);
  PrintBox->setFocusPolicy(Qt::NoFocus); // never shown, never reached
  QFont font = PrintBox->font();
  font.setPixelSize(19);
  PrintBox->setFont(font);
  PrintBox->hide();

  ScaleChildGeometry(this, ctx_.textScale);

  connect(C6CheckListBox, &QListWidget::itemClicked, this, [this] { C6CheckListBoxClick(); });
  // Choosing a row with the keyboard enables the commands like a click, unless the page itself is
  // moving the current row.
  C6CheckListBox->chosenByKey = [this](int) {
    if (!syncing_)
      C6CheckListBoxClick();
  };
  // itemChanged also fires for text and tick changes the page makes itself; syncing_ keeps those
  // from starting a completion.
  connect(C6CheckListBox, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    if (!syncing_)
      C6CheckListBoxClickCheck(C6CheckListBox->row(item));
  });
  connect(Button6, &QPushButton::clicked, this, &Critical6Page::Button6Click);
  connect(C6UPBtn, &QToolButton::clicked, this, &Critical6Page::C6UPBtnClick);
  connect(C6DownBtn, &QToolButton::clicked, this, &Critical6Page::C6DownBtnClick);
  connect(C6EditBtn, &QToolButton::clicked, this, &Critical6Page::C6EditBtnClick);
  connect(C6DeleteBtn, &QToolButton::clicked, this, &Critical6Page::C6DeleteBtnClick);
  connect(C6Print, &QPushButton::clicked, this, &Critical6Page::C6PrintClick);
}

void Critical6Page::ShowCommandNames() {
  const QStringList names = TaskCommandNames(ctx_.language.LanguageCode);
  QToolButton *const buttons[] = {C6UPBtn, C6DownBtn, C6EditBtn, C6DeleteBtn};
  for (int i = 0; i < 4; ++i) {
    buttons[i]->setToolTip(names[i]);
    buttons[i]->setAccessibleName(names[i]);
  }
}

bool Critical6Page::eventFilter(QObject *watched, QEvent *e) {
  if (watched == C6CheckListBox && e->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(e);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (key->key() == Qt::Key_Delete) {
      C6DeleteBtnClick();
      // Returning true stops the list from also handling the key; without it Ctrl+Up and Ctrl+Down
      // would move the current row as well as the task.
      return true;
    }
    if (key->key() == Qt::Key_F2) {
      C6EditBtnClick();
      return true;
    }
    if (ctrl && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      MoveSelected(key->key() == Qt::Key_Up ? -1 : 1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void Critical6Page::AddItem(const QString &text) {
  auto *item = new QListWidgetItem(text);
  // Tickable but starting unticked: ticking a task is how the page is asked to complete it.
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  C6CheckListBox->addItem(item);
}

QStringList Critical6Page::Tasks() const {
  QStringList tasks;
  for (int i = 0; i < C6CheckListBox->count(); ++i)
    tasks << C6CheckListBox->item(i)->text();
  return tasks;
}

int Critical6Page::SelectedRow() const {
  const int row = C6CheckListBox->currentRow();
  // A current row can remain after clearSelection, so it only counts while it is also selected;
  // after a completion or deletion this returns -1 until a row is chosen again.
  return row >= 0 && C6CheckListBox->item(row)->isSelected() ? row : -1;
}

void Critical6Page::SetTaskButtonsEnabled(bool enabled) {
  for (QWidget *w :
       std::initializer_list<QWidget *>{C6UPBtn, C6DownBtn, C6EditBtn, C6DeleteBtn, Button6})
    w->setEnabled(enabled);
}

void Critical6Page::TabSheet5Show() {
  ShowCommandNames();
  // Raised for the whole rebuild so filling the list starts no completion or command enabling; the
  // rollback lowers it on return.
  const QScopedValueRollback<bool> quiet(syncing_, true);
  C6CheckListBox->clear();
  const QString goal = ctx_.ActiveGoal();
  if (!goal.isEmpty()) {
    for (const QString &task : ListTasks(ctx_.Store(), goal))
      AddItem(task);
  }
  // Only the completion button is switched off for an empty list; the other buttons keep whatever
  // state they had.
  if (C6CheckListBox->count() == 0)
    Button6->setEnabled(false);
}

void Critical6Page::C6CheckListBoxClick() {
  SetTaskButtonsEnabled(true);
}

void Critical6Page::Button6Click() {
  const int row = SelectedRow();
  if (row < 0)
    return;
  CompleteRow(row);
}

void Critical6Page::C6CheckListBoxClickCheck(int row) {
  if (row < 0 || row >= C6CheckListBox->count())
    return;
  {
    // The toggled task is the selected one.
    const QScopedValueRollback<bool> quiet(syncing_, true);
    C6CheckListBox->setCurrentRow(row);
  }
  SetTaskButtonsEnabled(true);
  // The tick box asks the same question as the button; on No, CompleteRow unticks the box again.
  CompleteRow(row);
}

void Critical6Page::CompleteRow(int row) {
  const QString &code = ctx_.language.LanguageCode;
  if (!AskYes(ctx_.dialogs, code, Msg::CompletionQuestion)) {
    {
      const QScopedValueRollback<bool> quiet(syncing_, true);
      // setCheckState emits itemChanged, which without syncing_ would ask the completion question
      // again.
      C6CheckListBox->item(row)->setCheckState(Qt::Unchecked);
    }
    ShowMessage(ctx_.dialogs, code, Msg::CompletionCancelled);
    return;
  }
  const QString text = C6CheckListBox->item(row)->text();
  CompleteTask(ctx_.Store(), ctx_.ActiveGoal(), text);
  // Saved at the next save, like every completion.
  {
    const QScopedValueRollback<bool> quiet(syncing_, true);
    delete C6CheckListBox->takeItem(row);
    C6CheckListBox->clearSelection();
  }
  // The text goes in as both of the step's texts; an edit passes the new and the old text instead.
  ctx_.CommandDone(StepAction::CompleteTask, text, text);
}

void Critical6Page::C6EditBtnClick() {
  const int row = SelectedRow();
  if (row < 0)
    return;
  const QString oldText = C6CheckListBox->item(row)->text();
  // A task is one line: a pasted text keeps its first.
  const QString newText =
      FirstLine(AskInput(ctx_.dialogs, ctx_.language.LanguageCode, Msg::TaskEditor, oldText));
  // AcceptProfileText decides whether the text may go into the profile; when it says no, the list
  // and the store are left unchanged.
  if (!AcceptProfileText(newText, ctx_))
    return; // refused where typed: nothing changes
  {
    const QScopedValueRollback<bool> quiet(syncing_, true);
    C6CheckListBox->item(row)->setText(newText);
  }
  // The store is renamed from the old text to the new and saved at once, unlike a completion.
  RenameTask(ctx_.Store(), ctx_.ActiveGoal(), oldText, newText);
  ctx_.SaveProfile();
  ctx_.CommandDone(StepAction::EditTask, newText, oldText);
}

void Critical6Page::C6DeleteBtnClick() {
  const int row = SelectedRow();
  if (row < 0)
    return;
  // Only Yes deletes; the task is removed from the store by its text, then from the list.
  if (AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::DeleteItem)) {
    const QString text = C6CheckListBox->item(row)->text();
    DeleteTask(ctx_.Store(), ctx_.ActiveGoal(), text);
    {
      const QScopedValueRollback<bool> quiet(syncing_, true);
      delete C6CheckListBox->takeItem(row);
      C6CheckListBox->clearSelection();
    }
    ctx_.SaveProfile();
    ctx_.CommandDone(StepAction::DeleteTask, text, text);
    return;
  }
  ctx_.SaveProfile();
}

void Critical6Page::MoveSelected(int delta) {
  const int from = SelectedRow();
  const int to = from + delta;
  // Stops at the ends: from row 0 with -1 gives -1 and from the last row with +1 gives count(), so
  // neither moves.
  if (from < 0 || to < 0 || to >= C6CheckListBox->count())
    return;
  const QScopedValueRollback<bool> quiet(syncing_, true);
  // Taking and re-inserting the same item keeps its tick state; setCurrentRow then keeps the moved
  // task selected for the next step.
  QListWidgetItem *item = C6CheckListBox->takeItem(from);
  C6CheckListBox->insertItem(to, item);
  C6CheckListBox->setCurrentRow(to);
}

void Critical6Page::C6UPBtnClick() {
  MoveSelected(-1);
}

void Critical6Page::C6DownBtnClick() {
  MoveSelected(1);
}

void Critical6Page::EmptyTaskList() {
  const QScopedValueRollback<bool> quiet(syncing_, true);
  C6CheckListBox->clear();
}

void Critical6Page::DisableAfterClearAll() {
  EmptyTaskList();
  SetTaskButtonsEnabled(false);
  C6Print->setEnabled(false);
}

// Prints what the list shows now, including any order made by moving tasks, with the active goal
// above the tasks.
void Critical6Page::C6PrintClick() {
  // The job is titled with the main window's caption.
  PrintReport(ctx_.dialogs, ctx_.language.LanguageCode, window()->windowTitle(),
              Critical6Report(ctx_.productWebAddress, ctx_.ActiveGoal(), Tasks()));
}

} // namespace aimwright
