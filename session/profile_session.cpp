#include "session/profile_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopedValueRollback>

#include <memory>

#include "profile/data_directory.h"
#include "profile/store_writing.h"

namespace aimwright {

namespace {

QString Native(const QString &path) {
  return QDir::toNativeSeparators(path);
}

bool SameContent(const DiskState &a, const DiskState &b) {
  return a.known && b.known && a.size == b.size && a.hash.Matches(b.hash);
}

} // namespace

ProfileSession::ProfileSession(QString dataDir, Now clock)
    : now(std::move(clock)), dataDir_(std::move(dataDir)) {}

void ProfileSession::NoteBackupsAtStart() {
  if (!newestStampAtStart_)
    newestStampAtStart_ = NewestBackupStamp(dataDir_);
}

ProfileSession::~ProfileSession() = default;

QString ProfileSession::PathFor(const QString &dataDir, const QString &user) {
  return dataDir + user + QStringLiteral(".gol");
}

QStringList ProfileSession::ListUsers() const {
  QStringList users;
  for (const QString &file : ListProfileFiles(dataDir_))
    users << UserNameOfProfileFile(file);
  return users;
}

quint64 ProfileSession::ChangeMark() const {
  return qHashMulti(0, store_.Revision(), path_);
}

void ProfileSession::TakeFileAsMatching() {
  ++matchedEpoch_;
  matchedMark_ = ChangeMark();
  // The file holds what the window shows (or nothing is loaded): nothing is held back.
  HoldBackSaves(false);
}

void ProfileSession::HoldBackSaves(bool held) {
  if (held == savesHeldBack_)
    return;
  savesHeldBack_ = held;
  if (savesHeldBackChanged)
    savesHeldBackChanged();
}

ProfileStore ProfileSession::Content() const {
  ProfileStore content = store_;
  content.EndPage(content.OpenPage());
  return content;
}

void ProfileSession::ResetHistory() {
  history_.Reset(Loaded() ? Content() : ProfileStore());
}

bool ProfileSession::Checkpoint(const StepName &name) {
  if (!Loaded())
    return false;
  const bool recorded = history_.Record(Content(), name);
  pointMark_ = ChangeMark();
  return recorded;
}

ProfileSession::WayBackOutcome ProfileSession::StepThroughHistory(bool back,
                                                                  const ShowPlace &showPlace) {
  WayBackOutcome out;
  if (!Loaded())
    return out;
  // Every change of the person's is a step by now (the window leaves a text page first, which
  // makes its typing one); what else differs from the last point is how the pages hold the
  // lines (at the end, marks written their way), which the point's own order replaces.
  std::optional<ProfileStore> content = back ? history_.Undo(&out.step) : history_.Redo(&out.step);
  if (!content)
    return out;
  out.moved = true;
  store_.Adopt(ProfileStore(*content));
  if (storeReplaced)
    storeReplaced();
  if (showPlace) {
    travelling_ = true;
    showPlace(out.step);
    travelling_ = false;
  }
  // The file gets the lines in the order they had then, as a load leaves a file as it was
  // until something changes; the shown page holding some of them at the end changes nothing.
  out.saved = Write(SaveReason::Command, &*content);
  if (out.saved.Ok())
    TakeFileAsMatching();
  pointMark_ = ChangeMark();
  return out;
}

ProfileSession::WayBackOutcome ProfileSession::Undo(const ShowPlace &showPlace) {
  return StepThroughHistory(true, showPlace);
}

ProfileSession::WayBackOutcome ProfileSession::Redo(const ShowPlace &showPlace) {
  return StepThroughHistory(false, showPlace);
}

void ProfileSession::Unload() {
  store_.Clear();
  path_.clear();
  user_.clear();
  lock_.Unlock();
  onDisk_ = {};
  reloadPending_ = false;
  TakeFileAsMatching();
  history_.Reset(ProfileStore());
}

bool ProfileSession::ClearedToWrite(SaveReason reason, SaveOutcome &out) {
  DiskCheck check = CheckDiskState(path_, onDisk_);
  if (!check.changed) {
    // Read and found as it was: the fresher stamp spares the next check the read.
    if (check.now.known)
      onDisk_ = check.now;
    return true;
  }
  const DiskQuestion question{user_, path_, check.now.modified,
                              KeptCopyPath(path_, check.now.modified)};
  const DiskChoice choice = askChangedOnDisk ? askChangedOnDisk(question) : DiskChoice::Cancel;
  switch (choice) {
  case DiskChoice::KeepBoth:
    if (FileResult kept = KeepDiskCopy(path_, question.keptPath, check); !kept) {
      out.status = SaveOutcome::Status::Failed;
      out.write = kept;
      return false;
    }
    // What was on disk is kept beside the profile: a save tried again does not ask again.
    onDisk_ = check.now;
    return true;
  case DiskChoice::Reload:
    reloadPending_ = true;
    if (reloadChosen)
      reloadChosen();
    break;
  case DiskChoice::Cancel:
    break;
  }
  // Nothing is written until the person answers otherwise: the question comes back at the next
  // change, and the window says meanwhile that its changes are not on disk.
  HoldBackSaves(true);
  out.status = SaveOutcome::Status::HeldBack;
  return false;
}

SaveOutcome ProfileSession::Save(SaveReason reason) {
  const SaveOutcome out = Write(reason, nullptr);
  if (out.status == SaveOutcome::Status::Saved || out.status == SaveOutcome::Status::Unchanged)
    FollowFile();
  return out;
}

void ProfileSession::LeaveForTheWayBack(const std::function<void()> &leave) {
  const QScopedValueRollback<bool> holding(leavingForTheWayBack_, true);
  if (leave)
    leave();
}

void ProfileSession::FollowFile() {
  // The file holds the store as it stands. When it has changed since the history last looked,
  // perhaps only by a page's lines moving to the end, the history's
  // point follows the file, so that an undo gives back this very file. Not on the way back:
  // the pages' saves write nothing while it shows its place (the file gets the step's own
  // order afterwards), and what they write as it leaves a page is its own.
  const quint64 mark = ChangeMark();
  if (!Loaded() || travelling_ || leavingForTheWayBack_ || mark == pointMark_)
    return;
  pointMark_ = mark;
  // A line more or less is a change not yet made a step: no copy of a large profile for it.
  if (store_.FileLineCount() != history_.Point().Count())
    return;
  history_.Follow(Content());
}

SaveOutcome ProfileSession::Write(SaveReason reason, const ProfileStore *content) {
  NoteBackupsAtStart(); // before anything this run writes or moves there
  SaveOutcome out;
  if (!Loaded())
    return out;
  if (reloadPending_) {
    HoldBackSaves(true);
    out.status = SaveOutcome::Status::HeldBack;
    return out;
  }
  // Nothing changed since the last load or save: nothing to join, compare or write. While the
  // way back shows its place, it writes the file itself afterwards.
  if (!content && ((ChangeMark() == matchedMark_ && QFileInfo::exists(path_)) || travelling_)) {
    out.status = SaveOutcome::Status::Unchanged;
    return out;
  }
  // The store, or the lines given in their own order.
  const ProfileStore &lines = content ? *content : store_;
  // What is written must read back: the reader's limits hold for writing too.
  out.lines = lines.FileLineCount();
  out.bytes = lines.FileSize();
  if (out.lines > kMaxProfileLines || out.bytes > kMaxReadFileBytes) {
    out.status = SaveOutcome::Status::TooLarge;
    return out;
  }
  if (const QString unstorable = lines.NotStorable(); !unstorable.isEmpty()) {
    out.status = SaveOutcome::Status::Failed;
    out.write = FileResult::FailureAt(Native(path_), unstorable);
    return out;
  }
  // The bytes go to the new file as they are made; whether they are put in place is decided
  // once they are all known. The file as last read, while its hash is not worked out and its
  // size is this one, is compared with on the way instead, and its hash never needed.
  FileReplacement file(path_);
  const FileResult opened = file.Open();
  const QByteArray *before =
      onDisk_.known && onDisk_.size == out.bytes ? onDisk_.hash.Content() : nullptr;
  const StoreWriting streamed = StreamStoreBytes(lines, file, opened, before);
  const FileResult &writing = streamed.written;
  // The file holds exactly this already (and is still there): nothing to write.
  // A change made on disk meanwhile is not ours to overwrite when we have nothing new.
  const DiskState wanted = DiskStateOf(QString(), streamed.size, streamed.hash);
  const bool same = before ? streamed.sameAsBefore : SameContent(wanted, onDisk_);
  if (same && QFileInfo::exists(path_)) {
    out.status = SaveOutcome::Status::Unchanged;
    TakeFileAsMatching();
    return out;
  }
  if (!writing) {
    out.status = SaveOutcome::Status::Failed;
    out.write = writing;
    return out;
  }
  if (!ClearedToWrite(reason, out))
    return out;
  const BackupOutcome kept = KeepBackupBeforeSave(
      path_, now(), [&] { return lines.RecordLineCount(); }, false, {}, &recentBackup_);
  const qint64 ownTime = file.BackdateModification();
  if (FileResult written = file.Commit(); !written) {
    out.status = SaveOutcome::Status::Failed;
    out.write = written;
    return out;
  }
  onDisk_ = DiskStateOf(path_, wanted.size, wanted.hash);
  // Still the time set here: nothing has written the file since (its time would be later), so
  // the next save's check can trust the stamp instead of reading the file back.
  onDisk_.stamp.ownTime = ownTime != 0 && onDisk_.stamp.modifiedNs == ownTime;
  if (onDisk_.stamp.ownTime)
    ownWrites_.insert(path_, onDisk_.stamp);
  else
    ownWrites_.remove(path_);
  out.status = SaveOutcome::Status::Saved;
  out.backupCopy = kept.copying;
  TakeFileAsMatching();
  return out;
}

OpenOutcome ProfileSession::Open(const QString &user) {
  NoteBackupsAtStart(); // before anything this run writes or moves there
  OpenOutcome out;
  const QString path = PathFor(dataDir_, user);
  // Nothing is read or written while another copy has the profile open. This session's own
  // lock (the same user loaded again) is kept as it is.
  const bool ownLock = lock_.Holds(path);
  ProfileLock lock;
  // Whether a save of another copy may have been cut short since this run last looked.
  bool othersMayHaveSaved = false;
  if (!ownLock) {
    const ProfileLock::Result taken = lock.Lock(path);
    if (taken.outcome == ProfileLock::Outcome::HeldElsewhere) {
      out.status = OpenOutcome::Status::HeldElsewhere;
      out.holder = taken.holder;
      out.lockPath = ProfileLock::LockPathFor(path);
      return out;
    }
    othersMayHaveSaved = taken.outcome != ProfileLock::Outcome::Locked || taken.tookOverStale;
  }
  // The loaded user again: saved first, so what is read is what the person has.
  const bool sameUser = Loaded() && path == path_;
  const auto savePrevious = [&] {
    if (!Loaded())
      return true;
    out.previous = Save(SaveReason::Command);
    if (out.previous.Ok())
      return true;
    out.status = OpenOutcome::Status::PreviousNotSaved;
    return false;
  };
  if (sameUser && !savePrevious())
    return out;
  // Read before another user is saved: a file that exists but cannot be read is reported and
  // never overwritten, and the loaded user stays as it is.
  ProfileSnapshot snapshot = ReadProfileSnapshot(path);
  if (snapshot.read.status == ReadStatus::Unreadable) {
    out.status = OpenOutcome::Status::Unreadable;
    out.read = std::move(snapshot.read);
    return out;
  }
  if (!sameUser && !savePrevious())
    return out;
  if (snapshot.read.status == ReadStatus::Missing) {
    if (FileResult created = WriteWholeFile(path, {}); !created) {
      out.status = OpenOutcome::Status::NotCreated;
      out.creation = created;
      return out;
    }
    snapshot.state = DiskStateOf(path, {});
  }

  path_ = path;
  user_ = user;
  // Found as this run's own save left it (chosen again soon after, say): nothing has written it
  // since, so the next save need not read it back to know.
  if (const auto own = ownWrites_.constFind(path);
      own != ownWrites_.constEnd() && StillOwnWrite(snapshot.state.stamp, *own))
    snapshot.state.stamp.ownTime = true;
  reloadPending_ = false;
  if (!ownLock)
    lock_ = std::move(lock);
  // The profile is read: what saves cut short left behind is of no further use. Housekeeping
  // only; a file that cannot be removed now is tried again at the next load. Only a save cut
  // short leaves one, which no other copy can make while a live copy holds the lock: looked for
  // at the first load of the profile in this run, and again after a copy that died holding it,
  // or where no lock could be made at all.
  const QString fileName = QFileInfo(path).fileName();
  if (!swept_.contains(fileName) || othersMayHaveSaved) {
    if (RemoveSaveLeftovers(dataDir_, fileName).isEmpty())
      swept_.insert(fileName);
    else
      swept_.remove(fileName);
  }
  TakeLoaded(std::move(snapshot.store), snapshot.state);
  return out;
}

void ProfileSession::TakeLoaded(ProfileStore &&store, const DiskState &onDisk) {
  store_.Adopt(std::move(store));
  onDisk_ = onDisk;
  ResetHistory();
  if (storeReplaced)
    storeReplaced();
  TakeFileAsMatching();
  pointMark_ = matchedMark_;
}

OpenOutcome ProfileSession::Reload() {
  NoteBackupsAtStart(); // before anything this run writes or moves there
  OpenOutcome out;
  if (!Loaded()) {
    reloadPending_ = false;
    return out;
  }
  ProfileSnapshot snapshot = ReadProfileSnapshot(path_);
  reloadPending_ = false;
  if (snapshot.read.status != ReadStatus::Ok) {
    // Nothing is dropped: what is in memory stays, and the next save asks again.
    out.status = OpenOutcome::Status::Unreadable;
    out.read = std::move(snapshot.read);
    return out;
  }
  TakeLoaded(std::move(snapshot.store), snapshot.state);
  return out;
}

void ProfileSession::ExpireDeletedUsers() {
  // Judged by what the backups held before this run wrote anything: copies made under a wrong
  // clock must not vouch for it.
  NoteBackupsAtStart();
  RemoveExpiredDeletedUsers(dataDir_, now(), *newestStampAtStart_);
}

bool ProfileSession::MoveToDeletedOrAsk(const QString &fileName, const QString &user,
                                        QList<FileResult> &removals, FileResult keeping) {
  const QString path = dataDir_ + fileName;
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink())
    return true;
  if (keeping) {
    keeping = info.isFile() && !info.isSymLink()
                  ? MoveToDeleted(dataDir_, fileName, now())
                  : FileResult::FailureAt(Native(path), QStringLiteral("It is not a regular file"),
                                          "move");
    if (keeping)
      return true;
  }
  // No copy can be kept: the person decides before anything is gone.
  const NoCopyChoice choice =
      askDeleteWithoutCopy ? askDeleteWithoutCopy({user, path, keeping}) : NoCopyChoice::KeepUser;
  if (choice == NoCopyChoice::KeepUser)
    return false;
  QFile file(path);
  if (!file.remove())
    removals << FileResult::FailureAt(Native(path), file.errorString(), "delete");
  return true;
}

