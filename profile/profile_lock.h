#pragma once

#include <QString>

namespace aimwright {

// Keeps other copies of the program off a profile while this one has it loaded: a lock file
// beside the profile ("Anna.gol.lock", never listed as a user), held until the profile is let
// go. A lock left by a copy that died on this machine (or before the machine last started) is
// taken over; one held by a running copy, here or on another machine sharing the folder, is not.
// The file holds what Qt's QLockFile writes (process id, program, host, machine id, boot id, one
// a line) and is held with flock as QLockFile holds it, so copies built on either recognise each
// other's locks; unlike QLockFile it is not synced to the disk, which costs a choice of user more
// than reading a small profile does, and a lock left by a power cut is stale by its boot id.
class ProfileLock {
public:
  enum class Outcome {
    Locked,        // this object holds the profile now
    HeldElsewhere, // another copy (or another window of this one) holds it
    Failed,        // no lock file could be made (a read-only folder): nobody can hold it
  };
  struct Result {
    Outcome outcome = Outcome::Failed;
    QString holder; // who holds it: "process 1234 on host", when known
    QString reason; // why no lock file could be made
    bool tookOverStale = false; // Locked, in place of a copy that died holding the profile
  };

  ProfileLock();
  ~ProfileLock();
  ProfileLock(ProfileLock &&other) noexcept;
  // Lets go of what this object held, then takes over `other`'s lock.
  ProfileLock &operator=(ProfileLock &&other) noexcept;
  ProfileLock(const ProfileLock &) = delete;
  ProfileLock &operator=(const ProfileLock &) = delete;

  static QString LockPathFor(const QString &profilePath);

  // Takes the lock of the profile at `profilePath`, letting go of any lock held before.
  Result Lock(const QString &profilePath);
  // Lets go of the lock (its file is removed). Nothing when none is held.
  void Unlock();
  bool Holds(const QString &profilePath) const;

private:
  int fd_ = -1; // the open lock file while held, flocked
  QString profilePath_;
};

} // namespace aimwright
