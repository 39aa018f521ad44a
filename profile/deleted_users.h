#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "profile/backup_copies.h"
#include "profile/file_result.h"

// Deleted users, kept in the Backups folder (backup_copies.h) with the copies they had.

namespace aimwright {

inline constexpr int kDeletedUserDaysKept = 30;

struct DeletedUser {
  QString user;   // the name the user had
  QString folder; // Backups/<user>/Deleted <date>/ (ends with a separator)
  QDateTime deleted;
  QString ProfilePath() const;
};

// Moves `profileFileName` out of the data directory into the deleted area, with the copies it
// has. False (with the system's reason) when the profile could not be moved; copies that could
// not be moved stay where they are.
FileResult MoveToDeleted(const QString &dataDir, const QString &profileFileName,
                         const QDateTime &now);
// Every deleted user still there, whatever its age, newest first: what is offered is never
// hidden because of a clock. (`now` is not looked at.)
QList<DeletedUser> ListDeletedUsers(const QString &dataDir, const QDateTime &now);
// The copies that went with a deleted user, newest first.
QList<BackupCopy> DeletedUserCopies(const DeletedUser &deleted);
// Brings a deleted user's profile and copies back. Fails, moving nothing, when a profile of
// that name exists.
FileResult RestoreDeletedUser(const QString &dataDir, const DeletedUser &deleted);
// Removes a deleted user's profile and copies for good (only our own names).
QList<FileResult> RemoveDeletedUser(const DeletedUser &deleted);
// The newest time the backups have seen: among the names of all copies and all "Deleted <time>"
// folders under Backups/ (a deleted user's copies too). Invalid when there are none.
QDateTime NewestBackupStamp(const QString &dataDir);
// Whether `now` can be trusted to say what is old: not before the newest time the backups have
// seen, and not more than kDeletedUserDaysKept days after it (a clock read far ahead of anything
// the backups know would make everything look expired at once). False without any such time.
bool ClockPlausible(const QDateTime &now, const QDateTime &newestStamp);
// Removes what was deleted more than kDeletedUserDaysKept days before `now`, and only when
// ClockPlausible(now, newestStamp); otherwise nothing. The caller passes the NewestBackupStamp
// it found before this run wrote anything: copies and deletions made under a wrong clock would
// otherwise vouch for that clock.
void RemoveExpiredDeletedUsers(const QString &dataDir, const QDateTime &now,
                               const QDateTime &newestStamp);

} // namespace aimwright
