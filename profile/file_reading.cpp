#include "profile/file_reading.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "profile/line_ends.h"
#include "profile/profile_store.h"
#include "profile/system_errors.h"
#include "profile/windows1252.h"

namespace aimwright {

namespace {

bool AppendLines(const QStringList &lines, qsizetype firstNumber, QByteArray &bytes,
                 QString &error) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const qsizetype lineStart = bytes.size();
    // A line break inside a line would split it into two lines on the next load.
    const bool encoded = EncodeWindows1252(lines[i], bytes);
    if (!encoded || std::memchr(bytes.constData() + lineStart, '\r', std::size_t(bytes.size() - lineStart)) ||
        std::memchr(bytes.constData() + lineStart, '\n', std::size_t(bytes.size() - lineStart))) {
      error = LineNotStorable(lines[i], firstNumber + i);
      return false;
    }
    bytes.append("\r\n", 2);
  }
  return true;
}

} // namespace

bool SplitProfileBytes(QByteArrayView bytes, qsizetype maxLines, QStringList &lines) {
  lines.clear();
  lines.reserve(std::min(bytes.size() / 32 + 1, maxLines)); // a guess from typical line lengths
  const bool whole = ForEachProfileLine(bytes, [&](qsizetype start, qsizetype end) {
    if (lines.size() == maxLines)
      return false;
    lines.append(DecodeWindows1252(bytes.sliced(start, end - start)));
    return true;
  });
  if (!whole)
    lines = QStringList();
  return whole;
}

QStringList SplitProfileBytes(QByteArrayView bytes) {
  QStringList lines;
  SplitProfileBytes(bytes, std::numeric_limits<qsizetype>::max(), lines);
  return lines;
}

FileResult EncodeProfileLines(const QStringList &lines, qsizetype firstNumber,
                              QByteArray &bytes) {
  const qsizetype start = bytes.size();
  QString error;
  if (!AppendLines(lines, firstNumber, bytes, error)) {
    bytes.truncate(start);
    return FileResult::Failure(error);
  }
  return FileResult::Success();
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
  // Allocated to the size: resize() would round a first allocation up to a power of two, which
  // costs a profile up to its own size again for as long as it is loaded.
  out.bytes = QByteArray(capacity, Qt::Uninitialized);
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
    // All the size promised and less than asked: the end. One more read would only say so.
    if (total == expected && total < capacity)
      break;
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
    const qint64 seen = SeenNow();
    if (::fstat(fd, &st) != 0)
      return ReadFailure(ReadStatus::Unreadable, SystemReason(errno));
    if (!S_ISREG(st.st_mode))
      return NotRegular();
    if (st.st_size > maxBytes)
      return TooLarge(maxBytes);
    FileReadResult out = ReadDescriptor(fd, st.st_size, maxBytes);
    if (out.status == ReadStatus::Ok)
      out.opened = StampOfDescriptor(fd, st, seen);
    return out;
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

} // namespace aimwright
