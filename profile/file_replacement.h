#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>

#include "profile/file_reading.h"
#include "profile/file_result.h"

// Replacing a file's whole content at once: after a failure the old file is as it was.

namespace aimwright {

// Writes `lines` then `moreLines` as the whole file, atomically: after a failure the previous
// file is untouched. Success means the new content is on the disk: the file is synced and closed
// before it replaces the old one, and the folder is synced after.
FileResult WriteProfileFile(const QString &path, const QStringList &lines,
                            const QStringList &moreLines = {});

// Writes `bytes` as the whole file at `path`, atomically and durably, as above. The temporary
// file is made beside the target, anonymous where the file system allows and otherwise under
// SaveTemporaryName (data_directory.h). A link at `path` is followed, as the file it stands for
// is what the person keeps; a file there keeps its permissions, and one they may not write is
// not replaced.
FileResult WriteWholeFile(const QString &path, const QByteArray &bytes);

// The coarsest file times in use: FAT keeps them to two seconds (and its times fall on whole
// seconds). Where times carry fractions of a second, they move at least every 20 ms.
inline constexpr qint64 kCoarsestFileTimeNs = 2'000'000'000;
inline constexpr qint64 kFineFileTimeNs = 20'000'000;

// The same write in steps, for content made piece by piece: Open, Write as often as needed,
// then Commit to put it in place. Destroyed without a commit (or after any failure), it leaves
// the old file as it was and nothing behind.
class FileReplacement {
public:
  explicit FileReplacement(const QString &path);
  ~FileReplacement();
  FileReplacement(const FileReplacement &) = delete;
  FileReplacement &operator=(const FileReplacement &) = delete;

  FileResult Open();
  FileResult Write(QByteArrayView bytes);
  // Writes what the regular file at `source` holds (at most `maxBytes`), copied by the system
  // without passing through this program's memory where it can.
  FileResult WriteFromFile(const QString &source, qint64 maxBytes = kMaxReadFileBytes);
  // Dates the new file's modification back by one time granule of its file system (20 ms, or
  // to the two-second step before where times fall on whole seconds), before Commit(). Any
  // later write, by anyone, sets a time after it, so the file's time alone shows whether it is
  // still what was written here: no read-back, no wait. The time set (ns since the epoch, as
  // the file system keeps it), or 0 when it could not be set.
  qint64 BackdateModification();
  FileResult Commit();

private:
  struct Parts;
  FileResult Failed(int code);
  std::unique_ptr<Parts> parts_;
  bool failed_ = false;
};

} // namespace aimwright