DeleteOutcome ProfileSession::DeleteUser(const QString &user) {
  NoteBackupsAtStart(); // before anything this run writes or moves there
  DeleteOutcome out;
  const QString fileName = user + QStringLiteral(".gol");
  const QString path = dataDir_ + fileName;
  // A profile another copy has open is left to it; the lock taken here keeps others off while
  // the file goes.
  ProfileLock deleting;
  if (!lock_.Holds(path) && deleting.Lock(path).outcome == ProfileLock::Outcome::HeldElsewhere) {
    out.status = DeleteOutcome::Status::HeldElsewhere;
    return out;
  }
  // The profile is kept as it stands on screen: the loaded one is saved first.
  FileResult keeping;
  if (Loaded()) {
    out.previous = Save(SaveReason::Command);
    const bool deletingLoaded = path_ == path;
    if (out.previous.status == SaveOutcome::Status::HeldBack ||
        (!out.previous.Ok() && !deletingLoaded)) {
      out.status = DeleteOutcome::Status::PreviousNotSaved;
      return out;
    }
    if (!out.previous.Ok()) {
      keeping = out.previous.write;
      if (out.previous.status == SaveOutcome::Status::TooLarge)
        keeping = FileResult::FailureAt(Native(path), QStringLiteral("It is too large to save"));
    }
  }
  if (!MoveToDeletedOrAsk(fileName, user, out.removals, keeping)) {
    out.status = DeleteOutcome::Status::KeptByChoice;
    return out;
  }
  out.removals << RemoveSaveLeftovers(dataDir_, fileName);
  ExpireDeletedUsers();
  // No profile is loaded from here on, so no later save can bring the deleted file back.
  Unload();
  return out;
}

