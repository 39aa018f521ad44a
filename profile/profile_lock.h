#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace aimwright {

// Keeps other copies of the program off a profile while this one has it loaded: a lock file
// beside the profile ("Anna.gol.lock", never listed as a user), held until the profile is let
// go. A lock left by a copy that died on this machine is taken over; one held by a running copy,
// here or on another machine sharing the folder, is not.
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
  std::unique_ptr<QLockFile> lock_;
  QString profilePath_;
};

} // namespace aimwright
