#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "profile/file_result.h"

namespace aimwright {

// Dated copies of the profiles, kept in a "Backups" folder of the data directory:
//   Backups/<user>/<user> 2026-12-12 14-03-05.gol       a copy of <user>.gol as it was then
//   Backups/<user>/Deleted 2026-12-12 14-03-05/          a deleted user: <user>.gol and the
//                                                        copies it had, kept for 30 days
// Only names of exactly these forms are ours: anything else found there (other names, links,
// folders) is never listed, moved or removed. The profile files and the user list know nothing
// of this folder: ListProfileFiles skips folders, and nothing here is named "*.gol" in the data
// directory itself.

// The clock the backups go by; tests fix it.
using Now = std::function<QDateTime()>;

inline constexpr int kBackupMinutesApart = 10; // at most one copy per ten minutes of work
inline constexpr int kBackupsKeptLatest = 20;  // the latest copies are always kept...
inline constexpr int kBackupDaysKept = 30;     // ...and the first copy of each of these days

// The folder of all backups: data directory + "Backups/".
QString BackupRoot(const QString &dataDir);
// The folder of one profile's copies, from the profile's file name ("Anna.gol").
QString BackupFolderOf(const QString &dataDir, const QString &profileFileName);

// A copy's file name: the profile's name without ".gol", a blank, the local date and time,
// ".gol". A name too long for the file system keeps the start of the user's name.
QString BackupFileName(const QString &profileFileName, const QDateTime &taken);
// The time in a copy's file name; nothing for any other name.
std::optional<QDateTime> BackupTimeOf(const QString &fileName);

// Goal and record lines: those that start with one of the eleven record tags.
qsizetype CountRecordLines(const QStringList &lines);

struct BackupCopy {
  QString path;
  QDateTime taken;
};
// One profile's copies, newest first. A missing or unreadable folder gives none.
QList<BackupCopy> ListBackups(const QString &dataDir, const QString &profileFileName);

// Which copies to remove of `taken` (newest first): all but the kBackupsKeptLatest latest and
// the first copy of each of the kBackupDaysKept most recent days that hold copies. The days are
// counted among the copies' own dates, not back from the clock, so weeks without work or a clock
// that is wrong never make the daily copies go. Indices into `taken`.
QList<qsizetype> CopiesPastKeeping(const QList<QDateTime> &taken);

struct BackupOutcome {
  bool made = false;  // a new copy was written
  FileResult copying; // false: a copy could not be written or an old one removed
};

// Called before a save replaces the file at `profilePath`: keeps the file as it is now as a
// dated copy when the latest copy is kBackupMinutesApart or more older than `now` (or when
// `always`, unless the latest copy holds the same bytes), then removes the copies past keeping —
// except any copy whose record lines are more than twice `newRecordLines()`, the profile about to
// be written: a copy is never removed while the profile is much smaller than it. Nothing is
// removed while `now` is earlier than the newest copy there was (a clock set back says nothing
// about which copies are old), and never the copy at `protectedPath` (a restore protects the copy
// it restores). A missing or empty profile gives no copy. Never throws; a failure changes nothing
// in the profile and is for the caller to report.
//
// `recent`, when given, is kept by the caller from one save to the next: the copy this step last
// found within reach of its time, or made. While that copy is still there and within
// kBackupMinutesApart of `now`, the step ends at a look at it, without listing the folder (whose
// names are in local time, a time zone look-up each): the decision is the one the listing gives.
struct RecentBackup {
  QString profilePath;
  QString path;
  QDateTime taken; // the copy's time, in UTC: compared with no time zone look-up of its own
};
BackupOutcome KeepBackupBeforeSave(const QString &profilePath, const QDateTime &now,
                                   const std::function<qsizetype()> &newRecordLines,
                                   bool always = false, const QString &protectedPath = {},
                                   RecentBackup *recent = nullptr);

} // namespace aimwright
