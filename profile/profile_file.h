#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "profile/file_result.h"

namespace aimwright {

// Lines of profile-file bytes: CR LF, LF and CR each end a line; a last line without a line end
// is a line; one final line end adds no empty line.
QStringList SplitProfileBytes(QByteArrayView bytes);

// Bytes of a profile file: every line followed by CR LF. Fails, naming the line and the
// character, when a line holds a character that Windows-1252 cannot store.
FileResult JoinProfileLines(const QStringList &lines, const QStringList &moreLines,
                            QByteArray &bytes);

enum class ReadStatus { Ok, Missing, Unreadable };

struct ProfileReadResult {
  ReadStatus status = ReadStatus::Ok;
  QStringList lines;
  QString error; // the system's reason when not Ok
};

ProfileReadResult ReadProfileFile(const QString &path);

// Writes `lines` then `moreLines` as the whole file, atomically: after a failure the previous
// file is untouched.
FileResult WriteProfileFile(const QString &path, const QStringList &lines,
                            const QStringList &moreLines = {});

// Writes `bytes` as the whole file at `path`, atomically.
FileResult WriteWholeFile(const QString &path, const QByteArray &bytes);

} // namespace aimwright
