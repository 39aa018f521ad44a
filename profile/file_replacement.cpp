#include "profile/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#ifdef Q_OS_WIN
#include <QSaveFile>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "profile/data_directory.h"
#include "profile/system_errors.h"

namespace aimwright {

namespace {

FileResult CannotWrite(const QString &path, const QString &reason) {
  return FileResult::FailureAt(QDir::toNativeSeparators(path), reason);
}

} // namespace

#ifdef Q_OS_WIN
namespace {

int SyncFile(int fd) {
  return ::_commit(fd) == 0 ? 0 : errno;
}
int FlushAtClose(int) {
  return 0;
}

} // namespace

// The whole content is gathered and written at the commit, through QSaveFile.
struct FileReplacement::Parts {
  QString path;
  QByteArray bytes;
};

FileReplacement::FileReplacement(const QString &path) : parts_(std::make_unique<Parts>()) {
  parts_->path = path;
}

FileReplacement::~FileReplacement() = default;

FileResult FileReplacement::Failed(int code) {
  failed_ = true;
  return CannotWrite(parts_->path, SystemReason(code));
}

FileResult FileReplacement::Open() {
  return FileResult::Success();
}

FileResult FileReplacement::Write(QByteArrayView bytes) {
  parts_->bytes.append(bytes);
  return FileResult::Success();
}

FileResult FileReplacement::WriteFromFile(const QString &source, qint64 maxBytes) {
  FileReadResult read = ReadWholeFile(source, maxBytes);
  if (read.status != ReadStatus::Ok)
    return FileResult::FailureAt(QDir::toNativeSeparators(source), read.error, "read");
  return Write(read.bytes);
}

qint64 FileReplacement::BackdateModification() {
  return 0; // the file's time is left as the system sets it; checks read the file instead
}

FileResult FileReplacement::Commit() {
  if (failed_)
    return CannotWrite(parts_->path, SystemReason(EBADF));
  failed_ = true;
  return WriteWholeFile(parts_->path, parts_->bytes);
}

FileResult WriteWholeFile(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  // Unbuffered, so the write that fails is ours and errno still holds its reason; Qt's own
  // error text for a failed write is often just "Unknown error".
  const auto reason = [&file] {
    const int code = errno;
    return code != 0 ? SystemReason(code) : file.errorString();
  };
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return CannotWrite(path, reason());
  errno = 0;
  if (file.write(bytes) != bytes.size()) {
    const QString why = reason();
    file.cancelWriting();
    return CannotWrite(path, why);
  }
  // QSaveFile::commit() syncs and closes the file without checking either, so a disk that
  // fails there would pass as a good save and replace the old file: check both here, while the
  // old file is still in place. Returning without commit() discards the temporary file.
  if (const int code = SyncFile(file.handle()); code != 0)
    return CannotWrite(path, SystemReason(code));
  if (const int code = FlushAtClose(file.handle()); code != 0)
    return CannotWrite(path, SystemReason(code));
  errno = 0;
  if (!file.commit())
    return CannotWrite(path, reason());
  if (const int code = SyncFolder(QFileInfo(path).absolutePath()); code != 0)
    return CannotWrite(path, SystemReason(code));
  return FileResult::Success();
}
#else
namespace {

QString RandomPart() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QString out(kSaveTemporaryRandomChars, Qt::Uninitialized);
  for (QChar &c : out)
    c = QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
  return out;
}

// How often a new random name is tried when the chosen one exists.
constexpr int kNameAttempts = 16;

// A link at the target is followed, so that the file it stands for is replaced and the link
// stays (a profile linked into a synced folder keeps being saved there).
QString FollowLinks(const QString &path) {
  QFileInfo info(path);
  for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
    info.setFile(info.symLinkTarget());
  return info.isSymLink() ? path : info.filePath();
}

int OpenRetrying(const char *path, int flags, mode_t mode) {
  int fd;
  do
    fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// The errors of an O_TMPFILE open that mean the folder's file system has no anonymous files
// (old kernels take the flag for O_DIRECTORY and say EISDIR).
bool NoAnonymousFiles(int code) {
  return code == EOPNOTSUPP || code == ENOTSUP || code == EISDIR || code == EINVAL ||
         code == ENOSYS;
}

// The temporary file of one save. Whatever it still holds when it goes (a descriptor, a name)
// is given up, so a failed save leaves nothing behind.
struct Temporary {
  int fd = -1;
  QByteArray name; // native path, once it has one
  Temporary() = default;
  Temporary(const Temporary &) = delete;
  Temporary &operator=(Temporary &&other) noexcept {
    Release();
    fd = std::exchange(other.fd, -1);
    name = std::exchange(other.name, QByteArray());
    return *this;
  }
  ~Temporary() { Release(); }
  void Release() {
    if (fd >= 0)
      ::close(std::exchange(fd, -1));
    if (!name.isEmpty())
      ::unlink(std::exchange(name, QByteArray()).constData());
  }
};

// Opens the temporary file in `folder`: anonymous where the file system allows it, else under
// its own fresh name. 0 or the errno.
int OpenTemporary(const QString &folder, const QString &targetName, Temporary &temp) {
  temp.fd =
      OpenRetrying(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (temp.fd >= 0)
    return 0;
  if (!NoAnonymousFiles(errno))
    return errno;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    // O_EXCL never opens what is there, a link least of all; O_NOFOLLOW says so twice.
    const QByteArray name =
        QFile::encodeName(folder + u'/' + SaveTemporaryName(targetName, RandomPart()));
    temp.fd =
        OpenRetrying(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (temp.fd >= 0) {
      temp.name = name;
      return 0;
    }
    if (errno != EEXIST)
      return errno;
  }
  return EEXIST;
}

// Gives the anonymous temporary file its name. 0 or the errno.
int LinkTemporary(const QString &folder, const QString &targetName, Temporary &temp) {
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", temp.fd);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const QByteArray name =
        QFile::encodeName(folder + u'/' + SaveTemporaryName(targetName, RandomPart()));
    int done = ::linkat(AT_FDCWD, self, AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
    // Without /proc, the descriptor itself (allowed to fewer users on older kernels).
    if (done != 0 && errno == ENOENT)
      done = ::linkat(temp.fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
    if (done == 0) {
      temp.name = name;
      return 0;
    }
    if (errno != EEXIST)
      return errno;
  }
  return EEXIST;
}

int WriteAll(int fd, QByteArrayView bytes) {
  const char *data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, std::size_t(std::min<qsizetype>(left, 1 << 30)));
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0)
      return errno;
    if (written == 0)
      return EIO; // a regular file that takes nothing would never end the loop
    data += written;
    left -= written;
  }
  return 0;
}

} // namespace

