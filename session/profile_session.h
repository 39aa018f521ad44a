#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "profile/backup_copies.h"
#include "profile/deleted_users.h"
#include "profile/disk_state.h"
#include "profile/file_reading.h"
#include "profile/file_replacement.h"
#include "profile/file_result.h"
#include "profile/profile_lock.h"
#include "profile/profile_store.h"
#include "session/history.h"

namespace aimwright {

// The one door every profile goes through: the loaded user and each write of a profile file —
// the lock, the changed-on-disk check, the backup copy, the limits, load, switch, save, delete,
// Clear ALL, restore. It shows nothing: it returns outcomes for the window to show in the
// person's language, and asks its few questions through the hooks the window sets.

// The file changed on disk since this program last read or wrote it.
struct DiskQuestion {
  QString user;
  QString path;
  QDateTime changed; // the file's time
  QString keptPath;  // where "keep both" puts the file found on disk
};
enum class DiskChoice { KeepBoth, Reload, Cancel };

// A deletion that cannot keep its copy among the backups: asked before anything is deleted.
struct NoCopyQuestion {
  QString user;
  QString path;
  FileResult keeping; // keeping the profile among the deleted users: why it cannot be
};
enum class NoCopyChoice { KeepUser, DeleteWithoutCopy };

// Why a save is made: at a page change or a command, by the autosave, or at the close.
enum class SaveReason { Command, Autosave, Close };

struct SaveOutcome {
  enum class Status {
    Saved,     // written
    Unchanged, // the file already holds exactly this: nothing written
    NoProfile, // no user loaded
    HeldBack,  // not written: the person cancelled at the changed-on-disk question, or a
               // reload waits
    Failed,    // the disk (or a character the file cannot store) refused it; `write` says why
    TooLarge,  // over a limit the reader keeps; nothing written
  };
  Status status = Status::NoProfile;
  FileResult write;          // Failed: why
  qsizetype lines = 0;       // TooLarge: what the profile would hold
  qint64 bytes = 0;
  FileResult backupCopy; // Saved: the copy of the file as it was; false when not written
  bool Ok() const {
    return status == Status::Saved || status == Status::Unchanged ||
           status == Status::NoProfile;
  }
  bool TooManyLines() const { return lines > kMaxProfileLines; }
};

struct OpenOutcome {
  enum class Status {
    Opened,
    HeldElsewhere,    // another copy has it: `holder`, `lockPath`
    Unreadable,       // `read` says why; the file is left as it is
    PreviousNotSaved, // the loaded user could not be saved first: `previous`
    NotCreated,       // a missing profile could not be created: `creation`
    TooLarge,         // a copy to restore holds more than a profile may
  };
  Status status = Status::Opened;
  QString holder;
  QString lockPath;
  ProfileReadResult read;
  SaveOutcome previous;
  FileResult creation;
  bool Ok() const { return status == Status::Opened; }
};

struct DeleteOutcome {
  enum class Status {
    Deleted,          // gone from the data directory (kept among the backups unless asked not)
    KeptByChoice,     // the person chose to keep the user when no copy could be kept
    HeldElsewhere,    // another copy has it open
    PreviousNotSaved, // the loaded user could not be saved first (`previous` says why)
  };
  Status status = Status::Deleted;
  SaveOutcome previous;
  QList<FileResult> removals; // files that could not be removed
};

struct ClearOutcome {
  bool cancelled = false;   // the loaded user could not be saved and the person kept it
  SaveOutcome previous;     // the loaded user's save before the clearing
  QStringList inUse;        // users another copy has open: left, still listed
  QStringList keptByChoice; // users kept because no copy could be kept
  QList<FileResult> removals; // files that could not be removed
};

class ProfileSession {
public:
  ProfileSession(QString dataDir, Now clock);
  ~ProfileSession();
  ProfileSession(const ProfileSession &) = delete;
  ProfileSession &operator=(const ProfileSession &) = delete;

