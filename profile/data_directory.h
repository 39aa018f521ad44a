#pragma once

#include <QString>
#include <QStringList>

#include "profile/file_result.h"

namespace aimwright {

// The fixed folder that holds every profile and the settings file, ending with a separator.
// On Linux it follows the XDG data location ("~/.local/share/Aimwright Data/").
QString DefaultDataDirectory();

struct DataDirectoryResult {
  bool existed = true;  // false: this is the first run
  bool created = false; // it did not exist and was created
  QString reason;       // why it could not be created: the system's words
  bool Ready() const { return existed || created; }
};

// Creates the directory, with any missing parent, when it does not exist; on Windows it is
// then given the hidden attribute alone.
DataDirectoryResult EnsureDataDirectory(const QString &dataDir);

// A name the file listing treats as hidden on this system.
bool IsHiddenFileName(const QString &fileName);

// File names (with extension) of the profiles in `dataDir`: "*.gol", not hidden, not system,
// not directories, in the order the directory gives them.
QStringList ListProfileFiles(const QString &dataDir);

// A user's name from a profile file name: the name without its last four characters.
QString UserNameOfProfileFile(const QString &fileName);

// Saves write a temporary file beside their target and rename it over the target (QSaveFile).
// Where the file system has anonymous temporary files, the temporary file has a name only for
// the moment between linking and renaming; elsewhere (network, FAT) for the whole save. A save
// cut short there (killed, power lost) leaves it behind as target name + "." + six letters or
// digits: "Anna.gol.aBcDeF". True for exactly those names of `targetName`'s saves.
bool IsSaveLeftoverOf(const QString &fileName, const QString &targetName);

// Removes what saves of `targetName` left behind in `dir` (regular files only, never a link).
// Returns one message per file that could not be removed, with the system's reason.
QList<FileResult> RemoveSaveLeftovers(const QString &dir, const QString &targetName);

// Removes what saves of any listed profile left behind in `dataDir`, for "Clear ALL Profiles":
// the leftovers of every "<user>.gol" that ListProfileFiles would list, present or not.
QList<FileResult> RemoveAllProfileLeftovers(const QString &dataDir);

} // namespace aimwright