// The new content goes to a temporary file in the target's folder (anonymous where the file
// system allows, else under a name only a save makes), is synced and closed with both results
// checked, and is then renamed over the target; a failure anywhere discards the temporary file
// and leaves the old one as it was.
struct FileReplacement::Parts {
  QString path;
  QString folder;
  QString targetName;
  QByteArray targetNative;
  bool exists = false;
  mode_t mode = 0;
  Temporary temp;
};

FileReplacement::FileReplacement(const QString &path) : parts_(std::make_unique<Parts>()) {
  const QFileInfo target(FollowLinks(path));
  parts_->path = path;
  parts_->folder = target.absolutePath();
  parts_->targetName = target.fileName();
  parts_->targetNative = QFile::encodeName(target.absoluteFilePath());
}

FileReplacement::~FileReplacement() = default;

FileResult FileReplacement::Failed(int code) {
  failed_ = true;
  parts_->temp = {};
  return CannotWrite(parts_->path, SystemReason(code));
}

FileResult FileReplacement::Open() {
  Parts &p = *parts_;
  // A file the person made read-only is not replaced behind their back.
  struct stat st {};
  p.exists = ::stat(p.targetNative.constData(), &st) == 0 && S_ISREG(st.st_mode);
  if (p.exists && ::access(p.targetNative.constData(), W_OK) != 0)
    return Failed(errno);
  p.mode = st.st_mode & 0777;
  if (const int code = OpenTemporary(p.folder, p.targetName, p.temp); code != 0)
    return Failed(code);
  // A file that exists keeps its permissions; a new one gets those of any new file (0666 less
  // the umask). A file system without permissions (FAT) refuses the change: nothing to keep.
  if (p.exists)
    ::fchmod(p.temp.fd, p.mode);
  return FileResult::Success();
}

FileResult FileReplacement::Write(QByteArrayView bytes) {
  if (failed_ || parts_->temp.fd < 0)
    return CannotWrite(parts_->path, SystemReason(EBADF));
  if (const int code = WriteAll(parts_->temp.fd, bytes); code != 0)
    return Failed(code);
  return FileResult::Success();
}