ClearOutcome ProfileSession::ClearAll() {
  NoteBackupsAtStart(); // before anything this run writes or moves there
  ClearOutcome out;
  FileResult loadedKeeping;
  QString loadedFile;
  if (Loaded()) {
    loadedFile = QFileInfo(path_).fileName();
    out.previous = Save(SaveReason::Command);
    if (out.previous.status == SaveOutcome::Status::HeldBack) {
      out.cancelled = true;
      return out;
    }
    if (!out.previous.Ok()) {
      loadedKeeping =
          out.previous.status == SaveOutcome::Status::TooLarge
              ? FileResult::FailureAt(Native(path_), QStringLiteral("It is too large to save"))
              : out.previous.write;
      // The loaded user as it stands cannot be kept: asked first, and kept means nothing goes.
      if (!MoveToDeletedOrAsk(loadedFile, user_, out.removals, loadedKeeping)) {
        out.cancelled = true;
        return out;
      }
    }
  }
  for (const QString &name : ListProfileFiles(dataDir_)) {
    const QString path = dataDir_ + name;
    const QString user = UserNameOfProfileFile(name);
    ProfileLock deleting;
    if (!lock_.Holds(path) && deleting.Lock(path).outcome == ProfileLock::Outcome::HeldElsewhere) {
      out.inUse << user;
      continue;
    }
    if (name == loadedFile && !loadedKeeping.ok)
      continue; // already answered
    if (!MoveToDeletedOrAsk(name, user, out.removals))
      out.keptByChoice << user;
  }
  out.removals << RemoveAllProfileLeftovers(dataDir_);
  ExpireDeletedUsers();
  Unload();
  return out;
}

