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
    ProgramFile, // one of the program's files (`refused` says which kind): not replaced
    Failed,      // the system's reason in `write`
  };
  // What the refused file is. Every kind but ExistingProfile lies in a data folder.
  enum class Kind {
    None,
    Profile,         // a "*.gol" of a data folder, outside its backups
    Backup,          // a "*.gol" under a data folder's "Backups/"
    Lock,            // "*.lock"
    KeptCopy,        // "*.kept", kept at a changed-on-disk question
    Settings,        // "qor.ini"
    ExistingProfile, // an existing "*.gol" outside every data folder
  };
  Status status = Status::Written;
  Kind refused = Kind::None;
  QString dataFolder;       // the data folder the refused file belongs to, when it does
  QString file;             // the refused file itself, after any link at the path
  bool throughLink = false; // the path is a link, and `file` what it leads to
  FileResult write;
  bool Ok() const { return status == Status::Written; }
};

// Writes `bytes` as the whole file at `path`, atomically and durably like a save: after a
// failure whatever was there is intact. An export never touches the program's data, so it
// refuses, also through a link:
// - inside any data folder, a profile or backup copy ("*.gol"), a lock, a kept copy or the
//   settings file, existing or not. The data folders are the default one, `dataDir`, and any
//   folder holding a settings file ("qor.ini"), which every folder a window has used carries:
//   a window running on another folder is covered too;
// - anywhere, an existing "*.gol" file.
// The names are compared without regard to case, as a case-blind file system (a USB stick)
// would open them.
ExportWritten WriteExportFile(const QString &path, const QByteArray &bytes,
                              const QString &dataDir);

} // namespace aimwright
