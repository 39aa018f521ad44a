#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace aimwright {

// The words of View > Progress, in the language of a code (English when the code names no
// language).
struct ProgressTexts {
  QString viewMenu;            // the menu bar's View menu
  QString command;             // its Progress item
  QString title;               // the window's title; %1: the user
  QString noUser;              // the title while no user is chosen
  QStringList columns;         // goal, SMART marks, target date, days left, ideas, completed, tasks
  QString goalsTable;          // what a screen reader calls the goals' table
  QString ofCount;             // "%1 of %2"
  QString noDate;              // a goal without a target date
  QString unreadable;          // a date that cannot be read
  QString today;               // the target date is today
  QString dayLeft;             // one day left
  QString daysLeft;            // %1 days left
  QString dayOverdue;          // one day overdue
  QString daysOverdue;         // %1 days overdue
  QString chartName;           // the chart's title and name
  QString chartAxis;           // its value axis
  QString chartLine;           // one goal of the chart in words; %1: goal, %2: days left in words
  QString chartEmpty;          // no goal has a readable target date
  QString achievedTable;       // the achievements' table and its heading
  QStringList achievedColumns; // month, achieved
  QString achievedNone;        // nothing achieved yet
  QString cannotOpen;          // the view's module could not be loaded; %1: why
  QString chooseUser;          // the window's one line while no user is chosen
  QString noGoals;             // the chosen user has no goal yet
};

ProgressTexts ProgressTextsFor(const QString &code);

// "3 days overdue", "today", "12 days left"; the no-date words when there is no day.
QString DaysLeftText(const ProgressTexts &texts, std::optional<qint64> daysLeft);

} // namespace aimwright
