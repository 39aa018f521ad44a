#include "profile/profile_lock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace aimwright {

namespace {

// A lock file whose holder cannot be read (cut short while being written, or made by hand) and
// that is older than this is taken for a leftover.
constexpr qint64 kUnreadableLockAgeMs = 60'000;

// What a lock file says of its holder.
struct Holder {
  qint64 pid = 0;
  QByteArray program; // the file name of the holder's executable
  QByteArray host;
  QByteArray machineId;
  QByteArray bootId;
};

QByteArray ProgramOf(const QByteArray &procDir) {
  char buffer[4096];
  const ssize_t n = ::readlink((procDir + "/exe").constData(), buffer, sizeof buffer);
  if (n <= 0 || size_t(n) == sizeof buffer)
    return QByteArray();
  QByteArray path(buffer, n);
  static constexpr char kDeleted[] = " (deleted)"; // the program was replaced while it runs
  if (path.endsWith(kDeleted))
    path.chop(qsizetype(sizeof kDeleted - 1));
  return path.mid(path.lastIndexOf('/') + 1);
}

// This machine and this process, as a lock file names them; the same for the process's life.
struct Self {
  QByteArray program = ProgramOf("/proc/self");
  QByteArray host = QSysInfo::machineHostName().toUtf8();
  QByteArray machineId = QSysInfo::machineUniqueId();
  QByteArray bootId = QSysInfo::bootUniqueId();
};

const Self &This() {
  static const Self self;
  return self;
}

QByteArray OwnContents() {
  const Self &self = This();
  // The process id is read each time: a forked child locks in its own name.
  return QByteArray::number(qint64(::getpid())) + '\n' + self.program + '\n' + self.host + '\n' +
         self.machineId + '\n' + self.bootId + '\n';
}

// Reads the holder from a lock file; false when it names none (empty, cut short, not ours).
bool ReadHolder(const QByteArray &lockPath, Holder *holder) {
  QFile file(QFile::decodeName(lockPath));
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QList<QByteArray> lines = file.read(4096).split('\n');
  const auto line = [&lines](qsizetype i) {
    QByteArray text = i < lines.size() ? lines[i] : QByteArray();
    if (text.endsWith('\r'))
      text.chop(1);
    return text;
  };
  bool ok = false;
  holder->pid = line(0).toLongLong(&ok);
  holder->program = line(1);
  holder->host = line(2);
  holder->machineId = line(3);
  holder->bootId = line(4);
  return ok && holder->pid > 0;
}

bool ProcessRuns(const Holder &holder) {
  const pid_t pid = pid_t(holder.pid);
  if (qint64(pid) != holder.pid || pid <= 0)
    return false; // no process has such an id
  if (::kill(pid, 0) == -1 && errno == ESRCH)
    return false;
  // The id may since have gone to another program.
  const QByteArray procDir = "/proc/" + QByteArray::number(qint64(pid));
  errno = 0;
  const QByteArray program = ProgramOf(procDir);
  if (program.isEmpty())
    return errno != ENOENT; // a process of another user's cannot be looked at: taken as running
  return holder.program.isEmpty() || holder.program.mid(holder.program.lastIndexOf('/') + 1) ==
                                         program;
}

// Whether the copy that wrote the lock is gone: on this machine (by host name, or the machine id
// when both have one), it ran before the last boot or its process no longer runs.
bool ApparentlyStale(const QByteArray &lockPath) {
  Holder holder;
  if (!ReadHolder(lockPath, &holder)) {
    const QDateTime written = QFileInfo(QFile::decodeName(lockPath)).lastModified();
    return written.isValid() &&
           written.msecsTo(QDateTime::currentDateTime()) > kUnreadableLockAgeMs;
  }
  const Self &self = This();
  bool sameMachine = holder.host.isEmpty() || holder.host == self.host;
  if (!holder.machineId.isEmpty() && !self.machineId.isEmpty())
    sameMachine = holder.machineId == self.machineId;
  if (!sameMachine)
    return false; // its process cannot be looked at from here
  if (!holder.bootId.isEmpty() && holder.bootId != self.bootId)
    return true;
  return !ProcessRuns(holder);
}

// Removes a stale lock file, unless a process still holds it (flock: a running holder on this
// machine always does). Two copies removing at once are kept apart as Qt's lock keeps them: by
// a second lock beside it, taken only here, when a leftover was found.
bool RemoveStale(const QByteArray &lockPath) {
  QLockFile removing(QFile::decodeName(lockPath) + QStringLiteral(".rmlock"));
  if (!removing.tryLock(0) || !ApparentlyStale(lockPath))
    return false;
  const int fd = ::open(lockPath.constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT; // gone meanwhile
  const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(lockPath.constData()) == 0;
  ::close(fd);
  return removed;
}

bool WriteAll(int fd, const QByteArray &bytes) {
  const char *p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, size_t(left));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    p += n;
    left -= n;
  }
  return true;
}

