#include "profile/data_directory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace aimwright {

QString DefaultDataDirectory() {
#ifdef Q_OS_WIN
  return QStringLiteral("C:\\Program Files\\Aimwright Data\\");
#else
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/Aimwright Data/");
#endif
}

DataDirectoryResult EnsureDataDirectory(const QString &dataDir) {
  DataDirectoryResult out;
  const QFileInfo info(dataDir);
  if (info.isDir())
    return out;
  if (info.exists()) {
    out.result = FileResult::Failure(
        QStringLiteral("Cannot create the folder \"%1\": a file of that name is in the way")
            .arg(QDir::toNativeSeparators(dataDir)));
    return out;
  }
  QDir dir;
  if (!dir.mkpath(dataDir)) {
    // mkpath keeps errno's text to itself; tell which folder and the likely parent at fault.
    QString reason = QStringLiteral("the folder could not be created");
    for (QFileInfo parent(QFileInfo(QDir::cleanPath(dataDir)).absolutePath());;
         parent = QFileInfo(parent.absolutePath())) {
      if (parent.exists()) {
        if (!parent.isDir())
          reason = QStringLiteral("\"%1\" is not a folder")
                       .arg(QDir::toNativeSeparators(parent.absoluteFilePath()));
        else if (!parent.isWritable())
          reason = QStringLiteral("Permission denied");
        break;
      }
      if (parent.isRoot())
        break;
    }
    out.result = FileResult::Failure(QStringLiteral("Cannot create the folder \"%1\": %2")
                                         .arg(QDir::toNativeSeparators(dataDir), reason));
    return out;
  }
  out.created = true;
#ifdef Q_OS_WIN
  const std::wstring native = QDir::toNativeSeparators(dataDir).toStdWString();
  SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_HIDDEN);
#endif
  return out;
}

bool IsHiddenFileName(const QString &fileName) {
#ifdef Q_OS_WIN
  Q_UNUSED(fileName);
  return false; // Windows keeps hidden as an attribute; the listing filters it.
#else
  return fileName.startsWith(u'.');
#endif
}

QStringList ListProfileFiles(const QString &dataDir) {
  // Without QDir::Hidden and QDir::System the listing skips hidden files ("." names on Linux,
  // the attribute on Windows) and system files; Files skips directories.
  QDir dir(dataDir);
#ifdef Q_OS_WIN
  dir.setFilter(QDir::Files);
#else
  // "Bob.GOL" is not Bob's file here: loading Bob opens "Bob.gol".
  dir.setFilter(QDir::Files | QDir::CaseSensitive);
#endif
  dir.setNameFilters({QStringLiteral("*.gol")});
  dir.setSorting(QDir::Unsorted);
  QStringList names;
  for (const QString &name : dir.entryList()) {
    // A name of exactly ".gol" would give an empty user; it is hidden on Linux anyway.
    if (!IsHiddenFileName(name) && name.size() > 4)
      names.append(name);
  }
  return names;
}

QString UserNameOfProfileFile(const QString &fileName) {
  return fileName.chopped(4);
}

} // namespace aimwright
