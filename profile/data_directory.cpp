#include "profile/data_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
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

namespace {

#ifndef Q_OS_WIN
// mkdir for `path` and any missing parent, keeping the system's reason (QDir::mkpath drops it).
int MakeFolders(const QByteArray &path) {
  if (::mkdir(path.constData(), 0777) == 0)
    return 0;
  const int code = errno;
  if (code == EEXIST) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  }
  if (code != ENOENT)
    return code;
  const qsizetype slash = path.lastIndexOf('/');
  if (slash <= 0)
    return code;
  if (const int parent = MakeFolders(path.left(slash)); parent != 0)
    return parent;
  return ::mkdir(path.constData(), 0777) == 0 || errno == EEXIST ? 0 : errno;
}
#endif

} // namespace

DataDirectoryResult EnsureDataDirectory(const QString &dataDir) {
  DataDirectoryResult out;
  const QString folder = QDir::cleanPath(dataDir);
  const QFileInfo info(folder);
  if (info.isDir())
    return out;
  out.existed = false;
#ifdef Q_OS_WIN
  if (info.exists() || !QDir().mkpath(folder)) {
    out.reason = info.exists() ? QStringLiteral("A file of that name is in the way")
                               : QStringLiteral("The folder could not be created");
    return out;
  }
  const std::wstring native = QDir::toNativeSeparators(folder).toStdWString();
  SetFileAttributesW(native.c_str(), FILE_ATTRIBUTE_HIDDEN);
#else
  const int code = info.exists()
                       ? ENOTDIR
                       : MakeFolders(QFile::encodeName(QFileInfo(folder).absoluteFilePath()));
  if (code != 0) {
    out.reason = QString::fromLocal8Bit(std::strerror(code));
    return out;
  }
#endif
  out.created = true;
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

namespace {

constexpr qsizetype kLeftoverSuffix = 7; // "." and six letters or digits

bool IsLeftoverSuffix(QStringView suffix) {
  if (suffix.size() != kLeftoverSuffix || suffix[0] != u'.')
    return false;
  for (const QChar c : suffix.sliced(1)) {
    const char16_t u = c.unicode();
    if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
      return false;
  }
  return true;
}

// Regular files of `dir` that `isLeftover` accepts, removed; the failures.
template <typename Pred> QList<FileResult> RemoveMatching(const QString &dir, Pred isLeftover) {
  QDir folder(dir);
  // Hidden too: a leftover is as hidden as its target. No links: a link is never one of ours.
  folder.setFilter(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  folder.setSorting(QDir::Unsorted);
  QList<FileResult> failures;
  for (const QString &name : folder.entryList()) {
    if (!isLeftover(name))
      continue;
    QFile file(folder.filePath(name));
    if (!file.remove())
      failures << FileResult::FailureAt(QDir::toNativeSeparators(file.fileName()),
                                        file.errorString(), "delete");
  }
  return failures;
}

} // namespace

bool IsSaveLeftoverOf(const QString &fileName, const QString &targetName) {
  // A user name may itself hold ".gol." ("Anna.gol.xy" has the file "Anna.gol.xy.gol"), but
  // never makes a name of this exact length and form: the suffix has no "." after its first.
  return fileName.size() == targetName.size() + kLeftoverSuffix &&
         fileName.startsWith(targetName) &&
         IsLeftoverSuffix(QStringView(fileName).sliced(targetName.size()));
}

QList<FileResult> RemoveSaveLeftovers(const QString &dir, const QString &targetName) {
  return RemoveMatching(
      dir, [&targetName](const QString &name) { return IsSaveLeftoverOf(name, targetName); });
}

QList<FileResult> RemoveAllProfileLeftovers(const QString &dataDir) {
  return RemoveMatching(dataDir, [](const QString &name) {
    if (name.size() <= kLeftoverSuffix)
      return false;
    const QString target = name.chopped(kLeftoverSuffix);
    return target.endsWith(QLatin1String(".gol")) && target.size() > 4 &&
           !IsHiddenFileName(target) && IsSaveLeftoverOf(name, target);
  });
}

} // namespace aimwright
