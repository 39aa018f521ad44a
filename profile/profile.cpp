/*
 * Ties a user's store to their file: LoadProfile sets the path and fills the store, SaveProfile
 * writes the store to that path, and Unload clears both, after which saving is a no-op.
 */
#include "profile/profile.h"

#include "profile/data_directory.h"
#include "profile/file_replacement.h"

namespace aimwright {

QString Profile::PathFor(const QString &dataDir, const QString &user) {
  return dataDir + user + QStringLiteral(".gol");
}

ProfileReadResult Profile::LoadProfile(const QString &dataDir, const QString &user) {
  path_ = PathFor(dataDir, user);
  ProfileReadResult read = ReadProfileFile(path_);
  // A failed read empties the store, so no earlier lines survive it.
  store_.ReplaceAll(read.status == ReadStatus::Ok ? std::move(read.lines) : QStringList());
  // The lines were moved into the store; clearing leaves the returned result with a defined, empty
  // list.
  read.lines.clear();
  // Leftovers are removed only after a good read.
  if (read.status == ReadStatus::Ok)
    RemoveSaveLeftovers(dataDir, user + QStringLiteral(".gol"));
  return read;
}

FileResult Profile::SaveProfile() const {
  if (path_.isEmpty())
    return FileResult::Success();
  return WriteProfileFile(path_, store_.Lines());
}

void Profile::Unload() {
  store_.Clear();
  path_.clear();
}

} // namespace aimwright
