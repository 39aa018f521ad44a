/*
 * Reads and rewrites a goal's task records in a ProfileStore: "[C]" task lines, "[I]" idea lines
 * and "[K]" completion lines, each holding the goal key, a session key and then the text.
 * TextStart finds where a line's text begins, so the session key between the prefix and the text
 * can be cut out and compared. CompleteTask appends completion lines for matching ideas, then
 * calls DeleteTask to drop the matching tasks. RenameTask rewrites tasks and ideas first, then the
 * completion lines of those sessions whose ideas it renamed.
 */
#include "pages/critical6/task_records.h"

#include <QSet>

#include "profile/task_text.h"

namespace aimwright {

namespace {

// The length of tag + goal key, and where the text of a line of that prefix begins.
qsizetype TextStart(QStringView line, qsizetype prefix) {
  // The payload is everything after the tag and goal key, and the text is its tail, so what lies
  // before the text is the session key. With prefix 10 and a 12-character payload whose text is 8
  // characters, the text starts at 14.
  const QStringView payload = line.sliced(prefix);
  return prefix + (payload.size() - TaskTextOfPayload(payload).size());
}

bool IsTaskOf(const StoredLine &line, QStringView goal, QStringView text) {
  return IsGoalRecord(line, Tag::C, goal) && TaskText(line.toString(), Tag::C, goal) == text;
}

} // namespace

QStringList ListTasks(const ProfileStore &store, QStringView goal) {
  QStringList tasks;
  for (qsizetype i = 0; i < store.Count(); ++i) {
    const StoredLine line = store.Line(i);
    if (IsGoalRecord(line, Tag::C, goal))
      tasks << TaskText(line.toString(), Tag::C, goal);
  }
  return tasks;
}

int CompleteTask(ProfileStore &store, QStringView goal, QStringView text) {
  const qsizetype prefix = Tag::I.size() + goal.size() + 2;
  QStringList completions;
  // Matching ideas are collected last line first and appended only after the scan, so the scan
  // sees just the lines present when it began.
  for (qsizetype i = store.Count() - 1; i >= 0; --i) {
    if (!IsGoalRecord(store.Line(i), Tag::I, goal))
      continue;
    const QString line = store.LineAt(i);
    const qsizetype start = TextStart(line, prefix);
    if (QStringView(line).sliced(start) != text)
      continue;
    // "[K]" + goal key + the idea's own session key + "[" + text + "]".
    QString completion;
    completion.reserve(start + text.size() + 2);
    // Everything from the fourth character up to the text: the goal key and this idea's session
    // key.
    completion.append(Tag::K).append(QStringView(line).sliced(3, start - 3));
    completion.append(u'[').append(text).append(u']');
    completions << completion;
  }
  for (const QString &line : completions)
    store.AppendLine(line);
  // The count returned is of ideas matched, not of tasks deleted; with no matching idea nothing is
  // appended, but matching tasks are still deleted.
  DeleteTask(store, goal, text);
  return int(completions.size());
}

int DeleteTask(ProfileStore &store, QStringView goal, QStringView text) {
  const qsizetype before = store.Count();
  store.RemoveLinesIf([&](const StoredLine &line) { return IsTaskOf(line, goal, text); });
  return int(before - store.Count());
}

void RenameTask(ProfileStore &store, QStringView goal, QStringView from, const QString &to) {
  const qsizetype prefix = Tag::C.size() + goal.size() + 2;
  // The sessions whose idea is renamed: their completion lines of that idea follow, or the
  // completed idea would show unticked and its old line would stay behind.
  QSet<QString> sessions;
  for (qsizetype i = 0; i < store.Count(); ++i) {
    const StoredLine stored = store.Line(i);
    const bool idea = IsGoalRecord(stored, Tag::I, goal);
    if (!idea && !IsGoalRecord(stored, Tag::C, goal))
      continue;
    const QString line = stored.toString();
    const qsizetype start = TextStart(line, prefix);
    if (QStringView(line).sliced(start) != from)
      continue;
    if (idea)
      sessions.insert(line.mid(prefix, start - prefix));
    store.SetLine(i, line.left(start) + to);
  }
  // With no idea renamed, no completion line has a session to follow.
  if (sessions.isEmpty())
    return;
  QString oldMark;
  oldMark.append(u'[').append(from).append(u']');
  for (qsizetype i = 0; i < store.Count(); ++i) {
    if (!IsGoalRecord(store.Line(i), Tag::K, goal))
      continue;
    const QString line = store.LineAt(i);
    const qsizetype start = TextStart(line, prefix);
    if (QStringView(line).sliced(start) == oldMark &&
        sessions.contains(line.mid(prefix, start - prefix)))
      store.SetLine(i, line.left(start) + u'[' + to + u']');
  }
}

} // namespace aimwright
