#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace aimwright {

// The eleven record tags every profile line begins with.
namespace Tag {
inline const QString G = QStringLiteral("[G]"); // a goal: "[G]" + goal text
inline const QString S = QStringLiteral("[S]"); // SMART marks
inline const QString D = QStringLiteral("[D]"); // target date
inline const QString V = QStringLiteral("[V]"); // vision line
inline const QString R = QStringLiteral("[R]"); // reward line
inline const QString M = QStringLiteral("[M]"); // Mastermind session
inline const QString I = QStringLiteral("[I]"); // idea of a session
inline const QString K = QStringLiteral("[K]"); // idea marked completed
inline const QString C = QStringLiteral("[C]"); // Critical 6 task
inline const QString O = QStringLiteral("[O]"); // archived line of an achieved goal
inline const QString U = QStringLiteral("[U]"); // success story line
} // namespace Tag

// "[" + goal + "]".
QString GoalKey(QStringView goal);
// tag + GoalKey(goal), e.g. "[V][Run]".
QString RecordPrefix(QStringView tag, QStringView goal);
// The first three characters of `line` equal `tag`.
bool HasTag(QStringView line, QStringView tag);
// `line` begins with RecordPrefix(tag, goal), compared exactly.
bool IsGoalRecord(QStringView line, QStringView tag, QStringView goal);
// `line` without its first 3 + length(GoalKey(goal)) characters.
QString RecordPayload(QStringView line, QStringView tag, QStringView goal);

// All lines of the current user's profile, in file order. Lines are stored as they are: the
// store never splits, joins, trims, sorts or merges them. Every operation is one pass.
class ProfileStore {
public:
  ProfileStore() = default;
  explicit ProfileStore(QStringList lines) : lines_(std::move(lines)) {}

  // Payloads of the goal's lines of `tag`, first line first.
  QStringList CollectGoalRecords(QStringView tag, QStringView goal) const;
  // Deletes the goal's lines of `tag`; the others keep their order.
  void RemoveGoalRecords(QStringView tag, QStringView goal);
  // Collect, then remove, in the same pass.
  QStringList TakeGoalRecords(QStringView tag, QStringView goal);
  // Deletes every line that has `tag`, whatever its goal.
  void RemoveTaggedLines(QStringView tag);
  void AppendLine(const QString &line);
  void AppendGoalRecord(QStringView tag, QStringView goal, QStringView payload);

  // Line access for walks of their own.
  qsizetype Count() const { return lines_.size(); }
  const QString &LineAt(qsizetype index) const { return lines_.at(index); }
  void SetLine(qsizetype index, const QString &line) {
    lines_[index] = line;
    ++revision_;
  }
  void InsertLine(qsizetype index, const QString &line) {
    lines_.insert(index, line);
    ++revision_;
  }
  void DeleteLine(qsizetype index) {
    lines_.removeAt(index);
    ++revision_;
  }
  void Clear() {
    lines_.clear();
    ++revision_;
  }
  bool IsEmpty() const { return lines_.isEmpty(); }

  const QStringList &Lines() const { return lines_; }
  void ReplaceAll(QStringList lines) {
    lines_ = std::move(lines);
    ++revision_;
  }

  // Counts every change, so a watcher can tell "maybe changed" without comparing lines.
  quint64 Revision() const { return revision_; }

  friend bool operator==(const ProfileStore &a, const ProfileStore &b) {
    return a.lines_ == b.lines_;
  }

  // Deletes the lines for which `drop(line)` holds; `drop` sees each line once, in store order.
  // Erase-remove: one pass that moves each kept line once; erasing inside the loop would be
  // quadratic on large profiles.
  template <typename Drop> void RemoveLinesIf(Drop drop) {
    auto out = lines_.begin();
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
      if (!drop(*it)) {
        if (out != it)
          *out = std::move(*it);
        ++out;
      }
    }
    if (out != lines_.end()) {
      lines_.erase(out, lines_.end());
      ++revision_;
    }
  }

private:
  QStringList lines_;
  quint64 revision_ = 0;
};

} // namespace aimwright
