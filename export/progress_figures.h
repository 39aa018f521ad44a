#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

#include "export/exported_profile.h"

namespace aimwright {

// Mastermind 20 asks for twenty ideas a session.
inline constexpr int kIdeasAskedPerSession = 20;

// Where one goal stands, as View > Progress shows it.
struct GoalProgress {
  QString goal;
  int smartMet = 0;                       // of kSmartCriteria
  std::optional<QString> dateText;        // the "[D]" text as stored; nothing without one
  std::optional<QDate> target;            // the day it names, when it can be read
  std::optional<qint64> daysLeft;         // target - today in days: 0 today, below 0 overdue
  int ideas = 0;                          // written, in all the goal's sessions
  int ideasAsked = kIdeasAskedPerSession; // twenty a session, twenty before the first
  int ideasCompleted = 0;
  int tasksOpen = 0; // Critical 6 tasks still listed
  bool operator==(const GoalProgress &) const = default;
};

struct MonthCount {
  QDate month; // the first day of the month
  int count = 0;
  bool operator==(const MonthCount &) const = default;
};

struct ProgressFigures {
  QList<GoalProgress> goals;               // in priority order
  QList<ExportedAchievement> achievements; // oldest first, as the Completed Goals page lists
  QList<MonthCount> achievedPerMonth;      // months with an achievement, earliest first
  int achievedUndated = 0;                 // achievements whose date cannot be read
  bool operator==(const ProgressFigures &) const = default;
};

// The figures of a profile's lines (the store followed by what the shown page holds) on the day
// `today`; dates read under `locale`, as the Visions page reads them.
ProgressFigures ReadProgressFigures(const QStringList &lines, QDate today,
                                    const QLocale &locale = QLocale());

} // namespace aimwright
