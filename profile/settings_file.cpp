/*
 * Turns settings bytes into a language code and a code into settings bytes, and at startup makes
 * sure the data directory exists and the settings file holds a readable code. Reading, in both
 * paths, goes through SettingsCodeFromBytes, and every write goes through the Rich Text
 * conversion. Startup keeps a fixed order: ensure the directory, clear leftovers, write "E" if the
 * directory was just made, read, and rewrite "E" when the read fails.
 */
#include "profile/settings_file.h"

#include <algorithm>

#include "profile/data_directory.h"
#include "profile/file_reading.h"
#include "profile/file_replacement.h"
#include "profile/rtf_text.h"
#include "profile/windows1252.h"

namespace aimwright {

namespace {

QString FirstLine(const QString &text) {
  // Stops at the first CR or LF, so "E\r\nX" gives "E"; text without a line end comes back whole.
  qsizetype end = 0;
  while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
    ++end;
  return text.first(end);
}

} // namespace

QString SettingsCodeFromBytes(const QByteArray &bytes) {
  QString text;
  // Rich Text is tried first; when it fails, the bytes are taken as plain Windows-1252 text.
  if (!RtfToPlainText(bytes, text))
    text = DecodeWindows1252(bytes);
  return FirstLine(text);
}

bool ReadSettingsFile(const QString &path, QString &code, QString *error) {
  const FileReadResult read = ReadWholeFile(path, kMaxReadFileBytes);
  // On failure `code` keeps its old value.
  if (read.status != ReadStatus::Ok) {
    if (error)
      *error = read.error;
    return false;
  }
  code = SettingsCodeFromBytes(read.bytes);
  return true;
}

FileResult WriteSettingsFile(const QString &path, const QString &code) {
  return WriteWholeFile(path, PlainTextToRtf(code));
}

StartupSettings PrepareDataDirectoryAndSettings(const QString &dataDir) {
  StartupSettings out;
  const QString settingsPath = dataDir + QLatin1String(kSettingsFileName);
  const DataDirectoryResult dir = EnsureDataDirectory(dataDir);
  out.firstRun = !dir.existed;
  if (!dir.Ready()) {
    // Every read and write in it would fail for the same reason, already given.
    out.dataDirError = dir.reason;
    out.languageCode = QStringLiteral("E");
    return out;
  }
  RemoveSaveLeftovers(dataDir, QLatin1String(kSettingsFileName));
  if (dir.created) {
    if (FileResult written = WriteSettingsFile(settingsPath, QStringLiteral("E")); !written)
      out.errors.append(written);
  }
  const FileReadResult read = ReadWholeFile(settingsPath, kMaxReadFileBytes);
  if (read.status == ReadStatus::Ok) {
    out.languageCode = SettingsCodeFromBytes(read.bytes);
    return out;
  }
  // Only a size refusal sets this; a missing file leaves it false.
  out.settingsTooLarge = read.refusal == ReadRefusal::TooLarge;
  // Missing or unreadable: start again from English.
  out.languageCode = QStringLiteral("E");
  if (FileResult written = WriteSettingsFile(settingsPath, out.languageCode); !written) {
    // The first-run write has already said the same thing.
    if (std::none_of(out.errors.cbegin(), out.errors.cend(),
                     [&](const FileResult &said) { return said.error == written.error; }))
      out.errors.append(written);
  }
  return out;
}

} // namespace aimwright
