#include "profile/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    if (!EncodeWindows1252(lines[i], bytes, &bad)) {
      const QString code =
          QString::number(lines[i].at(bad).unicode(), 16).toUpper().rightJustified(4, u'0');
      error = QStringLiteral("line %1 holds the character U+%2, which a profile file cannot store")
                  .arg(firstNumber + i)
                  .arg(code);
      return false;
    }
    // A line break inside a line would split it into two lines on the next load.
    if (lines[i].contains(u'\r') || lines[i].contains(u'\n')) {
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
  QStringList lines;
  const char *data = bytes.data();
  const qsizetype size = bytes.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < size; ++i) {
    const char c = data[i];
    if (c != '\r' && c != '\n')
      continue;
    lines.append(DecodeWindows1252(QByteArrayView(data + start, i - start)));
    if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  if (start < size)
    lines.append(DecodeWindows1252(QByteArrayView(data + start, size - start)));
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
