#include "profile/settings_file.h"

#include <QFile>
#include <QFileInfo>

#include "profile/data_directory.h"
#include "profile/profile_file.h"
#include "profile/rtf_text.h"
#include "profile/windows1252.h"

namespace aimwright {

namespace {

QString FirstLine(const QString &text) {
  qsizetype end = 0;
  while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
    ++end;
  return text.first(end);
}

} // namespace

QString SettingsCodeFromBytes(const QByteArray &bytes) {
  QString text;
  if (!RtfToPlainText(bytes, text))
    text = DecodeWindows1252(bytes);
  return FirstLine(text);
}

bool ReadSettingsFile(const QString &path, QString &code, QString *error) {
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (error)
      *error = file.errorString();
    return false;
  }
  code = SettingsCodeFromBytes(bytes);
  return true;
}

FileResult WriteSettingsFile(const QString &path, const QString &code) {
  return WriteWholeFile(path, PlainTextToRtf(code));
}

StartupSettings PrepareDataDirectoryAndSettings(const QString &dataDir) {
  StartupSettings out;
  const QString settingsPath = dataDir + QLatin1String(kSettingsFileName);
  const DataDirectoryResult dir = EnsureDataDirectory(dataDir);
  if (!dir.result)
    out.errors.append(dir.result.error);
  out.firstRun = dir.created;
  if (dir.created) {
    if (FileResult written = WriteSettingsFile(settingsPath, QStringLiteral("E")); !written)
      out.errors.append(written.error);
  }
  if (ReadSettingsFile(settingsPath, out.languageCode))
    return out;
  // Missing or unreadable: start again from English.
  out.languageCode = QStringLiteral("E");
  if (FileResult written = WriteSettingsFile(settingsPath, out.languageCode); !written) {
    // The first-run write has already said the same thing.
    if (!out.errors.contains(written.error))
      out.errors.append(written.error);
  }
  return out;
}

} // namespace aimwright
