#include "profile/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "profile/windows1252.h"

namespace aimwright {

namespace {

QString SystemReason(int code) {
  return QString::fromLocal8Bit(std::strerror(code));
}

FileResult CannotWrite(const QString &path, const QString &reason) {
  return FileResult::FailureAt(QDir::toNativeSeparators(path), reason);
}

bool AppendLines(const QStringList &lines, qsizetype firstNumber, QByteArray &bytes,
                 QString &error) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    qsizetype bad = 0;
    const qsizetype lineStart = bytes.size();
    if (!EncodeWindows1252(lines[i], bytes, &bad)) {
      const QString code =
          QString::number(lines[i].at(bad).unicode(), 16).toUpper().rightJustified(4, u'0');
      error = QStringLiteral("line %1 holds the character U+%2, which a profile file cannot store")
                  .arg(firstNumber + i)
                  .arg(code);
      return false;
    }
    // A line break inside a line would split it into two lines on the next load.
    const char *encoded = bytes.constData() + lineStart;
    const std::size_t length = std::size_t(bytes.size() - lineStart);
    if (std::memchr(encoded, '\r', length) || std::memchr(encoded, '\n', length)) {
      error = QStringLiteral("line %1 holds a line break, which a profile line cannot hold")
                  .arg(firstNumber + i);
      return false;
    }
    bytes.append("\r\n", 2);
  }
  return true;
}

} // namespace

bool SplitProfileBytes(QByteArrayView bytes, qsizetype maxLines, QStringList &lines) {
  const char *data = bytes.data();
  const qsizetype size = bytes.size();
  lines.clear();
  lines.reserve(std::min(size / 32 + 1, maxLines)); // a guess from typical line lengths
  const auto find = [data, size](qsizetype from, qsizetype to, char c) {
    const void *hit = std::memchr(data + from, c, std::size_t(to - from));
    return hit ? static_cast<const char *>(hit) - data : size;
  };
  // memchr for LF, then for CR inside that stretch: both vectorised. The next LF is kept across
  // lines so that a file of CR-only line ends stays one pass.
  qsizetype start = 0;
  qsizetype nextLf = -1;
  while (start < size) {
    if (lines.size() == maxLines) {
      lines = QStringList();
      return false;
    }
    if (nextLf < start)
      nextLf = find(start, size, '\n');
    const qsizetype cr = find(start, nextLf, '\r');
    const qsizetype end = cr < nextLf ? cr : nextLf;
    lines.append(DecodeWindows1252(QByteArrayView(data + start, end - start)));
    start = end + 1;
    if (end == cr && start < size && data[start] == '\n')
      ++start;
  }
  return true;
}

QStringList SplitProfileBytes(QByteArrayView bytes) {
  QStringList lines;
  SplitProfileBytes(bytes, std::numeric_limits<qsizetype>::max(), lines);
  return lines;
}

FileResult JoinProfileLines(const QStringList &lines, const QStringList &moreLines,
                            QByteArray &bytes) {
  qsizetype total = 0;
  for (const QString &line : lines)
    total += line.size() + 2;
  for (const QString &line : moreLines)
    total += line.size() + 2;
  bytes.clear();
  bytes.reserve(total);
  QString error;
  if (!AppendLines(lines, 1, bytes, error) ||
      !AppendLines(moreLines, lines.size() + 1, bytes, error)) {
    bytes.clear();
    return FileResult::Failure(error);
  }
  return FileResult::Success();
}

namespace {

FileReadResult ReadFailure(ReadStatus status, QString error,
                           ReadRefusal refusal = ReadRefusal::None) {
  FileReadResult out;
  out.status = status;
  out.refusal = refusal;
  out.error = std::move(error);
  return out;
}

FileReadResult TooLarge(qint64 maxBytes) {
  return ReadFailure(ReadStatus::Unreadable,
                     QStringLiteral("It is larger than %1 bytes").arg(maxBytes),
                     ReadRefusal::TooLarge);
}

FileReadResult NotRegular() {
  return ReadFailure(ReadStatus::Unreadable, QStringLiteral("It is not a regular file"),
                     ReadRefusal::NotRegular);
}

#ifndef Q_OS_WIN
// Reads what the descriptor holds, up to one byte past `maxBytes` so that a file that grew
// since it was looked at is still caught.
FileReadResult ReadDescriptor(int fd, qint64 expected, qint64 maxBytes) {
  FileReadResult out;
  qint64 capacity = std::min(expected, maxBytes) + 1;
  out.bytes.resize(capacity);
  qint64 total = 0;
  for (;;) {
    if (total == capacity) {
      if (capacity > maxBytes)
        return TooLarge(maxBytes);
      capacity = std::min(capacity * 2, maxBytes + 1);
      out.bytes.resize(capacity);
    }
    const ssize_t got = ::read(fd, out.bytes.data() + total, std::size_t(capacity - total));
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return ReadFailure(ReadStatus::Unreadable, SystemReason(errno));
    if (got == 0)
      break;
    total += got;
  }
  out.bytes.truncate(total);
  return out;
}
#endif

} // namespace

