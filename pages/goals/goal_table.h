#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <array>

#include "profile/goal_list_lines.h"

class QListWidget;
class QObject;
class QWidget;

namespace aimwright {

// The Goals page's eight lists as one table of rows: the goal list, the priority column and the
// six mark columns. Every change here is made to all eight, so row i of each is the same goal,
// and the priority column always numbers 1..n. The lists belong to the page; this keeps them.
class GoalTable {
public:
  GoalTable(QListWidget *goals, QListWidget *priorities,
            const std::array<QListWidget *, kGoalMarks> &marks, int rowHeight);

  // Set while the lists are being changed here, so their signals are not taken for a choice of
  // the person.
  bool Changing() const { return changing_; }

  int Count() const;
  // The selected row of the goal list, or -1.
  int SelectedRow() const;
  QString GoalText(int row) const;
  // The six marks of a row as stored: "smartl" letters or "x".
  QString MarkText(int row) const;
  // Every row, top to bottom.
  QList<GoalRow> Rows() const;

  // A row at the bottom, numbered next.
  void Append(const GoalRow &row);
  void Clear();
  // Selects `row` in all eight lists; an index out of range selects nothing.
  void Select(int row);
  // The goal and its marks move; the priority numbers stay with the positions.
  void Move(int from, int to);
  // Takes the row out of every list and numbers the rest.
  void Remove(int row);
  // A new text for the row's goal, also what a screen reader says for its marks.
  void Rename(int row, const QString &goal);
  // Makes `row` current in the goal list without selecting it.
  void SetCurrent(int row);
  // After mark `column` (0-based) of `row` was ticked or cleared: All ticks or clears the five
  // others, and All is ticked exactly when the five others are.
  void FollowMark(int column, int row);
  // The eight lists scroll as one, so their rows stay side by side past twenty goals.
  void ScrollTogether(QObject *context);
  // Where the row of the goal list is, in the coordinates of `on`; a null rect for -1.
  QRect RowRect(int row, const QWidget *on) const;

private:
  void SetMarks(int row, const QString &marks);
  void Renumber();

  QListWidget *goals_;
  QListWidget *priorities_;
  std::array<QListWidget *, kGoalMarks> marks_;
  int rowHeight_;
  bool changing_ = false;
};

} // namespace aimwright
