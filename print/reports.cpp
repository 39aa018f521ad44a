#include "print/reports.h"

#include <QHash>

#include "profile/profile_store.h"
#include "profile/task_text.h"

namespace aimwright {

namespace {

QStringList Heading(const QString &webAddress) {
  return {webAddress, QString()};
}

} // namespace

QStringList GoalsReport(const QString &webAddress, const QStringList &goals) {
  QStringList report = Heading(webAddress);
  report << QStringLiteral("List of Goals") << QString();
  report += goals;
  return report;
}

QStringList SelectedGoalReport(const QString &webAddress, const QString &activeGoal,
                               const QStringList &storeLines) {
  QStringList report = Heading(webAddress);
  report << QStringLiteral("Goal: ") + activeGoal;
  for (const QString &line : storeLines) {
    if (IsGoalRecord(line, Tag::C, activeGoal))
      report << TaskText(line, Tag::C, activeGoal);
  }
  return report;
}

QStringList AllGoalsReport(const QString &webAddress, const QStringList &goals,
                           const QStringList &storeLines) {
  // Each goal's tasks, gathered in one pass over the store. A "[C]" line belongs to every listed
  // goal whose key it begins with; goal texts hold no "]" today, but older files may, so every
  // "]" of the line is tried as the end of the key.
  QHash<QString, QStringList> tasksOf;
  qsizetype longest = 0; // no key ends further on, so the search for its "]" stops there
  for (const QString &goal : goals) {
    tasksOf.insert(goal, {});
    longest = qMax(longest, goal.size());
  }
  for (const QString &line : storeLines) {
    if (!HasTag(line, Tag::C) || line.size() < 5 || line[3] != u'[')
      continue;
    for (qsizetype end = line.indexOf(u']', 4); end >= 0 && end - 4 <= longest;
         end = line.indexOf(u']', end + 1)) {
      const QString goal = line.sliced(4, end - 4);
      if (auto found = tasksOf.find(goal); found != tasksOf.end())
        found->append(TaskText(line, Tag::C, goal));
    }
  }
  QStringList report = Heading(webAddress);
  for (qsizetype n = 0; n < goals.size(); ++n) {
    report << QString::number(n + 1) + QStringLiteral(") ") + goals[n];
    report += tasksOf.value(goals[n]);
    report << QString();
  }
  return report;
}

QStringList Critical6Report(const QString &webAddress, const QString &activeGoal,
                            const QStringList &tasks) {
  QStringList report = Heading(webAddress);
  report << QStringLiteral("My Goal is: ") + activeGoal << QString()
         << QStringLiteral("My Tasks List:") << QString();
  report += tasks;
  return report;
}

} // namespace aimwright
