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

// Saves write a temporary file beside their target and rename it over the target. Where the
// file system has anonymous temporary files, the temporary file has a name only for the moment
// between linking and renaming; elsewhere (network, FAT) for the whole save. Its name is one no
// person picks: "." + the target's name + ".aimwright-save-" + six letters or digits, e.g.
// ".Anna.gol.aimwright-save-Xy12ab" (hidden, and marked as ours). A target name too long for
// that to fit one file name (255 bytes) keeps only its start, whole characters. (On Windows saves
// go through QSaveFile, whose own temporary names are not taken for leftovers.)
inline constexpr char kSaveTemporaryMark[] = ".aimwright-save-";
inline constexpr qsizetype kSaveTemporaryRandomChars = 6;
// The temporary name of a save of `targetName`; `random` holds the six letters or digits.
QString SaveTemporaryName(const QString &targetName, QStringView random);

// True for exactly the temporary names of `targetName`'s saves: what a save cut short (killed,
// power lost) leaves behind.
bool IsSaveLeftoverOf(const QString &fileName, const QString &targetName);

// Removes what saves of `targetName` left behind in `dir`: regular files (never a link) of
// exactly the temporary names and owned by this user; any other file stays, whatever its name.
// Returns one message per file that could not be removed, with the system's reason.
QList<FileResult> RemoveSaveLeftovers(const QString &dir, const QString &targetName);

// Removes what saves of any listed profile left behind in `dataDir`, for "Clear ALL Profiles":
// the leftovers of every "<user>.gol" that ListProfileFiles would list, present or not, under
// the same conditions as RemoveSaveLeftovers.
QList<FileResult> RemoveAllProfileLeftovers(const QString &dataDir);

} // namespace aimwright
