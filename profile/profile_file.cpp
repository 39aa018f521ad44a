#include "profile/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "profile/windows1252.h"

namespace aimwright {

namespace {

QString CannotWrite(const QString &path, const QString &reason) {
  return QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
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

QStringList SplitProfileBytes(QByteArrayView bytes) {
  const char *data = bytes.data();
  const qsizetype size = bytes.size();
  QStringList lines;
  lines.reserve(size / 32 + 1); // a guess from typical line lengths; the list grows past it
  const auto find = [data, size](qsizetype from, qsizetype to, char c) {
    const void *hit = std::memchr(data + from, c, std::size_t(to - from));
    return hit ? static_cast<const char *>(hit) - data : size;
  };
  // memchr for LF, then for CR inside that stretch: both vectorised. The next LF is kept across
  // lines so that a file of CR-only line ends stays one pass.
  qsizetype start = 0;
  qsizetype nextLf = -1;
  while (start < size) {
    if (nextLf < start)
      nextLf = find(start, size, '\n');
    const qsizetype cr = find(start, nextLf, '\r');
    const qsizetype end = cr < nextLf ? cr : nextLf;
    lines.append(DecodeWindows1252(QByteArrayView(data + start, end - start)));
    start = end + 1;
    if (end == cr && start < size && data[start] == '\n')
      ++start;
  }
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

ProfileReadResult ReadProfileFile(const QString &path) {
  ProfileReadResult result;
  QFile file(path);
  if (!file.exists()) {
    result.status = ReadStatus::Missing;
    result.error = QStringLiteral("The file does not exist");
    return result;
  }
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    result.status = ReadStatus::Unreadable;
    result.error =
        QFileInfo(path).isDir() ? QStringLiteral("It is a directory") : file.errorString();
    return result;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.status = ReadStatus::Unreadable;
    result.error = file.errorString();
    return result;
  }
  result.lines = SplitProfileBytes(bytes);
  return result;
}

FileResult WriteWholeFile(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  // Unbuffered, so the write that fails is ours and errno still holds its reason; Qt's own
  // error text for a failed write is often just "Unknown error".
  const auto reason = [&file] {
    const int code = errno;
    return code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString();
  };
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return FileResult::Failure(CannotWrite(path, reason()));
  errno = 0;
  if (file.write(bytes) != bytes.size()) {
    const QString why = reason();
    file.cancelWriting();
    return FileResult::Failure(CannotWrite(path, why));
  }
  errno = 0;
  if (!file.commit())
    return FileResult::Failure(CannotWrite(path, reason()));
  return FileResult::Success();
}

FileResult WriteProfileFile(const QString &path, const QStringList &lines,
                            const QStringList &moreLines) {
  QByteArray bytes;
  if (FileResult joined = JoinProfileLines(lines, moreLines, bytes); !joined)
    return FileResult::Failure(CannotWrite(path, joined.error));
  return WriteWholeFile(path, bytes);
}

} // namespace aimwright
