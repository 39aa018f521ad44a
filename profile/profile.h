#pragma once

#include <QString>
#include <QStringList>

#include "profile/file_reading.h"
#include "profile/file_result.h"
#include "profile/profile_store.h"

namespace aimwright {

// The chosen user's store and the file it is saved to. `ProfilePath` is empty while no user is
// chosen, and then saving does nothing.
class Profile {
public:
  ProfileStore &Store() { return store_; }
  const ProfileStore &Store() const { return store_; }
  const QString &ProfilePath() const { return path_; }

  // Path of a user's profile file in `dataDir` (which ends with a separator).
  static QString PathFor(const QString &dataDir, const QString &user);

  // Sets ProfilePath to the user's file and replaces the store with its lines. When the file
  // cannot be read the store is emptied and the status says why; the path is set either way.
  // After a good read, what earlier saves of the file left behind is removed.
  ProfileReadResult LoadProfile(const QString &dataDir, const QString &user);

  // Writes the store (the shown page's lines last) as the whole file. Changes nothing in
  // memory; does nothing while ProfilePath is empty.
  FileResult SaveProfile() const;

  // No user chosen: empty store, empty path.
  void Unload();
  void SetProfilePath(const QString &path) { path_ = path; }

private:
  ProfileStore store_;
  QString path_;
};

} // namespace aimwright
