#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "profile/file_result.h"

namespace aimwright {

// What an export needs of the files, and nothing more: a profile read without touching it
// (no lock, no leftovers removed, nothing created), and the export written atomically where
// the person chose, never over the program's own files.

struct ProfileForExport {
  enum class Status {
    Read,
    UnknownUser, // no such profile is listed in the data directory
    Unreadable,  // listed, but it could not be read (`error` says why)
  };
  Status status = Status::Read;
  QStringList lines;
  QString path;
  QString error;
};

// The lines of `user`'s profile in `dataDir` (ending with a separator), read only. A user is
// known when the user box would list them: a "<user>.gol" file there, not hidden.
ProfileForExport ReadProfileForExport(const QString &dataDir, const QString &user);

struct ExportWritten {
  enum class Status {
    Written,
    ProgramFile, // the path names a profile or the settings file of `dataDir`: not replaced
    Failed,      // the system's reason in `failure`
  };
  Status status = Status::Written;
  FileResult failure;
  bool Ok() const { return status == Status::Written; }
};

// Writes `bytes` as the whole file at `path`, atomically and durably like a save: after a
// failure whatever was there is intact. A path in `dataDir` (or its backups) that is, or would
// become, one of the program's files (a profile or backup copy "*.gol", a lock, a kept copy, the
// settings file) is refused, also through a link, so an export never changes the program's data.
ExportWritten WriteExportFile(const QString &path, const QByteArray &bytes,
                              const QString &dataDir);

} // namespace aimwright