OpenOutcome ProfileSession::RestoreCopy(const BackupCopy &copy) {
  NoteBackupsAtStart(); // before anything this run writes or moves there
  OpenOutcome out;
  if (!Loaded())
    return out;
  // The copy byte for byte, read before anything changes, and only if it would read back.
  FileReadResult chosen = ReadWholeFile(copy.path);
  ProfileStore lines;
  LazyContentHash hash; // of the bytes the store keeps, as the file will hold them
  if (chosen.status == ReadStatus::Ok &&
      !ProfileStore::FromFileBytes(chosen.bytes, kMaxProfileLines, lines, &hash)) {
    out.status = OpenOutcome::Status::TooLarge;
    return out;
  }
  if (chosen.status != ReadStatus::Ok) {
    out.status = OpenOutcome::Status::Unreadable;
    out.read.status = chosen.status;
    out.read.refusal = chosen.refusal;
    out.read.error = chosen.error;
    return out;
  }
  out.previous = Save(SaveReason::Command);
  if (!out.previous.Ok()) {
    out.status = OpenOutcome::Status::PreviousNotSaved;
    return out;
  }
  // Without a copy of the profile as it stands, the restore would lose it.
  const BackupOutcome kept =
      KeepBackupBeforeSave(path_, now(), [&] { return store_.RecordLineCount(); }, true, copy.path);
  if (!kept.copying) {
    out.status = OpenOutcome::Status::NotCreated;
    out.creation = kept.copying;
    return out;
  }
  if (FileResult written = WriteWholeFile(path_, chosen.bytes); !written) {
    out.status = OpenOutcome::Status::NotCreated;
    out.creation = written;
    return out;
  }
  const DiskState written = DiskStateOf(path_, chosen.bytes.size(), hash);
  chosen.bytes = QByteArray(); // the store keeps the same bytes
  TakeLoaded(std::move(lines), written);
  return out;
}