  const QString &DataDir() const { return dataDir_; }
  bool Loaded() const { return !path_.isEmpty(); }
  const QString &User() const { return user_; }
  const QString &Path() const { return path_; }
  ProfileStore &Store() { return store_; }
  const ProfileStore &Store() const { return store_; }
  bool ReloadPending() const { return reloadPending_; }
  // The person declined to overwrite a file changed on disk (or a reload waits): the changes
  // made here are not on disk until a save goes through or the profile is loaded again. The
  // window shows it; `savesHeldBackChanged` tells it when this turns.
  bool SavesHeldBack() const { return savesHeldBack_; }
  std::function<void()> savesHeldBackChanged;
  static QString PathFor(const QString &dataDir, const QString &user);
  // The users whose profiles the data directory holds, in the folder's order.
  QStringList ListUsers() const;

  std::function<DiskChoice(const DiskQuestion &)> askChangedOnDisk;
  std::function<NoCopyChoice(const NoCopyQuestion &)> askDeleteWithoutCopy;
  // The person chose to reload: the window runs Reload from its event loop, never inside a
  // page's handler. No save happens until then.
  std::function<void()> reloadChosen;
  Now now; // the time backup copies and deletions are dated by

  // Looks once for the newest backup time there is, before this run writes or moves any
  // backup: deleted users expire only under a clock those backups agree with. Every command
  // that may touch the backups looks first; the window looks at its first activation, so the
  // listing costs nothing before the window is on the screen.
  void NoteBackupsAtStart();

  // The store was replaced (a user opened, the file read again, a copy restored, a step of the
  // way back taken): the window's pages show it afresh, the shown page taking its lines. Runs
  // before the file is taken as matching the store, so the order the page takes its lines in
  // is not a change to save.
  std::function<void()> storeReplaced;

  // Writes the whole profile (the store) when it differs from the file.
  SaveOutcome Save(SaveReason reason = SaveReason::Command);

  // Makes `user` the loaded user: their lock is taken, their file read (created empty when
  // missing), the loaded user saved. Only then does anything in memory change: the store is
  // replaced and `storeReplaced` runs. Any failure leaves the previous user loaded and intact.
  // The same user again keeps the lock this session holds.
  OpenOutcome Open(const QString &user);
  // Reads the loaded user's file again, dropping what memory holds (chosen at the
  // changed-on-disk question).
  OpenOutcome Reload();

  // Delete User: the profile as it stands (saved first when it is the loaded one) goes to the
  // backups; when no copy can be kept there the person is asked before anything is deleted.
  // Another loaded user is saved first. Afterwards no user is loaded.
  DeleteOutcome DeleteUser(const QString &user);
  // Clear ALL Profiles: every listed profile, the loaded one saved first, as DeleteUser does.
  ClearOutcome ClearAll();

  // Brings the profile back to `copy`: the profile as it stands is saved and kept as a copy of
  // its own first (a copy that cannot be written stops the restore), and the copy restored is
  // never rotated away.
  OpenOutcome RestoreCopy(const BackupCopy &copy);
  // Moves a deleted user's profile and copies back into the data directory.
  FileResult BringBack(const DeletedUser &deleted);
  // Removes a deleted user's backups for good (the person asked for it).
  QList<FileResult> RemoveDeletedBackups(const DeletedUser &deleted);

  // The way back. A command done: the profile as it stands becomes a point of the history, the
  // change since the previous point a step named `name`. Nothing when nothing changed or no
  // user is loaded.
  bool Checkpoint(const StepName &name);
  // The profile as it was before the last step (or after the last step undone): the store takes
  // that content, `storeReplaced` runs, and it is saved like any change. A change not made a
  // step by then is replaced: the caller makes every change of the person's a step first (the
  // window leaves a text page before). Nothing (`moved` false) when there is no step.
  // `showPlace` then shows where the step was made (the saves of the pages it changes write
  // nothing meanwhile), and the file gets the content in the order it had.
  using ShowPlace = std::function<void(const StepName &)>;
  struct WayBackOutcome {
    bool moved = false;
    StepName step;     // what was undone or redone, and where
    SaveOutcome saved; // the save that followed
  };
  WayBackOutcome Undo(const ShowPlace &showPlace);
  WayBackOutcome Redo(const ShowPlace &showPlace);
  // Runs `leave`, the window leaving its page before Undo or Redo (a text page's typing becomes
  // a step on the way). What its saves write is the way back's own doing, not the person's: the
  // history does not follow it, so undo, redo and undo again give the same files.
  void LeaveForTheWayBack(const std::function<void()> &leave);
  const ProfileHistory &History() const { return history_; }
  // The profile as a save writes it, the shown page's lines joined to the others.
  ProfileStore Content() const;

