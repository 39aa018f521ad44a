/*
 * Converts between the store's goal lines and the Goals page rows. TakeGoalRows pulls each "[G]"
 * goal and the marks of its "[S]" line out of the store. GoalRowLines writes rows back as pairs
 * with the "[S]" line first. IsMarkSet and MarksText convert a marks string to and from per-column
 * flags, with one letter per column.
 */
#include "profile/goal_list_lines.h"

#include <algorithm>

#include <vector>

namespace aimwright {

namespace {

constexpr char16_t kMarkLetters[kGoalMarks] = {u's', u'm', u'a', u'r', u't', u'l'};

} // namespace

bool IsMarkSet(QStringView marks, int column) {
  return column >= 0 && column < kGoalMarks && column < marks.size() &&
         marks[column] == QChar(kMarkLetters[column]);
}

QString MarksText(const std::array<bool, kGoalMarks> &set) {
  // For example, only columns 0 and 5 set gives "sxxxxl".
  QString marks(kGoalMarks, u'x');
  for (int c = 0; c < kGoalMarks; ++c) {
    if (set[c])
      marks[c] = QChar(kMarkLetters[c]);
  }
  return marks;
}

QList<GoalRow> TakeGoalRows(ProfileStore &store) {
  // Walk from the last line up: an "[S]" line belongs to the nearest "[G]" line below it, and
  // only when it carries that goal's key.
  std::vector<GoalRow> rows; // bottom row first
  QString key;
  for (qsizetype i = store.Count() - 1; i >= 0; --i) {
    const StoredLine line = store.Line(i);
    if (HasTag(line, Tag::G)) {
      rows.push_back({line.sliced(3).toString(), QString()});
      key = GoalKey(rows.back().goal);
    } else if (HasTag(line, Tag::S) && !rows.empty()) {
      const StoredLine payload = line.sliced(3);
      // An "[S]" line without the current key is skipped. Each match overwrites the marks, so
      // walking upward leaves the topmost one.
      if (payload.startsWith(key)) {
        const StoredLine marks = payload.sliced(key.size());
        rows.back().marks = marks.first(std::min<qsizetype>(marks.size(), kGoalMarks)).toString();
      }
    }
  }
  store.RemoveLinesIf(
      [](const StoredLine &line) { return HasTag(line, Tag::G) || HasTag(line, Tag::S); });
  // `rows` was filled bottom first, so reversing it restores store order.
  return QList<GoalRow>(rows.rbegin(), rows.rend());
}

QStringList GoalRowLines(const QList<GoalRow> &rows) {
  QStringList lines;
  lines.reserve(2 * rows.size());
  for (const GoalRow &row : rows) {
    lines.append(Tag::S + GoalKey(row.goal) + row.marks);
    lines.append(Tag::G + row.goal);
  }
  return lines;
}

} // namespace aimwright
