/*
 * Turns a profile's lines into the Progress view's figures for the day `today`. The lines are read
 * into an ExportedProfile, and each goal becomes one GoalProgress whose idea totals are summed
 * over its sessions. Achievements are counted per month, keyed by the month's first day.
 */
#include "export/progress_figures.h"

#include <map>

namespace aimwright {

ProgressFigures ReadProgressFigures(const QStringList &lines, QDate today, const QLocale &locale) {
  const ExportedProfile profile = ReadExportedProfile(QString(), lines, locale);
  ProgressFigures figures;
  for (const ExportedGoal &goal : profile.goals) {
    GoalProgress progress;
    progress.goal = goal.text;
    progress.smartMet = goal.SmartMet();
    if (goal.target) {
      progress.dateText = goal.target->text;
      progress.target = goal.target->date;
      // Days left are given only when the target reads as a date and today is valid; daysTo goes
      // below zero once the target has passed.
      if (goal.target->date && today.isValid())
        progress.daysLeft = today.daysTo(*goal.target->date);
    }
    for (const ExportedSession &session : goal.sessions) {
      progress.ideas += int(session.ideas.size());
      for (const ExportedIdea &idea : session.ideas)
        progress.ideasCompleted += idea.completed ? 1 : 0;
    }
    // At least one session is counted, so a goal without sessions still asks for 20, and three
    // sessions ask for 60.
    progress.ideasAsked = kIdeasAskedPerSession * int(qMax<qsizetype>(1, goal.sessions.size()));
    progress.tasksOpen = int(goal.tasks.size());
    figures.goals.append(progress);
  }

  figures.achievements = profile.achievements;
  // A sorted map gives the months earliest first: days 3 and 28 of one month both add to the count
  // of its first day.
  std::map<QDate, int> perMonth;
  for (const ExportedAchievement &achievement : profile.achievements) {
    if (achievement.completed && achievement.completed->date) {
      const QDate day = *achievement.completed->date;
      ++perMonth[QDate(day.year(), day.month(), 1)];
    } else {
      ++figures.achievedUndated;
    }
  }
  for (const auto &[month, count] : perMonth)
    figures.achievedPerMonth.append({month, count});
  return figures;
}

} // namespace aimwright