FileReadResult ReadWholeFile(const QString &path, qint64 maxBytes) {
  try {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    if (!info.exists())
      return ReadFailure(ReadStatus::Missing, QStringLiteral("The file does not exist"));
    if (!info.isFile())
      return NotRegular();
    if (info.size() > maxBytes)
      return TooLarge(maxBytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return ReadFailure(ReadStatus::Unreadable, file.errorString());
    FileReadResult out;
    out.bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
      return ReadFailure(ReadStatus::Unreadable, file.errorString());
    if (out.bytes.size() > maxBytes)
      return TooLarge(maxBytes);
    return out;
#else
    const QByteArray native = QFile::encodeName(path);
    // Look before opening: opening a device or a pipe may block or have effects of its own.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
      const int code = errno;
      return ReadFailure(code == ENOENT || code == ENOTDIR ? ReadStatus::Missing
                                                           : ReadStatus::Unreadable,
                         SystemReason(code));
    }
    if (!S_ISREG(st.st_mode))
      return NotRegular();
    if (st.st_size > maxBytes)
      return TooLarge(maxBytes);
    // The name may stand for something else by now: never block on it, and look again at what
    // was actually opened.
    int fd;
    do
      fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      const int code = errno;
      return ReadFailure(code == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable,
                         SystemReason(code));
    }
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0)
      return ReadFailure(ReadStatus::Unreadable, SystemReason(errno));
    if (!S_ISREG(st.st_mode))
      return NotRegular();
    if (st.st_size > maxBytes)
      return TooLarge(maxBytes);
    return ReadDescriptor(fd, st.st_size, maxBytes);
#endif
  } catch (const std::bad_alloc &) {
    return ReadFailure(ReadStatus::Unreadable, SystemReason(ENOMEM));
  }
}

ProfileReadResult ReadProfileFile(const QString &path) {
  ProfileReadResult result;
  FileReadResult read = ReadWholeFile(path, kMaxReadFileBytes);
  result.status = read.status;
  result.refusal = read.refusal;
  result.error = std::move(read.error);
  if (read.status != ReadStatus::Ok)
    return result;
  try {
    if (!SplitProfileBytes(read.bytes, kMaxProfileLines, result.lines)) {
      result.status = ReadStatus::Unreadable;
      result.refusal = ReadRefusal::TooLarge;
      result.error = QStringLiteral("It holds more than %1 lines").arg(kMaxProfileLines);
    }
  } catch (const std::bad_alloc &) {
    result.lines = QStringList();
    result.status = ReadStatus::Unreadable;
    result.error = SystemReason(ENOMEM);
  }
  return result;
}

namespace {

#ifdef Q_OS_WIN
int SyncFile(int fd) {
  return ::_commit(fd) == 0 ? 0 : errno;
}
int FlushAtClose(int) {
  return 0;
}
int SyncDirectoryOf(const QString &) {
  return 0; // NTFS makes the rename durable with the file
}
#else
int SyncFile(int fd) {
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Some file systems (network ones, quotas) report a lost write only at close. QSaveFile closes
// its descriptor without looking at the result, so a duplicate is closed first: the flush made
// at that close reports what the real one would.
int FlushAtClose(int fd) {
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0)
    return errno;
  return ::close(copy) == 0 ? 0 : errno;
}

// The rename is on the disk only once the folder that holds the name is.
int SyncDirectoryOf(const QString &path) {
  const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
  const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  int code = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all; there is nothing more to ask of them.
  if (code == EINVAL)
    code = 0;
  return code;
}
#endif

} // namespace

FileResult WriteWholeFile(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  // Unbuffered, so the write that fails is ours and errno still holds its reason; Qt's own
  // error text for a failed write is often just "Unknown error".
  const auto reason = [&file] {
    const int code = errno;
    return code != 0 ? SystemReason(code) : file.errorString();
  };
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return CannotWrite(path, reason());
  errno = 0;
  if (file.write(bytes) != bytes.size()) {
    const QString why = reason();
    file.cancelWriting();
    return CannotWrite(path, why);
  }
  // QSaveFile::commit() syncs and closes the file without checking either, so a disk that
  // fails there would pass as a good save and replace the old file: check both here, while the
  // old file is still in place. Returning without commit() discards the temporary file.
  if (const int code = SyncFile(file.handle()); code != 0)
    return CannotWrite(path, SystemReason(code));
  if (const int code = FlushAtClose(file.handle()); code != 0)
    return CannotWrite(path, SystemReason(code));
  errno = 0;
  if (!file.commit())
    return CannotWrite(path, reason());
  if (const int code = SyncDirectoryOf(path); code != 0)
    return CannotWrite(path, SystemReason(code));
  return FileResult::Success();
}

FileResult WriteProfileFile(const QString &path, const QStringList &lines,
                            const QStringList &moreLines) {
  QByteArray bytes;
  if (FileResult joined = JoinProfileLines(lines, moreLines, bytes); !joined)
    return CannotWrite(path, joined.error);
  return WriteWholeFile(path, bytes);
}

} // namespace aimwright
