#include "profile/profile_store.h"

namespace aimwright {

QString GoalKey(QStringView goal) {
  QString key;
  key.reserve(goal.size() + 2);
  key += u'[';
  key += goal;
  key += u']';
  return key;
}

QString RecordPrefix(QStringView tag, QStringView goal) {
  QString prefix;
  prefix.reserve(tag.size() + goal.size() + 2);
  prefix += tag;
  prefix += u'[';
  prefix += goal;
  prefix += u']';
  return prefix;
}

bool HasTag(QStringView line, QStringView tag) {
  return line.size() >= 3 && line.first(3) == tag;
}

bool IsGoalRecord(QStringView line, QStringView tag, QStringView goal) {
  // Compared piece by piece so no prefix string is built per line.
  const qsizetype length = tag.size() + goal.size() + 2;
  return line.size() >= length && line.first(tag.size()) == tag && line[tag.size()] == u'[' &&
         line.sliced(tag.size() + 1, goal.size()) == goal && line[length - 1] == u']';
}

QString RecordPayload(QStringView line, QStringView tag, QStringView goal) {
  const qsizetype length = tag.size() + goal.size() + 2;
  return line.size() > length ? line.sliced(length).toString() : QString();
}

QStringList ProfileStore::CollectGoalRecords(QStringView tag, QStringView goal) const {
  QStringList payloads;
  for (const QString &line : lines_) {
    if (IsGoalRecord(line, tag, goal))
      payloads.append(RecordPayload(line, tag, goal));
  }
  return payloads;
}

void ProfileStore::RemoveGoalRecords(QStringView tag, QStringView goal) {
  RemoveLinesIf([&](const QString &line) { return IsGoalRecord(line, tag, goal); });
}

QStringList ProfileStore::TakeGoalRecords(QStringView tag, QStringView goal) {
  QStringList payloads;
  RemoveLinesIf([&](const QString &line) {
    if (!IsGoalRecord(line, tag, goal))
      return false;
    payloads.append(RecordPayload(line, tag, goal));
    return true;
  });
  return payloads;
}

void ProfileStore::RemoveTaggedLines(QStringView tag) {
  RemoveLinesIf([&](const QString &line) { return HasTag(line, tag); });
}

void ProfileStore::AppendLine(const QString &line) {
  lines_.append(line);
  ++revision_;
}

void ProfileStore::AppendGoalRecord(QStringView tag, QStringView goal, QStringView payload) {
  QString line = RecordPrefix(tag, goal);
  line += payload;
  lines_.append(std::move(line));
  ++revision_;
}

} // namespace aimwright
