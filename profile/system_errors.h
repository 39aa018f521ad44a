#pragma once

#include <QString>

namespace aimwright {

// The system's own words for an errno value, as its locale spells them.
QString SystemReason(int code);

// Syncs the folder itself, so that a name made, renamed or removed in it is on the disk. 0 or
// the errno; a file system that cannot sync a folder counts as synced. Nothing to do on Windows,
// where the rename is durable with the file.
int SyncFolder(const QString &folder);

} // namespace aimwright
