#pragma once

#include <QString>
#include <QStringList>

#include "profile/file_result.h"

namespace aimwright {

// The fixed folder that holds every profile and the settings file, ending with a separator.
// On Linux it follows the XDG data location ("~/.local/share/Aimwright Data/").
QString DefaultDataDirectory();

struct DataDirectoryResult {
  bool created = false; // it did not exist: this is the first run
  FileResult result;
};

// Creates the directory, with any missing parent, when it does not exist; on Windows it is
// then given the hidden attribute alone. A failure carries the system's reason.
DataDirectoryResult EnsureDataDirectory(const QString &dataDir);

// A name the file listing treats as hidden on this system.
bool IsHiddenFileName(const QString &fileName);

// File names (with extension) of the profiles in `dataDir`: "*.gol", not hidden, not system,
// not directories, in the order the directory gives them.
QStringList ListProfileFiles(const QString &dataDir);

// A user's name from a profile file name: the name without its last four characters.
QString UserNameOfProfileFile(const QString &fileName);

} // namespace aimwright