QString HolderText(const QByteArray &lockPath) {
  Holder holder;
  if (!ReadHolder(lockPath, &holder))
    return QString();
  return holder.host.isEmpty() ? QStringLiteral("process %1").arg(holder.pid)
                               : QStringLiteral("process %1 on %2")
                                     .arg(holder.pid)
                                     .arg(QString::fromUtf8(holder.host));
}

} // namespace

ProfileLock::ProfileLock() = default;

ProfileLock::~ProfileLock() { Unlock(); }

ProfileLock::ProfileLock(ProfileLock &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), profilePath_(std::move(other.profilePath_)) {
  other.profilePath_.clear();
}

ProfileLock &ProfileLock::operator=(ProfileLock &&other) noexcept {
  if (this != &other) {
    Unlock();
    fd_ = std::exchange(other.fd_, -1);
    profilePath_ = std::move(other.profilePath_);
    other.profilePath_.clear();
  }
  return *this;
}

QString ProfileLock::LockPathFor(const QString &profilePath) {
  return profilePath + QStringLiteral(".lock");
}

ProfileLock::Result ProfileLock::Lock(const QString &profilePath) {
  Unlock();
  const QByteArray lockPath = QFile::encodeName(LockPathFor(profilePath));
  Result result;
  int fd = -1;
  // A profile stays open for hours and the lock file is never touched meanwhile, so its age
  // says nothing: only a holder that no longer runs makes a lock stale.
  for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
    fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      result.tookOverStale = attempt > 0;
      break;
    }
    if (errno == EINTR) {
      --attempt;
      continue;
    }
    if (errno != EEXIST) {
      result.reason = errno == EACCES || errno == EROFS
                          ? QStringLiteral("The lock file cannot be created in this folder")
                          : QStringLiteral("The lock file cannot be created");
      return result;
    }
    if (attempt > 0 || !ApparentlyStale(lockPath) || !RemoveStale(lockPath)) {
      result.outcome = Outcome::HeldElsewhere;
      result.holder = HolderText(lockPath);
      return result;
    }
  }
  // Held while the file is open, so that nobody takes it for a leftover and removes it.
  (void)::flock(fd, LOCK_EX | LOCK_NB);
  if (!WriteAll(fd, OwnContents())) {
    ::unlink(lockPath.constData());
    ::close(fd);
    result.reason = QStringLiteral("The lock file cannot be created");
    return result;
  }
  fd_ = fd;
  profilePath_ = profilePath;
  result.outcome = Outcome::Locked;
  return result;
}

void ProfileLock::Unlock() {
  if (fd_ >= 0) {
    // Removed while still held, so no other copy can find it unheld and take it for a leftover;
    // and only when the name still leads to this lock (one removed by hand may have been
    // followed by another copy's).
    const QByteArray lockPath = QFile::encodeName(LockPathFor(profilePath_));
    struct stat held {};
    struct stat named {};
    if (::fstat(fd_, &held) == 0 && ::stat(lockPath.constData(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      ::unlink(lockPath.constData());
    ::close(fd_);
    fd_ = -1;
  }
  profilePath_.clear();
}

bool ProfileLock::Holds(const QString &profilePath) const {
  return fd_ >= 0 && profilePath_ == profilePath;
}

} // namespace aimwright
