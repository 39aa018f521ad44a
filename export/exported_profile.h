#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace aimwright {

// A user's profile as the pages show it, read once for every export format. Texts are the
// program's own (decoded from the profile's Windows-1252), never escaped here: each format
// escapes for itself.

// The five SMART criteria, in the Goals page's column order.
inline constexpr int kSmartCriteria = 5;
inline constexpr std::array<char16_t, kSmartCriteria> kSmartLetters = {u'S', u'M', u'A', u'R',
                                                                       u'T'};
inline constexpr std::array<const char *, kSmartCriteria> kSmartNames = {
    "Specific", "Measurable", "Accountable", "Realistic", "Timed"};

// A date as the profile writes it, and the day it names when it can be read.
struct ExportedDate {
  QString text;              // as stored ("3/1/2008 7:54:20 PM")
  std::optional<QDate> date; // read with ReadDateText; nothing when it cannot be
  bool operator==(const ExportedDate &) const = default;
};

struct ExportedIdea {
  QString text;             // without the Critical 6 mark the idea list shows
  bool completed = false;   // a "[K]" line names it
  bool onCritical6 = false; // a "[C]" line of the session names it
  bool operator==(const ExportedIdea &) const = default;
};

struct ExportedSession {
  QString name;
  QList<ExportedIdea> ideas; // in store order, as the idea list shows them
  bool operator==(const ExportedSession &) const = default;
};

// A Critical 6 task: its "[C]" line's session and text. The page lists these as open tasks;
// completing one removes its line.
struct ExportedTask {
  QString session;
  QString text;
  bool operator==(const ExportedTask &) const = default;
};

struct ExportedGoal {
  QString text;
  std::array<bool, kSmartCriteria> smart = {};
  std::optional<ExportedDate> target; // the goal's first "[D]" line
  QStringList vision;
  QStringList reward;
  QList<ExportedSession> sessions; // in the session box's order
  QList<ExportedTask> tasks;       // in store order
  QStringList story;               // success story lines
  bool operator==(const ExportedGoal &) const = default;

  int SmartMet() const;
};

// An achieved goal: a completion line "[O][G]goal - Completed date".
struct ExportedAchievement {
  QString goal;
  std::optional<ExportedDate> completed; // nothing when the line names no date
  bool operator==(const ExportedAchievement &) const = default;
};

struct ExportedProfile {
  QString user;
  QList<ExportedGoal> goals; // in priority order: the order of the "[G]" lines
  QList<ExportedAchievement> achievements; // oldest first, as the Completed Goals page lists
  bool operator==(const ExportedProfile &) const = default;
};

// A date of the profile that no known form reads. The exports keep its text at most: Markdown
// shows it as written, the table leaves its Date cell empty, the calendar has no event for it.
struct UnreadDate {
  QString goal;
  bool achievement = false; // the day the goal was achieved; otherwise its target date
  QString text;             // as stored
};

// The unread dates of `profile`: the goals' target dates in priority order, then the
// achievements' dates, oldest first.
QList<UnreadDate> UnreadDates(const ExportedProfile &profile);

// Reads `lines` (a whole profile: the store followed by what the shown page holds) the way the
// pages read them: the goals and their marks as the Goals page takes them, each goal's records
// by its key, the sessions' ideas as the Mastermind 20 page loads them, the tasks as the
// Critical 6 page lists them and the achievements as the Completed Goals page does. Dates are
// read under `locale`, as the Visions page reads them.
ExportedProfile ReadExportedProfile(const QString &user, const QStringList &lines,
                                    const QLocale &locale = QLocale());

} // namespace aimwright
