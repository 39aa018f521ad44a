#include "profile/backup_copies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <vector>

#include "profile/backup_folder.h"
#include "profile/data_directory.h"
#include "profile/file_reading.h"
#include "profile/file_replacement.h"
#include "profile/line_ends.h"
#include "profile/profile_store.h"
#include "profile/system_errors.h"
#include "profile/user_names.h"

namespace aimwright {

namespace backup_folder {

QString Native(const QString &path) {
  return QDir::toNativeSeparators(path);
}

QString StemOf(const QString &profileFileName) {
  if (!profileFileName.endsWith(kProfileSuffix) || profileFileName.size() <= 4)
    return {};
  const QString stem = profileFileName.chopped(4);
  if (stem == u"." || stem == u".." || stem.contains(u'/') || stem.contains(u'\\') ||
      stem.contains(QChar(0)))
    return {};
  return stem;
}

std::optional<QDateTime> ParseStamp(QStringView text) {
  if (text.size() != kStampLength)
    return std::nullopt;
  // Digits exactly where the format has them: QDateTime alone would take "+1" or blanks.
  for (qsizetype i = 0; i < kStampLength; ++i) {
    const QChar c = text[i];
    const QChar f = kStampFormat[i];
    const bool digitWanted = f.isLetter();
    if (digitWanted ? !(c >= u'0' && c <= u'9') : c != f)
      return std::nullopt;
  }
  const QDateTime when = QDateTime::fromString(text.toString(), kStampFormat);
  if (!when.isValid())
    return std::nullopt;
  return when;
}

QStringList EntriesOf(const QString &dir, QDir::Filters kind) {
  QDir folder(dir);
  folder.setFilter(kind | QDir::NoSymLinks | QDir::NoDotAndDotDot);
  folder.setSorting(QDir::Unsorted);
  return folder.entryList();
}

bool IsLink(const QString &path) {
  return QFileInfo(path).isSymLink();
}

FileResult MakeFolder(const QString &dir) {
  const QString path = QDir::cleanPath(dir);
  const QFileInfo info(path);
  if (info.isSymLink())
    return FileResult::FailureAt(Native(path), QStringLiteral("It is a link, not a folder"));
  if (info.isDir())
    return FileResult::Success();
  if (info.exists())
    return FileResult::FailureAt(Native(path), SystemReason(ENOTDIR));
  errno = 0;
  if (!QDir().mkdir(path)) {
    const int code = errno;
    return FileResult::FailureAt(Native(path), code != 0 ? SystemReason(code)
                                                         : QStringLiteral("Cannot create it"));
  }
  SyncFolder(QFileInfo(path).absolutePath());
  return FileResult::Success();
}

FileResult MakeBackupFolder(const QString &dataDir, const QString &folder) {
  if (FileResult root = MakeFolder(BackupRoot(dataDir)); !root)
    return root;
  return MakeFolder(folder);
}

QList<BackupCopy> CopiesIn(const QString &dir) {
  QList<BackupCopy> copies;
  for (const QString &name : EntriesOf(dir, QDir::Files)) {
    if (const std::optional<QDateTime> taken = BackupTimeOf(name))
      copies.append({dir + name, *taken});
  }
  std::sort(copies.begin(), copies.end(), [](const BackupCopy &a, const BackupCopy &b) {
    return a.taken != b.taken ? a.taken > b.taken : a.path > b.path;
  });
  return copies;
}

} // namespace backup_folder

using namespace backup_folder;

namespace {

// One spelling of a path, for comparing two.
QString AbsolutePath(const QString &path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

qsizetype CountRecordLinesIn(QByteArrayView bytes) {
  static constexpr char kLetters[] = "GSDVRMIKCOU";
  const char *data = bytes.data();
  qsizetype count = 0;
  ForEachProfileLine(bytes, [&](qsizetype start, qsizetype end) {
    if (end - start >= 3 && data[start] == '[' && data[start + 2] == ']' &&
        data[start + 1] != '\0' && std::strchr(kLetters, data[start + 1]))
      ++count;
    return true;
  });
  return count;
}

// Record lines of a copy on disk; -1 when it cannot be read.
qsizetype RecordLinesOfFile(const QString &path) {
  const FileReadResult read = ReadWholeFile(path);
  return read.status == ReadStatus::Ok ? CountRecordLinesIn(read.bytes) : -1;
}

} // namespace

QString BackupRoot(const QString &dataDir) {
  return dataDir + QStringLiteral("Backups/");
}

QString BackupFolderOf(const QString &dataDir, const QString &profileFileName) {
  const QString stem = StemOf(profileFileName);
  return stem.isEmpty() ? QString() : BackupRoot(dataDir) + stem + u'/';
}

QString BackupFileName(const QString &profileFileName, const QDateTime &taken) {
  QString stem = StemOf(profileFileName);
  const QString tail = u' ' + taken.toString(kStampFormat) + kProfileSuffix;
  // Shorten the user's part, whole characters at a time, until the name fits.
  while (!stem.isEmpty() && QFile::encodeName(stem + tail).size() > kMaxFileNameBytes) {
    stem.chop(1);
    if (!stem.isEmpty() && stem.back().isHighSurrogate())
      stem.chop(1);
  }
  return stem + tail;
}

std::optional<QDateTime> BackupTimeOf(const QString &fileName) {
  const qsizetype tail = 1 + kStampLength + kProfileSuffix.size();
  if (fileName.size() <= tail || !fileName.endsWith(kProfileSuffix) || IsHiddenFileName(fileName) ||
      fileName[fileName.size() - tail] != u' ')
    return std::nullopt;
  return ParseStamp(QStringView(fileName).sliced(fileName.size() - tail + 1, kStampLength));
}

qsizetype CountRecordLines(const QStringList &lines) {
  return std::count_if(lines.begin(), lines.end(),
                       [](const QString &line) { return IsRecordLine(line); });
}

QList<BackupCopy> ListBackups(const QString &dataDir, const QString &profileFileName) {
  const QString folder = BackupFolderOf(dataDir, profileFileName);
  if (folder.isEmpty() || IsLink(QDir::cleanPath(BackupRoot(dataDir))) ||
      IsLink(QDir::cleanPath(folder)))
    return {};
  return CopiesIn(folder);
}

QList<qsizetype> CopiesPastKeeping(const QList<QDateTime> &taken) {
  // Newest first, whatever order they came in.
  QList<qsizetype> order(taken.size());
  std::iota(order.begin(), order.end(), qsizetype(0));
  std::stable_sort(order.begin(), order.end(),
                   [&taken](qsizetype a, qsizetype b) { return taken[a] > taken[b]; });
  std::vector<bool> kept(std::size_t(taken.size()), false);
  for (qsizetype k = 0; k < order.size() && k < kBackupsKeptLatest; ++k)
    kept[std::size_t(order[k])] = true;
  // The last copy met on a day is that day's first.
  qsizetype days = 0;
  for (qsizetype k = 0; k < order.size() && days < kBackupDaysKept; ++k) {
    const QDate day = taken[order[k]].date();
    if (k + 1 < order.size() && taken[order[k + 1]].date() == day)
      continue;
    kept[std::size_t(order[k])] = true;
    ++days;
  }
  QList<qsizetype> past;
  for (qsizetype i = 0; i < taken.size(); ++i) {
    if (!kept[std::size_t(i)])
      past.append(i);
  }
  return past;
}

BackupOutcome KeepBackupBeforeSave(const QString &profilePath, const QDateTime &now,
                                   const std::function<qsizetype()> &newRecordLines, bool always,
                                   const QString &protectedPath, RecentBackup *recent) {
  BackupOutcome out;
  try {
    const QFileInfo profile(profilePath);
    const QString dataDir = profile.absolutePath() + u'/';
    const QString folder = BackupFolderOf(dataDir, profile.fileName());
    // One copy per ten minutes of work; a clock set back counts the same way.
    const qint64 apart = qint64(kBackupMinutesApart) * 60;
    if (!always && recent && recent->profilePath == profilePath && !recent->path.isEmpty() &&
        std::abs(recent->taken.secsTo(now)) < apart && !folder.isEmpty() &&
        // Still one of the copies the folder's listing would give.
        !IsLink(QDir::cleanPath(BackupRoot(dataDir))) && !IsLink(QDir::cleanPath(folder)) &&
        QFileInfo(recent->path).isFile())
      return out;
    if (recent)
      *recent = {};
    // Nothing to keep: no file yet, or an empty one (a user just created).
    if (!profile.isFile() || profile.size() == 0)
      return out;
    if (folder.isEmpty())
      return out;
    QList<BackupCopy> copies = ListBackups(dataDir, profile.fileName());
    if (!always) {
      for (const BackupCopy &copy : copies) {
        if (std::abs(copy.taken.secsTo(now)) < apart) {
          if (recent)
            *recent = {profilePath, copy.path, copy.taken.toUTC()};
          return out;
        }
      }
    }
    if (FileResult made = MakeBackupFolder(dataDir, folder); !made) {
      out.copying = made;
      return out;
    }
    // A copy of this very second is there already: that is the file as it was a moment ago. A
    // copy asked for in any case (before a restore) takes the next free second.
    QDateTime stamp = now;
    QString target = folder + BackupFileName(profile.fileName(), stamp);
    for (int i = 0; QFileInfo::exists(target) || IsLink(target); ++i) {
      if (!always || i == 60)
        return out;
      stamp = stamp.addSecs(1);
      target = folder + BackupFileName(profile.fileName(), stamp);
    }
    // Asked for in any case, but the latest copy is already this very file: it is kept.
    if (always && !copies.isEmpty() && QFileInfo(copies.first().path).size() == profile.size()) {
      const FileReadResult read = ReadWholeFile(profilePath);
      if (read.status == ReadStatus::Ok && ReadWholeFile(copies.first().path).bytes == read.bytes)
        return out;
    }
    // Copied file to file: a large profile never passes whole through memory.
    FileReplacement backup(target);
    FileResult written = backup.Open();
    if (written)
      written = backup.WriteFromFile(profilePath);
    if (written)
      written = backup.Commit();
    if (!written) {
      out.copying = written;
      return out;
    }
    out.made = true;
    if (recent)
      *recent = {profilePath, target, stamp.toUTC()};

    // A clock behind the copies cannot tell which of them are old: keep them all.
    if (!copies.isEmpty() && now < copies.first().taken)
      return out;
    copies.prepend({target, stamp});
    std::sort(copies.begin(), copies.end(), [](const BackupCopy &a, const BackupCopy &b) {
      return a.taken != b.taken ? a.taken > b.taken : a.path > b.path;
    });
    QList<QDateTime> taken;
    for (const BackupCopy &copy : copies)
      taken.append(copy.taken);
    const QString spared = protectedPath.isEmpty() ? QString() : AbsolutePath(protectedPath);
    std::optional<qsizetype> newLines;
    for (const qsizetype i : CopiesPastKeeping(taken)) {
      if (!spared.isEmpty() && AbsolutePath(copies[i].path) == spared)
        continue;
      if (!newLines)
        newLines = newRecordLines ? newRecordLines() : 0;
      // The profile about to be written is much smaller: this copy may be what is missing.
      if (*newLines * 2 < RecordLinesOfFile(copies[i].path))
        continue;
      // Housekeeping: a copy that cannot be removed now is tried again at the next copy.
      QFile::remove(copies[i].path);
    }
  } catch (const std::bad_alloc &) {
    out.copying = FileResult::FailureAt(Native(profilePath), SystemReason(ENOMEM), "copy");
  }
  return out;
}

} // namespace aimwright
