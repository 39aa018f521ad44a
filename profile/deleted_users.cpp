/*
 * Moves a user's profile and its backup copies into a "Deleted <time>" folder inside that user's
 * backup folder, and lists, restores, removes and expires such folders. ForEachDeletedFolder walks
 * Backups/<user>/ and its "Deleted <time>" folders; AllDeletedUsers and NewestBackupStamp are both
 * built on it. Every move goes through MoveFile, which never replaces an existing name. Expiry
 * first checks the clock against a newest stamp taken before this run wrote anything, and only
 * then removes folders older than kDeletedUserDaysKept days.
 */
#include "profile/deleted_users.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

#include "profile/backup_folder.h"
#include "profile/data_directory.h"
#include "profile/system_errors.h"

namespace aimwright {

using namespace backup_folder;

namespace {

const QString kDeletedPrefix = QStringLiteral("Deleted ");

// Renames within the data directory, never over an existing file.
FileResult MoveFile(const QString &from, const QString &to) {
  // exists() follows a symbolic link, so a link pointing nowhere reads as absent; the IsLink test
  // keeps such a name from being taken too.
  if (QFileInfo::exists(to) || IsLink(to))
    return FileResult::FailureAt(Native(to), SystemReason(EEXIST));
  // Cleared so that an errno left over from an earlier call is never reported; a failed rename
  // that sets no errno gets the generic text.
  errno = 0;
  if (!QDir().rename(from, to)) {
    const int code = errno;
    return FileResult::FailureAt(
        Native(from), code != 0 ? SystemReason(code) : QStringLiteral("Cannot move it"), "move");
  }
  return FileResult::Success();
}

FileResult RemoveFile(const QString &path) {
  QFile file(path);
  if (!file.remove())
    return FileResult::FailureAt(Native(path), file.errorString(), "delete");
  return FileResult::Success();
}

// Walks the users' folders under Backups/ (only our own names, never through a link):
// `eachUserFolder` for each, then `eachDeleted` for each "Deleted <time>" folder in it.
void ForEachDeletedFolder(const QString &dataDir,
                          const std::function<void(const QString &userFolder)> &eachUserFolder,
                          const std::function<void(const QString &user, const QString &folder,
                                                   const QDateTime &when)> &eachDeleted) {
  const QString root = BackupRoot(dataDir);
  if (IsLink(QDir::cleanPath(root)))
    return;
  for (const QString &user : EntriesOf(root, QDir::Dirs)) {
    // Hidden names and names that cannot form a profile stem are not user folders of ours.
    if (IsHiddenFileName(user) || StemOf(user + kProfileSuffix).isEmpty())
      continue;
    const QString userFolder = root + user + u'/';
    if (eachUserFolder)
      eachUserFolder(userFolder);
    for (const QString &name : EntriesOf(userFolder, QDir::Dirs)) {
      if (!name.startsWith(kDeletedPrefix))
        continue;
      // A "Deleted " folder whose rest does not parse as a stamp is skipped, not guessed.
      if (const std::optional<QDateTime> when =
              ParseStamp(QStringView(name).sliced(kDeletedPrefix.size())))
        eachDeleted(user, userFolder + name + u'/', *when);
    }
  }
}

// Every deleted user in the backup folder, whatever its age.
QList<DeletedUser> AllDeletedUsers(const QString &dataDir) {
  QList<DeletedUser> out;
  ForEachDeletedFolder(dataDir, nullptr,
                       [&out](const QString &user, const QString &folder, const QDateTime &when) {
                         DeletedUser deleted{user, folder, when};
                         const QFileInfo profile(deleted.ProfilePath());
                         // Only a folder holding a regular profile file (not a link) is offered;
                         // copies alone are not a deleted user.
                         if (profile.isFile() && !profile.isSymLink())
                           out.append(deleted);
                       });
  // Newest deletion first; deletions in the same second are ordered by user name.
  std::sort(out.begin(), out.end(), [](const DeletedUser &a, const DeletedUser &b) {
    return a.deleted != b.deleted ? a.deleted > b.deleted : a.user < b.user;
  });
  return out;
}

} // namespace

QString DeletedUser::ProfilePath() const {
  return folder + user + kProfileSuffix;
}

FileResult MoveToDeleted(const QString &dataDir, const QString &profileFileName,
                         const QDateTime &now) {
  const QString folder = BackupFolderOf(dataDir, profileFileName);
  if (folder.isEmpty())
    return FileResult::FailureAt(Native(dataDir + profileFileName),
                                 QStringLiteral("Its name cannot name a backup folder"), "move");
  if (FileResult made = MakeBackupFolder(dataDir, folder); !made)
    return made;
  // Two deletions within one second (the same name deleted, created and deleted again) get
  // the next free second.
  QDateTime when = now;
  QString deleted;
  // Tries up to 60 consecutive seconds: if "Deleted" at 12:00:00 exists, 12:00:01 is tried next.
  for (int i = 0; i < 60; ++i, when = when.addSecs(1)) {
    deleted = folder + kDeletedPrefix + when.toString(kStampFormat) + u'/';
    if (!QFileInfo::exists(QDir::cleanPath(deleted)))
      break;
  }
  if (FileResult made = MakeFolder(deleted); !made)
    return made;
  const QList<BackupCopy> copies = CopiesIn(folder);
  if (FileResult moved = MoveFile(dataDir + profileFileName, deleted + profileFileName); !moved) {
    // Removes the just-made empty folder; rmdir leaves it if anything landed in it.
    QDir().rmdir(QDir::cleanPath(deleted));
    return moved;
  }
  // The copies go along; one that cannot be moved stays among the user's copies.
  for (const BackupCopy &copy : copies)
    MoveFile(copy.path, deleted + QFileInfo(copy.path).fileName());
  // Only the data directory's sync is reported, because that sync records the profile leaving it.
  SyncFolder(deleted);
  SyncFolder(folder);
  if (const int code = SyncFolder(dataDir); code != 0)
    return FileResult::FailureAt(Native(dataDir), SystemReason(code));
  return FileResult::Success();
}

QList<DeletedUser> ListDeletedUsers(const QString &dataDir, const QDateTime &now) {
  Q_UNUSED(now);
  return AllDeletedUsers(dataDir);
}

QList<BackupCopy> DeletedUserCopies(const DeletedUser &deleted) {
  return CopiesIn(deleted.folder);
}

FileResult RestoreDeletedUser(const QString &dataDir, const DeletedUser &deleted) {
  const QString profile = dataDir + deleted.user + kProfileSuffix;
  if (FileResult moved = MoveFile(deleted.ProfilePath(), profile); !moved)
    return moved;
  const QString folder = BackupFolderOf(dataDir, deleted.user + kProfileSuffix);
  // Copies return to the user's live backup folder; one that cannot be moved stays behind, and the
  // rmdir below then leaves the folder in place.
  for (const BackupCopy &copy : CopiesIn(deleted.folder))
    MoveFile(copy.path, folder + QFileInfo(copy.path).fileName());
  QDir().rmdir(QDir::cleanPath(deleted.folder)); // stays when something not ours is left in it
  SyncFolder(folder);
  if (const int code = SyncFolder(dataDir); code != 0)
    return FileResult::FailureAt(Native(dataDir), SystemReason(code));
  return FileResult::Success();
}

QList<FileResult> RemoveDeletedUser(const DeletedUser &deleted) {
  QList<FileResult> failures;
  // Every copy is tried even after a failure, and each failure is collected for the caller.
  for (const BackupCopy &copy : CopiesIn(deleted.folder)) {
    if (FileResult removed = RemoveFile(copy.path); !removed)
      failures << removed;
  }
  const QFileInfo profile(deleted.ProfilePath());
  // A profile name that is a link or a folder is left alone rather than deleted.
  if (profile.isFile() && !profile.isSymLink()) {
    if (FileResult removed = RemoveFile(deleted.ProfilePath()); !removed)
      failures << removed;
  }
  QDir().rmdir(QDir::cleanPath(deleted.folder));
  return failures;
}

QDateTime NewestBackupStamp(const QString &dataDir) {
  QDateTime newest;
  const auto see = [&newest](const QDateTime &when) {
    if (!newest.isValid() || when > newest)
      newest = when;
  };
  const auto seeCopiesIn = [&see](const QString &folder) {
    // CopiesIn lists newest first, so the first copy carries the folder's newest time.
    if (const QList<BackupCopy> copies = CopiesIn(folder); !copies.isEmpty())
      see(copies.first().taken);
  };
  // Live user folders contribute their copies; each deleted folder contributes its own stamp and
  // the copies inside it.
  ForEachDeletedFolder(dataDir, seeCopiesIn,
                       [&](const QString &, const QString &folder, const QDateTime &when) {
                         see(when);
                         seeCopiesIn(folder);
                       });
  return newest;
}

bool ClockPlausible(const QDateTime &now, const QDateTime &newestStamp) {
  // With the newest stamp on March 1 at noon and 30 days kept, any `now` from then to March 31 at
  // noon passes; April 2 or February 28 fails.
  return newestStamp.isValid() && now.isValid() && now >= newestStamp &&
         now <= newestStamp.addDays(kDeletedUserDaysKept);
}

void RemoveExpiredDeletedUsers(const QString &dataDir, const QDateTime &now,
                               const QDateTime &newestStamp) {
  if (!ClockPlausible(now, newestStamp))
    return;
  // With `now` on March 31 at noon, `oldest` is March 1 at noon. A deletion at 11:59 that day is
  // removed; failures are ignored and retried on a later run.
  const QDateTime oldest = now.addDays(-kDeletedUserDaysKept);
  for (const DeletedUser &deleted : AllDeletedUsers(dataDir)) {
    if (deleted.deleted < oldest)
      RemoveDeletedUser(deleted);
  }
}

} // namespace aimwright
