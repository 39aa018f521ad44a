#include "profile/data_directory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include "profile/system_errors.h"
#include "profile/user_names.h"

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
    out.reason = SystemReason(code);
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

const QLatin1StringView kMark(kSaveTemporaryMark);
// "." before the target's name, the mark and the random part after it; all ASCII.
constexpr qsizetype kFixedChars = 1 + sizeof(kSaveTemporaryMark) - 1 + kSaveTemporaryRandomChars;

bool IsRandomPart(QStringView part) {
  if (part.size() != kSaveTemporaryRandomChars)
    return false;
  for (const QChar c : part) {
    const char16_t u = c.unicode();
    if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')))
      return false;
  }
  return true;
}

// The part of the target's name that its temporary name holds: the whole name, or the longest
// start (whole characters) that still lets the temporary name fit one file name.
QString TargetPartOf(const QString &targetName) {
  QString part = targetName;
  while (!part.isEmpty() && QFile::encodeName(part).size() + kFixedChars > kMaxFileNameBytes) {
    part.chop(1);
    if (!part.isEmpty() && part.back().isHighSurrogate())
      part.chop(1);
  }
  return part;
}

// The target's part of a temporary name of the form "." + part + mark + random, or nothing.
std::optional<QStringView> TargetPartIn(QStringView fileName) {
  if (fileName.size() <= kFixedChars || fileName[0] != u'.')
    return std::nullopt;
  const qsizetype markAt = fileName.size() - kSaveTemporaryRandomChars - kMark.size();
  if (fileName.sliced(markAt, kMark.size()) != kMark ||
      !IsRandomPart(fileName.sliced(markAt + kMark.size())))
    return std::nullopt;
  return fileName.sliced(1, markAt - 1);
}

// Regular files of `dir` that `isLeftover` accepts and this user owns, removed; the failures.
template <typename Pred> QList<FileResult> RemoveMatching(const QString &dir, Pred isLeftover) {
  QList<FileResult> failures;
#ifndef Q_OS_WIN
  // Runs at every load: one look at the names, nothing looked up for each entry. A temporary
  // name is hidden and ends in the mark and six ASCII letters or digits, which its bytes show
  // before any decoding; only such names are decoded and asked about.
  QStringList candidates;
  if (DIR *folder = ::opendir(QFile::encodeName(dir).constData())) {
    constexpr std::size_t kMarkBytes = sizeof(kSaveTemporaryMark) - 1;
    while (const dirent *entry = ::readdir(folder)) {
      const char *name = entry->d_name;
      const std::size_t length = std::strlen(name);
      if (length > std::size_t(kFixedChars) && name[0] == '.' &&
          std::memcmp(name + length - kSaveTemporaryRandomChars - kMarkBytes, kSaveTemporaryMark,
                      kMarkBytes) == 0)
        candidates << QFile::decodeName(name);
    }
    ::closedir(folder);
  }
#else
  QDir listing(dir);
  listing.setFilter(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  listing.setSorting(QDir::Unsorted);
  const QStringList candidates = listing.entryList();
#endif
  for (const QString &name : candidates) {
    if (!isLeftover(name))
      continue;
    const QString path = QDir(dir).filePath(name);
#ifndef Q_OS_WIN
    // Looked at again without following anything: only a file this user's saves could have
    // made goes. No links: a link is never one of ours.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
#endif
    QFile file(path);
    if (!file.remove())
      failures << FileResult::FailureAt(QDir::toNativeSeparators(file.fileName()),
                                        file.errorString(), "delete");
  }
  return failures;
}

} // namespace

QString SaveTemporaryName(const QString &targetName, QStringView random) {
  QString name = u'.' + TargetPartOf(targetName) + kMark;
  name += random;
  return name;
}

bool IsSaveLeftoverOf(const QString &fileName, const QString &targetName) {
  // A user name may itself hold ".gol." or even the mark, but the whole name must be the one
  // this target's saves make, so another user's leftover never counts as this one's.
  const std::optional<QStringView> part = TargetPartIn(fileName);
  return part && !part->isEmpty() && *part == TargetPartOf(targetName);
}

QList<FileResult> RemoveSaveLeftovers(const QString &dir, const QString &targetName) {
  return RemoveMatching(
      dir, [&targetName](const QString &name) { return IsSaveLeftoverOf(name, targetName); });
}

QList<FileResult> RemoveAllProfileLeftovers(const QString &dataDir) {
  return RemoveMatching(dataDir, [](const QString &name) {
    const std::optional<QStringView> found = TargetPartIn(name);
    if (!found || found->isEmpty())
      return false;
    const QString part = found->toString();
    // The target is a listed profile, so its name is not hidden.
    if (IsHiddenFileName(part))
      return false;
    // The whole name of a profile...
    if (part.endsWith(QLatin1String(".gol")) && part.size() > 4 && TargetPartOf(part) == part)
      return true;
    // ...or the start of one too long to be held whole: the temporary name is then so long
    // that one more character (at most four bytes) would not have fitted.
    return QFile::encodeName(name).size() + 4 > kMaxFileNameBytes;
  });
}

} // namespace aimwright
