#pragma once

#include <QDateTime>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

#include "profile/backup_copies.h"
#include "profile/file_result.h"

// The Backups folder's name forms and its walking, shared by the dated copies and the deleted
// users (backup_copies.cpp, deleted_users.cpp) and for them alone.

namespace aimwright::backup_folder {

inline const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss");
inline constexpr qsizetype kStampLength = 19;
inline const QString kProfileSuffix = QStringLiteral(".gol");

QString Native(const QString &path);
// The profile's name without ".gol", when it can name a folder of its own: one plain name,
// nothing that climbs out of the backup folder.
QString StemOf(const QString &profileFileName);
// A time written in kStampFormat, and nothing else.
std::optional<QDateTime> ParseStamp(QStringView text);
// Entries of `dir` that are what they look like: regular files or folders, never a link (a link
// could lead out of the backup folder), never hidden.
QStringList EntriesOf(const QString &dir, QDir::Filters kind);
bool IsLink(const QString &path);
// Makes `dir` (one level below an existing folder) a real folder, never following a link.
FileResult MakeFolder(const QString &dir);
// The backup folder of a profile, made when missing.
FileResult MakeBackupFolder(const QString &dataDir, const QString &folder);
// Copies of one profile in `dir`, newest first.
QList<BackupCopy> CopiesIn(const QString &dir);

} // namespace aimwright::backup_folder
