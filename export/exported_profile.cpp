#include "export/exported_profile.h"

#include <algorithm>

#include "profile/date_text.h"
#include "profile/goal_changes.h"
#include "profile/goal_list_lines.h"
#include "profile/mastermind_records.h"
#include "profile/name_collation.h"
#include "profile/profile_store.h"
#include "profile/task_text.h"

namespace aimwright {

namespace {

ExportedDate ReadDate(const QString &text, const QLocale &locale) {
  return {text, ReadDateText(text, locale)};
}

// The lines whose goal key is `goal`'s, whatever their tag: one pass over the whole profile,
// so that each record kind after it looks only at this goal's few lines.
ProfileStore LinesOfGoal(const ProfileStore &store, const QString &goal) {
  const QString key = GoalKey(goal);
  ProfileStore own;
  for (qsizetype i = 0; i < store.Count(); ++i) {
    const StoredLine line = store.Line(i);
    if (line.size() >= 3 + key.size() && line.sliced(3).startsWith(key))
      own.AppendLine(line.toString());
  }
  return own;
}

// The session box lists the goal's sessions sorted as people sort names, each name once.
QStringList SessionNames(const ProfileStore &lines, const QString &goal) {
  QStringList names = lines.CollectGoalRecords(Tag::M, goal);
  names.removeAll(QString());
  const QCollator collator = NameCollator();
  std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
    return CompareNames(collator, a, b) < 0;
  });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

QList<ExportedTask> Tasks(const ProfileStore &lines, const QString &goal) {
  QList<ExportedTask> tasks;
  for (qsizetype i = 0; i < lines.Count(); ++i) {
    const StoredLine line = lines.Line(i);
    if (!IsGoalRecord(line, Tag::C, goal))
      continue;
    const QString payload = RecordPayload(line, Tag::C, goal);
    const QStringView text = TaskTextOfPayload(payload);
    // What stands before the text is the session key, "[" + name + "]", when there is one.
    QStringView session = QStringView(payload).first(payload.size() - text.size());
    if (session.size() >= 2 && session.front() == u'[' && session.back() == u']')
      session = session.sliced(1, session.size() - 2);
    tasks.append({session.toString(), text.toString()});
  }
  return tasks;
}

ExportedGoal ReadGoal(const ProfileStore &store, const GoalRow &row, const QLocale &locale) {
  ExportedGoal goal;
  goal.text = row.goal;
  for (int c = 0; c < kSmartCriteria; ++c)
    goal.smart[c] = IsMarkSet(row.marks, c);

  ProfileStore lines = LinesOfGoal(store, row.goal);
  // One value of a goal: the first line counts, as on the Visions page.
  if (const QStringList dates = lines.CollectGoalRecords(Tag::D, row.goal); !dates.isEmpty())
    goal.target = ReadDate(dates.constFirst(), locale);
  goal.vision = lines.CollectGoalRecords(Tag::V, row.goal);
  goal.reward = lines.CollectGoalRecords(Tag::R, row.goal);
  goal.story = lines.CollectGoalRecords(Tag::U, row.goal);
  goal.tasks = Tasks(lines, row.goal);
  for (const QString &name : SessionNames(lines, row.goal)) {
    ExportedSession session{name, {}};
    // The page's own reading: marks, completions and equal ideas exactly as it shows them.
    for (const IdeaItem &item : LoadSessionIdeas(lines, row.goal, name))
      session.ideas.append({IdeaText(item.text), item.ticked, HasCriticalMark(item.text)});
    goal.sessions.append(std::move(session));
  }
  return goal;
}

} // namespace

int ExportedGoal::SmartMet() const {
  return int(std::count(smart.begin(), smart.end(), true));
}

QList<UnreadDate> UnreadDates(const ExportedProfile &profile) {
  QList<UnreadDate> unread;
  for (const ExportedGoal &goal : profile.goals)
    if (goal.target && !goal.target->date)
      unread.append({goal.text, false, goal.target->text});
  for (const ExportedAchievement &done : profile.achievements)
    if (done.completed && !done.completed->date)
      unread.append({done.goal, true, done.completed->text});
  return unread;
}

ExportedProfile ReadExportedProfile(const QString &user, const QStringList &lines,
                                    const QLocale &locale) {
  ExportedProfile profile;
  profile.user = user;
  ProfileStore store(lines);

  static const QString kCompleted = QStringLiteral(" - Completed ");
  for (const QString &text : CompletedGoalTexts(store)) {
    // The date follows the last " - Completed ": a goal may hold those words itself.
    const qsizetype at = text.lastIndexOf(kCompleted);
    if (at < 0)
      profile.achievements.append({text, std::nullopt});
    else
      profile.achievements.append(
          {text.first(at), ReadDate(text.sliced(at + kCompleted.size()), locale)});
  }

  for (const GoalRow &row : TakeGoalRows(store))
    profile.goals.append(ReadGoal(store, row, locale));
  return profile;
}

} // namespace aimwright
