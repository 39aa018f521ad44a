#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

#include "profile/profile_store.h"

namespace aimwright {

// The six SMART marks of a goal, in column order: Specific, Measurable, Accountable, Realistic,
// Timed and All.
inline constexpr int kGoalMarks = 6;

// One row of the Goals page: the goal text and its marks as an "[S]" line stores them.
struct GoalRow {
  QString goal;
  QString marks;

  friend bool operator==(const GoalRow &, const GoalRow &) = default;
};

// Mark `column` (0-based) is set when `marks` holds that column's own lower-case letter
// ("smartl") at that position; "x", any other character or a missing position means clear.
bool IsMarkSet(QStringView marks, int column);
// The six-character marks text: each column's letter when set, "x" when not.
QString MarksText(const std::array<bool, kGoalMarks> &set);

// The rows of the store's "[G]" lines, in store order, each with the marks of the "[S]" line
// that carries its key between it and the "[G]" line above it (the topmost such line when there
// are several); no such line means no marks. Marks are cut to six characters. Every "[G]" and
// "[S]" line leaves the store, the others keep their order. One walk up, one erase-remove.
QList<GoalRow> TakeGoalRows(ProfileStore &store);

// The lines that store `rows`, top to bottom: for each row its "[S]" line, then its "[G]" line.
QStringList GoalRowLines(const QList<GoalRow> &rows);

} // namespace aimwright