FileResult ProfileSession::BringBack(const DeletedUser &deleted) {
  NoteBackupsAtStart(); // before anything this run writes or moves there
  return RestoreDeletedUser(dataDir_, deleted);
}

QList<FileResult> ProfileSession::RemoveDeletedBackups(const DeletedUser &deleted) {
  NoteBackupsAtStart(); // before anything this run writes or moves there
  return RemoveDeletedUser(deleted);
}

void ProfileSession::Close() {
  lock_.Unlock();
  path_.clear();
  user_.clear();
  onDisk_ = {};
}

qsizetype ProfileSession::LinesNotOnDisk() const {
  QHash<QString, qsizetype> onDisk;
  const ProfileReadResult read = ReadProfileFile(path_);
  for (const QString &line : read.lines)
    ++onDisk[line];
  qsizetype missing = 0;
  const auto count = [&](const QStringList &lines) {
    for (const QString &line : lines) {
      auto found = onDisk.find(line);
      if (found == onDisk.end() || found.value() == 0)
        ++missing;
      else
        --found.value();
    }
  };
  count(store_.Lines());
  return missing;
}

std::optional<QStringList> ReadBackupLines(const QString &path) {
  ProfileReadResult read = ReadProfileFile(path);
  if (read.status != ReadStatus::Ok)
    return std::nullopt;
  return std::move(read.lines);
}

} // namespace aimwright
