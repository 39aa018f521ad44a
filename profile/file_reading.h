#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "profile/file_result.h"
#include "profile/file_stamp.h"

// Reading a file whole, within the limits on what is read, and a profile's lines to and from
// the bytes of its file.

namespace aimwright {

// The largest profile or settings file that is read. Real profiles hold tens to thousands of
// lines (well under a megabyte); a bigger file is refused before it is read, so a stray huge
// file can neither exhaust memory nor stall the program.
inline constexpr qint64 kMaxReadFileBytes = qint64(64) << 20;
inline constexpr qint64 kMaxReadFileMiB = kMaxReadFileBytes >> 20;
// The most lines a profile may hold. Each line costs a list entry and a string even when it is
// empty, so a file of line ends alone would take tens of bytes of memory per byte of file.
inline constexpr qsizetype kMaxProfileLines = 1'000'000;

// Lines of profile-file bytes: CR LF, LF and CR each end a line; a last line without a line end
// is a line; one final line end adds no empty line.
QStringList SplitProfileBytes(QByteArrayView bytes);
// The same, giving up (false, `lines` emptied) as soon as there are more than `maxLines`.
bool SplitProfileBytes(QByteArrayView bytes, qsizetype maxLines, QStringList &lines);

// Bytes of a profile file: every line followed by CR LF. Fails, naming the line and the
// character, when a line holds a character that Windows-1252 cannot store.
FileResult JoinProfileLines(const QStringList &lines, const QStringList &moreLines,
                            QByteArray &bytes);

// Appends to `bytes` the file bytes of `lines` (each followed by CR LF), the first numbered
// `firstNumber` when one cannot be stored.
FileResult EncodeProfileLines(const QStringList &lines, qsizetype firstNumber, QByteArray &bytes);

enum class ReadStatus { Ok, Missing, Unreadable };

// Why an existing file was not read although the system would have let us.
enum class ReadRefusal {
  None,
  TooLarge,   // over kMaxReadFileBytes (or, for a profile, over kMaxProfileLines lines)
  NotRegular, // a folder, device, pipe or socket (also behind a symbolic link)
};

// The whole content of a regular file of at most `maxBytes`. The file is checked before it is
// opened and again on the open descriptor (opened without blocking, so a pipe put in its place
// meanwhile cannot hang the reader); it is never read past `maxBytes`. Running out of memory is
// a failure like any other.
struct FileReadResult {
  ReadStatus status = ReadStatus::Ok;
  ReadRefusal refusal = ReadRefusal::None; // set when status is Unreadable for that reason
  QByteArray bytes;
  QString error; // the system's reason, or what was refused, when not Ok
  // The file as its open descriptor showed it just before the read (not on Windows), dated
  // before that look: any change after the look, the read's time included, moves its times
  // past `seenNs`, so it stands for the bytes read as well as a look afterwards would.
  FileStamp opened;
};
FileReadResult ReadWholeFile(const QString &path, qint64 maxBytes = kMaxReadFileBytes);

struct ProfileReadResult {
  ReadStatus status = ReadStatus::Ok;
  ReadRefusal refusal = ReadRefusal::None;
  QStringList lines;
  QString error; // the system's reason when not Ok
};

ProfileReadResult ReadProfileFile(const QString &path);

} // namespace aimwright