  // The window closed: the lock goes (another copy may open the profile now) and nothing more is
  // written. The store stays as it was.
  void Close();

  // How many lines of the profile as it stands the file lacks: what closing without saving loses.
  qsizetype LinesNotOnDisk() const;

  // For the autosave: a mark that changes whenever the store changes, and
  // the count of saves and loads, after each of which `MatchedMark` is what the file holds.
  quint64 ChangeMark() const;
  quint64 MatchedEpoch() const { return matchedEpoch_; }
  quint64 MatchedMark() const { return matchedMark_; }

  // Points the loaded profile at another file; tests make a save fail with it.
  void SetPathForTesting(const QString &path) { path_ = path; }

private:
  void Unload();
  // The one way a profile's content comes in (open, reload, restore): `store` becomes the
  // loaded content, `onDisk` what the file holds, the history starts again from it and the
  // pages show it.
  void TakeLoaded(ProfileStore &&store, const DiskState &onDisk);
  // The file now holds what the store holds: the autosave's new baseline, and saves are no
  // longer held back.
  void TakeFileAsMatching();
  void HoldBackSaves(bool held);
  // The changed-on-disk check; true when the save may go on.
  bool ClearedToWrite(SaveReason reason, SaveOutcome &out);
  // Moves `fileName` to the deleted users' area, or, when it cannot be kept there (or `keeping`
  // already says why not), asks; false when the person keeps it. Files that could not be removed
  // go to `removals`.
  bool MoveToDeletedOrAsk(const QString &fileName, const QString &user, QList<FileResult> &removals,
                          FileResult keeping = {});
  void ExpireDeletedUsers();

  QString dataDir_;
  QString user_;
  QString path_;
  ProfileStore store_;
  ProfileLock lock_;
  DiskState onDisk_;
  bool reloadPending_ = false;
  bool savesHeldBack_ = false;
  // The backup copy the last save found or made: spares the next save a look at every copy.
  RecentBackup recentBackup_;
  // The last write of each profile (by path) this run dated back, while its time is its own: a
  // load that finds the file as that write left it trusts its stamp at once.
  QHash<QString, FileStamp> ownWrites_;
  // Profiles (file names) whose save leftovers this run has looked for and removed.
  QSet<QString> swept_;
  quint64 matchedEpoch_ = 0;
  quint64 matchedMark_ = 0;
  // The newest backup time before this run wrote any (NoteBackupsAtStart).
  std::optional<QDateTime> newestStampAtStart_;
  ProfileHistory history_;
  // The change mark of what the history last compared with its point (a step recorded, the way
  // back travelled, a save followed): a save with this mark has nothing new for it.
  quint64 pointMark_ = 0;
  // A save of the store, or of `content` as it stands.
  SaveOutcome Write(SaveReason reason, const ProfileStore *content);
  // The history starts again from what is loaded now (before the pages take their lines: the
  // file's own order).
  void ResetHistory();
  // After a save that left the file holding the store.
  void FollowFile();
  WayBackOutcome StepThroughHistory(bool back, const ShowPlace &showPlace);
  bool leavingForTheWayBack_ = false;
  bool travelling_ = false; // the way back is showing its place: the pages' saves wait
};

// A backup copy's lines, for showing its goals; nothing when it cannot be read.
std::optional<QStringList> ReadBackupLines(const QString &path);

} // namespace aimwright
