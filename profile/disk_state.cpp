#include "profile/disk_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace aimwright {

namespace {

size_t HashOf(const QByteArray &bytes) {
  return qHash(bytes, 0);
}

} // namespace

DiskState DiskStateOf(const QString &path, const QByteArray &bytes) {
  DiskState state;
  state.known = true;
  state.size = bytes.size();
  state.modified = QFileInfo(path).lastModified();
  state.hash = HashOf(bytes);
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
  snapshot.state = DiskStateOf(path, read.bytes);
  try {
    if (!SplitProfileBytes(read.bytes, kMaxProfileLines, result.lines)) {
      result.status = ReadStatus::Unreadable;
      result.refusal = ReadRefusal::TooLarge;
      result.error = QStringLiteral("It holds more than %1 lines").arg(kMaxProfileLines);
      snapshot.state = {};
    }
  } catch (const std::bad_alloc &) {
    result.lines = QStringList();
    result.status = ReadStatus::Unreadable;
    result.error = QStringLiteral("Not enough memory");
    snapshot.state = {};
  }
  return snapshot;
}

DiskCheck CheckDiskState(const QString &path, const DiskState &recorded) {
  DiskCheck check;
  if (!recorded.known)
    return check;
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
  check.now = DiskStateOf(path, read.bytes);
  check.changed = check.now.size != recorded.size || check.now.hash != recorded.hash;
  check.bytes = std::move(read.bytes);
  return check;
}

QString KeptCopyPath(const QString &profilePath, const QDateTime &modified) {
  const QString stem = profilePath + u'.' +
                       (modified.isValid() ? modified : QDateTime::currentDateTime())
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
