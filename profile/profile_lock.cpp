#include "profile/profile_lock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>

namespace aimwright {

namespace {

// A lock file whose holder cannot be read (cut short while being written, or made by hand) and
// that is older than this is taken for a leftover.
constexpr qint64 kUnreadableLockAgeMs = 60'000;

QString Holder(const QLockFile &lock) {
  qint64 pid = 0;
  QString host;
  QString app;
  if (!lock.getLockInfo(&pid, &host, &app))
    return QString();
  return host.isEmpty() ? QStringLiteral("process %1").arg(pid)
                        : QStringLiteral("process %1 on %2").arg(pid).arg(host);
}

} // namespace

ProfileLock::ProfileLock() = default;
ProfileLock::~ProfileLock() = default;
ProfileLock::ProfileLock(ProfileLock &&other) noexcept = default;
ProfileLock &ProfileLock::operator=(ProfileLock &&other) noexcept {
  if (this != &other) {
    Unlock();
    lock_ = std::move(other.lock_);
    profilePath_ = std::move(other.profilePath_);
  }
  return *this;
}

QString ProfileLock::LockPathFor(const QString &profilePath) {
  return profilePath + QStringLiteral(".lock");
}

ProfileLock::Result ProfileLock::Lock(const QString &profilePath) {
  Unlock();
  auto lock = std::make_unique<QLockFile>(LockPathFor(profilePath));
  // A profile stays open for hours and the lock file is never touched meanwhile, so its age
  // says nothing: only a holder that no longer runs makes a lock stale.
  lock->setStaleLockTime(0);
  Result result;
  bool locked = lock->tryLock(0);
  if (!locked && lock->error() == QLockFile::LockFailedError && Holder(*lock).isEmpty()) {
    const QFileInfo info(LockPathFor(profilePath));
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    if (age > kUnreadableLockAgeMs && lock->removeStaleLockFile())
      locked = lock->tryLock(0);
  }
  if (locked) {
    lock_ = std::move(lock);
    profilePath_ = profilePath;
    result.outcome = Outcome::Locked;
    return result;
  }
  switch (lock->error()) {
  case QLockFile::LockFailedError:
    result.outcome = Outcome::HeldElsewhere;
    result.holder = Holder(*lock);
    break;
  case QLockFile::PermissionError:
    result.reason = QStringLiteral("The lock file cannot be created in this folder");
    break;
  default:
    result.reason = QStringLiteral("The lock file cannot be created");
    break;
  }
  return result;
}

void ProfileLock::Unlock() {
  lock_.reset(); // QLockFile removes its file when it goes
  profilePath_.clear();
}

bool ProfileLock::Holds(const QString &profilePath) const {
  return lock_ && profilePath_ == profilePath;
}

} // namespace aimwright
