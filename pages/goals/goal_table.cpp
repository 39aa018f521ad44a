/*
 * Keeps a goal table spread over parallel list widgets: goal texts, priority numbers and
 * kGoalMarks columns of check boxes, where row i of each list belongs to the same goal. Every
 * structural edit goes through this class so the lists keep the same rows. MakeItem gives each row
 * the same height and ScrollTogether keeps the scroll positions equal, so rows line up on screen.
 * changing_ is true during each of the table's own edits and returns to its previous value when
 * the method returns.
 */
#include "pages/goals/goal_table.h"

#include <QListWidget>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace aimwright {

namespace {

QListWidgetItem *MakeItem(const QString &text, int rowHeight) {
  auto *item = new QListWidgetItem(text);
  // A width of 0 leaves the width to the list; the fixed height keeps rows of all lists at the
  // same positions.
  item->setSizeHint(QSize(0, rowHeight));
  return item;
}

} // namespace

GoalTable::GoalTable(QListWidget *goals, QListWidget *priorities,
                     const std::array<QListWidget *, kGoalMarks> &marks, int rowHeight)
    : goals_(goals), priorities_(priorities), marks_(marks), rowHeight_(rowHeight) {}

int GoalTable::Count() const {
  return goals_->count();
}

int GoalTable::SelectedRow() const {
  const int row = goals_->currentRow();
  // A current row counts only while it is selected; otherwise the result is -1, as it is for an
  // empty list.
  return row >= 0 && goals_->item(row)->isSelected() ? row : -1;
}

QString GoalTable::GoalText(int row) const {
  return goals_->item(row)->text();
}

QString GoalTable::MarkText(int row) const {
  std::array<bool, kGoalMarks> set{};
  for (int c = 0; c < kGoalMarks; ++c)
    set[c] = marks_[c]->item(row)->checkState() == Qt::Checked;
  return MarksText(set);
}

QList<GoalRow> GoalTable::Rows() const {
  QList<GoalRow> rows;
  rows.reserve(Count());
  for (int row = 0; row < Count(); ++row)
    rows.append({GoalText(row), MarkText(row)});
  return rows;
}

void GoalTable::SetMarks(int row, const QString &marks) {
  const QScopedValueRollback<bool> quiet(changing_, true);
  for (int c = 0; c < kGoalMarks; ++c)
    marks_[c]->item(row)->setCheckState(IsMarkSet(marks, c) ? Qt::Checked : Qt::Unchecked);
}

void GoalTable::Append(const GoalRow &row) {
  const QScopedValueRollback<bool> quiet(changing_, true);
  goals_->addItem(MakeItem(row.goal, rowHeight_));
  for (QListWidget *column : marks_) {
    // Only the check box shows; the goal text is what a screen reader says for the mark.
    QListWidgetItem *item = MakeItem(QString(), rowHeight_);
    item->setData(Qt::AccessibleTextRole, row.goal);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    column->addItem(item);
  }
  // The new row is the last one; its marks are applied over the unchecked defaults just set.
  SetMarks(goals_->count() - 1, row.marks);
  // Numbered from the count before adding: with 3 rows already present, the new row reads "4".
  priorities_->addItem(MakeItem(QString::number(priorities_->count() + 1), rowHeight_));
}

void GoalTable::Renumber() {
  const QScopedValueRollback<bool> quiet(changing_, true);
  // Rebuilt from scratch, so the numbers run from 1 to the goal count after any removal.
  priorities_->clear();
  for (int i = 0; i < goals_->count(); ++i)
    priorities_->addItem(MakeItem(QString::number(i + 1), rowHeight_));
}

void GoalTable::Clear() {
  const QScopedValueRollback<bool> quiet(changing_, true);
  goals_->clear();
  priorities_->clear();
  for (QListWidget *column : marks_)
    column->clear();
}

void GoalTable::Select(int row) {
  const QScopedValueRollback<bool> quiet(changing_, true);
  QListWidget *lists[] = {goals_,    priorities_, marks_[0], marks_[1],
                          marks_[2], marks_[3],   marks_[4], marks_[5]};
  for (QListWidget *list : lists) {
    // A row out of range of a list, -1 included, leaves that list with no selection and no current
    // row, so Select(-1) clears every list.
    if (row >= 0 && row < list->count()) {
      list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
      list->clearSelection();
      list->setCurrentRow(-1);
    }
  }
}

void GoalTable::Move(int from, int to) {
  const QScopedValueRollback<bool> quiet(changing_, true);
  // The priority column is not moved: its numbers belong to positions, so the first row still
  // reads "1" after a move.
  goals_->insertItem(to, goals_->takeItem(from));
  for (QListWidget *column : marks_)
    column->insertItem(to, column->takeItem(from));
}

void GoalTable::Remove(int row) {
  {
    const QScopedValueRollback<bool> quiet(changing_, true);
    delete goals_->takeItem(row);
    for (QListWidget *column : marks_)
      delete column->takeItem(row);
  }
  // Renumber runs after the scope with its own rollback, leaving one number per remaining goal.
  Renumber();
}

void GoalTable::Rename(int row, const QString &goal) {
  const QScopedValueRollback<bool> quiet(changing_, true);
  goals_->item(row)->setText(goal);
  for (QListWidget *column : marks_)
    column->item(row)->setData(Qt::AccessibleTextRole, goal);
}

void GoalTable::SetCurrent(int row) {
  const QScopedValueRollback<bool> quiet(changing_, true);
  // NoUpdate moves the current index without touching the selection, so SelectedRow reports this
  // row only if it was already selected.
  goals_->selectionModel()->setCurrentIndex(goals_->model()->index(row, 0),
                                            QItemSelectionModel::NoUpdate);
}

void GoalTable::FollowMark(int column, int row) {
  const QScopedValueRollback<bool> quiet(changing_, true);
  QListWidgetItem *all = marks_[kGoalMarks - 1]->item(row);
  // The last column stands for all the others: its state is copied to every other column of the
  // row.
  if (column == kGoalMarks - 1) {
    const Qt::CheckState state = all->checkState();
    for (int c = 0; c < kGoalMarks - 1; ++c)
      marks_[c]->item(row)->setCheckState(state);
  } else {
    // Any other column changed: the last one is checked only when every other column of the row
    // is, so unchecking one unchecks it.
    bool every = true;
    for (int c = 0; c < kGoalMarks - 1; ++c)
      every = every && marks_[c]->item(row)->checkState() == Qt::Checked;
    all->setCheckState(every ? Qt::Checked : Qt::Unchecked);
  }
}

void GoalTable::ScrollTogether(QObject *context) {
  std::array<QListWidget *, kGoalMarks + 2> lists = {goals_, priorities_};
  std::copy(marks_.begin(), marks_.end(), lists.begin() + 2);
  for (QListWidget *from : lists) {
    // Each list's scroll bar drives all the lists; setting a bar to the value it already has emits
    // nothing, so the chain stops after one round. The connections last as long as context.
    QObject::connect(from->verticalScrollBar(), &QScrollBar::valueChanged, context,
                     [lists](int value) {
                       for (QListWidget *to : lists)
                         to->verticalScrollBar()->setValue(value);
                     });
  }
}

QRect GoalTable::RowRect(int row, const QWidget *on) const {
  // A negative row has no rect; otherwise the item's rect, in viewport coordinates, is moved into
  // the coordinates of `on`.
  if (row < 0)
    return {};
  return goals_->visualItemRect(goals_->item(row))
      .translated(goals_->viewport()->mapTo(on, QPoint(0, 0)));
}

} // namespace aimwright
