#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "profile/file_result.h"

namespace aimwright {

// The settings file keeps one value, the language code, as the first line of its text.
inline constexpr char kSettingsFileName[] = "qor.ini";

// The language code held by settings bytes: read as Rich Text Format, else as Windows-1252
// plain text; the first line of that text (without its line end), unchanged. Any bytes give
// a code (possibly empty).
QString SettingsCodeFromBytes(const QByteArray &bytes);

// Reads the settings file. Returns false when it is missing or cannot be read, or is not a
// regular file of at most kMaxReadFileBytes.
bool ReadSettingsFile(const QString &path, QString &code, QString *error = nullptr);

// Writes `code` as the only paragraph of a Rich Text Format document, atomically.
FileResult WriteSettingsFile(const QString &path, const QString &code);

// What the first activation learns from the data directory and the settings file.
struct StartupSettings {
  bool firstRun = false;         // the data directory did not exist
  QString dataDirError;          // the system's reason when it could not be created
  bool settingsTooLarge = false; // the settings file was refused unread for its size
  QString languageCode;          // first line of the settings file ("E" after a recovery)
  QList<FileResult> errors;      // failed writes of the settings file, each once
};

// Ensures the data directory and reads (or recovers) the settings file, in the order the
// first activation needs: create the directory on first run and write "E"; read the file; when
// it cannot be read, write "E" again and use it. When the directory cannot be created, its
// reason is the only problem reported: nothing is read or written in it, and the code is "E".
// Leftover temporary files of earlier settings saves are removed.
StartupSettings PrepareDataDirectoryAndSettings(const QString &dataDir);

} // namespace aimwright
