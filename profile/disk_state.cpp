#include "profile/disk_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/vfs.h>
#endif

#include "profile/file_replacement.h"

namespace aimwright {

FileStamp StampOf(const QString &path) {
  FileStamp stamp;
#ifndef Q_OS_WIN
  const QByteArray name = QFile::encodeName(path);
  const qint64 seen = SeenNow();
  struct stat st {};
  if (path.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
    return stamp;
  stamp = StampOfStat(st);
  struct statfs fs {};
  stamp.local = ::statfs(name.constData(), &fs) == 0 && IsLocalFileSystem(fs.f_type);
  stamp.seenNs = seen;
#else
  Q_UNUSED(path);
#endif
  return stamp;
}

namespace {

bool SameFile(const FileStamp &a, const FileStamp &b) {
  return a.valid && b.valid && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modifiedNs == b.modifiedNs && a.changedNs == b.changedNs;
}

// The state of bytes of `size` and `hash` read from `path`, the file `opened` describes.
DiskState StateOfRead(const QString &path, qint64 size, const LazyContentHash &hash,
                      const FileStamp &opened) {
  DiskState state;
  state.known = true;
  state.size = size;
  state.hash = hash;
  state.stamp = opened;
  state.modified = opened.valid
                       ? QDateTime::fromMSecsSinceEpoch(opened.modifiedNs / 1'000'000, Qt::UTC)
                       : QFileInfo(path).lastModified();
  return state;
}

} // namespace

bool StampVouches(const FileStamp &recorded, const FileStamp &now) {
  const bool same = SameFile(recorded, now);
  // Looked at too soon after a change, a second change of the same size in the same time
  // granule would leave every field as it was. A clock set back since makes "now" earlier than
  // the file's times: only the content can tell then either.
  // Our own write, its time dated back: a later write would move the time forward, whatever
  // happens to the change time (the rename that put it in place set that just now).
  const qint64 lastChange =
      recorded.ownTime ? recorded.modifiedNs : std::max(recorded.modifiedNs, recorded.changedNs);
  constexpr qint64 kSecond = 1'000'000'000;
  const bool wholeSeconds =
      recorded.modifiedNs % kSecond == 0 && recorded.changedNs % kSecond == 0;
  const qint64 granule = wholeSeconds ? kCoarsestFileTimeNs : kFineFileTimeNs;
  return same && recorded.local && now.local && recorded.seenNs - lastChange >= granule &&
         now.seenNs >= recorded.seenNs;
}

bool StillOwnWrite(const FileStamp &found, const FileStamp &written) {
  return written.ownTime && SameFile(found, written);
}

DiskState DiskStateOf(const QString &path, const QByteArray &bytes) {
  return DiskStateOf(path, bytes.size(), LazyContentHash(bytes));
}

DiskState DiskStateOf(const QString &path, qint64 size, const LazyContentHash &hash) {
  DiskState state;
  state.known = true;
  state.size = size;
  state.hash = hash;
  if (!path.isEmpty()) {
    state.stamp = StampOf(path);
    const qint64 ms = state.stamp.modifiedNs / 1'000'000;
    state.modified = state.stamp.valid ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
                                       : QFileInfo(path).lastModified();
  }
  return state;
}

ProfileSnapshot ReadProfileSnapshot(const QString &path) {
  ProfileSnapshot snapshot;
  ProfileReadResult &result = snapshot.read;
  FileReadResult read = ReadWholeFile(path, kMaxReadFileBytes);
  result.status = read.status;
  result.refusal = read.refusal;
  result.error = std::move(read.error);
  if (read.status != ReadStatus::Ok)
    return snapshot;
  const qint64 size = read.bytes.size();
  LazyContentHash hash;
  try {
    if (!ProfileStore::FromFileBytes(std::move(read.bytes), kMaxProfileLines, snapshot.store,
                                     &hash)) {
      result.status = ReadStatus::Unreadable;
      result.refusal = ReadRefusal::TooLarge;
      result.error = QStringLiteral("It holds more than %1 lines").arg(kMaxProfileLines);
      return snapshot;
    }
  } catch (const std::bad_alloc &) {
    snapshot.store.Clear();
    result.status = ReadStatus::Unreadable;
    result.error = QStringLiteral("Not enough memory");
    return snapshot;
  }
  snapshot.state = StateOfRead(path, size, hash, read.opened);
  return snapshot;
}

DiskCheck CheckDiskState(const QString &path, const DiskState &recorded) {
  DiskCheck check;
  if (!recorded.known)
    return check;
  if (StampVouches(recorded.stamp, StampOf(path))) {
    check.now = recorded;
    return check;
  }
  FileReadResult read = ReadWholeFile(path, kMaxReadFileBytes);
  switch (read.status) {
  case ReadStatus::Missing:
    return check; // nothing there to overwrite
  case ReadStatus::Unreadable:
    // A file the program will not read (huge, or a folder in its place) is not its own save.
    // One it merely cannot open now is left to the save to report.
    if (read.refusal == ReadRefusal::None)
      return check;
    check.changed = true;
    check.readable = false;
    check.now.known = true;
    check.now.modified = QFileInfo(path).lastModified();
    return check;
  case ReadStatus::Ok:
    break;
  }
  check.now = StateOfRead(path, read.bytes.size(), LazyContentHash(read.bytes), read.opened);
  check.changed = check.now.size != recorded.size || !recorded.hash.Matches(check.now.hash);
  // The same content: its hash is the one recorded, which holds no second copy of the bytes.
  if (!check.changed)
    check.now.hash = recorded.hash;
  check.bytes = std::move(read.bytes);
  return check;
}

QString KeptCopyPath(const QString &profilePath, const QDateTime &modified) {
  const QString stem = profilePath + u'.' +
                       (modified.isValid() ? modified.toLocalTime() : QDateTime::currentDateTime())
                           .toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
  QString path = stem + QStringLiteral(".kept");
  for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
    path = stem + QStringLiteral("-%1.kept").arg(n);
  return path;
}

FileResult KeepDiskCopy(const QString &profilePath, const QString &keptPath,
                        const DiskCheck &check) {
  if (check.readable)
    return WriteWholeFile(keptPath, check.bytes);
  QFile file(profilePath);
  if (!file.rename(keptPath))
    return FileResult::FailureAt(QDir::toNativeSeparators(keptPath), file.errorString());
  return FileResult::Success();
}

} // namespace aimwright