FileResult FileReplacement::WriteFromFile(const QString &source, qint64 maxBytes) {
  if (failed_ || parts_->temp.fd < 0)
    return CannotWrite(parts_->path, SystemReason(EBADF));
  const auto cannotRead = [&source](const QString &why) {
    return FileResult::FailureAt(QDir::toNativeSeparators(source), why, "read");
  };
  const int from =
      OpenRetrying(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (from < 0)
    return cannotRead(SystemReason(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{from};
  struct stat st {};
  if (::fstat(from, &st) != 0)
    return cannotRead(SystemReason(errno));
  if (!S_ISREG(st.st_mode))
    return cannotRead(QStringLiteral("It is not a regular file"));
  if (st.st_size > maxBytes)
    return cannotRead(QStringLiteral("It is larger than %1 bytes").arg(maxBytes));
  // The system copies between the files itself; where it cannot (some file systems, older
  // kernels), a small buffer does.
  qint64 copied = 0;
  bool bySystem = true;
  QByteArray buffer;
  for (;;) {
    if (copied > maxBytes)
      return cannotRead(QStringLiteral("It is larger than %1 bytes").arg(maxBytes));
    ssize_t got = -1;
    if (bySystem) {
      got = ::copy_file_range(from, nullptr, parts_->temp.fd, nullptr,
                              std::size_t(std::min<qint64>(maxBytes + 1 - copied, 1 << 30)), 0);
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                      errno == EOPNOTSUPP || errno == EBADF) && copied == 0) {
        bySystem = false;
        continue;
      }
      if (got < 0)
        return Failed(errno);
    } else {
      if (buffer.isEmpty())
        buffer.resize(1 << 20);
      got = ::read(from, buffer.data(), std::size_t(buffer.size()));
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0)
        return cannotRead(SystemReason(errno));
      if (got > 0) {
        if (const int code = WriteAll(parts_->temp.fd, QByteArrayView(buffer.constData(), got));
            code != 0)
          return Failed(code);
      }
    }
    if (got == 0)
      break;
    copied += got;
  }
  return FileResult::Success();
}

qint64 FileReplacement::BackdateModification() {
  Parts &p = *parts_;
  struct stat st {};
  struct timespec now {};
  if (failed_ || p.temp.fd < 0 || ::fstat(p.temp.fd, &st) != 0 ||
      ::clock_gettime(CLOCK_REALTIME, &now) != 0)
    return 0;
  constexpr qint64 kSecond = 1'000'000'000;
  const qint64 nowNs = qint64(now.tv_sec) * kSecond + now.tv_nsec;
  // Times with a fraction of a second: one fine granule back (never on a whole second, which
  // would read as a coarse time). Whole seconds: the two-second step before this one's.
  qint64 backNs = 0;
  if (st.st_mtim.tv_nsec != 0) {
    backNs = nowNs - kFineFileTimeNs - 1'000'000;
    if (backNs % kSecond == 0)
      backNs -= 1;
  } else {
    backNs = (nowNs / kCoarsestFileTimeNs - 1) * kCoarsestFileTimeNs;
  }
  struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(backNs / kSecond), long(backNs % kSecond)}};
  if (::futimens(p.temp.fd, times) != 0 || ::fstat(p.temp.fd, &st) != 0)
    return 0;
  return qint64(st.st_mtim.tv_sec) * kSecond + st.st_mtim.tv_nsec;
}

FileResult FileReplacement::Commit() {
  Parts &p = *parts_;
  if (failed_ || p.temp.fd < 0)
    return CannotWrite(p.path, SystemReason(EBADF));
  if (::fsync(p.temp.fd) != 0)
    return Failed(errno);
  if (p.temp.name.isEmpty()) {
    if (const int code = LinkTemporary(p.folder, p.targetName, p.temp); code != 0)
      return Failed(code);
  }
  // Some file systems (network ones, quotas) report a lost write only at close.
  const int fd = std::exchange(p.temp.fd, -1);
  if (::close(fd) != 0)
    return Failed(errno);
  if (::rename(p.temp.name.constData(), p.targetNative.constData()) != 0)
    return Failed(errno);
  p.temp.name.clear();
  failed_ = true; // done: a second commit has nothing to put in place
  // The rename is on the disk only once the folder that holds the name is.
  if (const int code = SyncFolder(p.folder); code != 0)
    return CannotWrite(p.path, SystemReason(code));
  return FileResult::Success();
}

FileResult WriteWholeFile(const QString &path, const QByteArray &bytes) {
  FileReplacement file(path);
  if (FileResult opened = file.Open(); !opened)
    return opened;
  if (FileResult written = file.Write(bytes); !written)
    return written;
  return file.Commit();
}
#endif

FileResult WriteProfileFile(const QString &path, const QStringList &lines,
                            const QStringList &moreLines) {
  QByteArray bytes;
  if (FileResult joined = JoinProfileLines(lines, moreLines, bytes); !joined)
    return CannotWrite(path, joined.error);
  return WriteWholeFile(path, bytes);
}

} // namespace aimwright
