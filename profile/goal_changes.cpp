#include "profile/goal_changes.h"

namespace aimwright {

namespace {

// The tag of `line` when it is one of the goal's record tags.
const QStringView *RecordTagOf(const StoredLine &line) {
  for (const QStringView &tag : kRenamedTags) {
    if (HasTag(line, tag))
      return &tag;
  }
  return nullptr;
}

} // namespace

qsizetype RenameGoalRecords(ProfileStore &store, QStringView oldGoal, QStringView newGoal) {
  // A line has one tag, so one pass over the store handles every tag; each line is looked at
  // once, which also keeps a renamed line from matching again (old "a", new "a]b").
  qsizetype changed = 0;
  for (qsizetype i = 0; i < store.Count(); ++i) {
    const StoredLine line = store.Line(i);
    const QStringView *tag = RecordTagOf(line);
    if (!tag || !IsGoalRecord(line, *tag, oldGoal))
      continue;
    QString renamed = RecordPrefix(*tag, newGoal);
    renamed += line.sliced(tag->size() + oldGoal.size() + 2).toString();
    store.SetLine(i, renamed);
    ++changed;
  }
  return changed;
}

qsizetype DeleteGoalRecords(ProfileStore &store, QStringView goal) {
  const qsizetype before = store.Count();
  store.RemoveLinesIf([&](const StoredLine &line) {
    const QStringView *tag = RecordTagOf(line);
    return tag && IsGoalRecord(line, *tag, goal);
  });
  return before - store.Count();
}

QString CompletionLine(QStringView goal, QStringView date) {
  return Tag::O + Tag::G + goal.toString() + QStringLiteral(" - Completed ") + date.toString();
}

qsizetype ArchiveGoalRecords(ProfileStore &store, QStringView goal) {
  const QString key = GoalKey(goal);
  qsizetype archived = 0;
  for (qsizetype i = 0; i < store.Count(); ++i) {
    const StoredLine line = store.Line(i);
    if (line.size() < 3 + key.size() || HasTag(line, Tag::O) || !line.sliced(3).startsWith(key))
      continue;
    store.SetLine(i, Tag::O + line.toString());
    ++archived;
  }
  return archived;
}

QStringList CompletedGoalTexts(const ProfileStore &store) {
  const QString prefix = Tag::O + Tag::G;
  QStringList texts;
  for (qsizetype i = 0; i < store.Count(); ++i) {
    const StoredLine line = store.Line(i);
    if (line.size() > prefix.size() && line.startsWith(prefix) && line.at(prefix.size()) != u'[')
      texts.append(line.sliced(prefix.size()).toString());
  }
  return texts;
}

} // namespace aimwright
