#pragma once

#include <QString>
#include <QStringList>

namespace aimwright {

// The four printed reports, line by line: what goes in is read from the goal list, the active
// goal, the store's lines and the Critical 6 list; what comes out is the text of the report.
// English in every language. Nothing here prints or changes anything.

// "Print Goals": the web address, an empty line, "List of Goals", an empty line, one line per
// goal as listed.
QStringList GoalsReport(const QString &webAddress, const QStringList &goals);

// "Print Selected Goal and Critical Tasks": the web address, an empty line, "Goal: " + the active
// goal, then the task text of each of its "[C]" lines in store order.
QStringList SelectedGoalReport(const QString &webAddress, const QString &activeGoal,
                               const QStringList &storeLines);

// "Print All Goals & Critical Tasks": the web address and an empty line, then for the n-th goal
// "n) " + goal, its tasks in store order and an empty line. One pass over the store.
QStringList AllGoalsReport(const QString &webAddress, const QStringList &goals,
                           const QStringList &storeLines);

// The Critical 6 page's "Print": the web address, an empty line, "My Goal is: " + the active goal,
// an empty line, "My Tasks List:", an empty line, then the tasks as the page lists them.
QStringList Critical6Report(const QString &webAddress, const QString &activeGoal,
                            const QStringList &tasks);

} // namespace aimwright
