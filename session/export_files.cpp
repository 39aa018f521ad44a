#include "session/export_files.h"

#include <QFileInfo>

#include "profile/data_directory.h"
#include "profile/profile.h"
#include "profile/profile_file.h"
#include "profile/settings_file.h"

namespace aimwright {

ProfileForExport ReadProfileForExport(const QString &dataDir, const QString &user) {
  ProfileForExport out;
  out.path = Profile::PathFor(dataDir, user);
  if (user.isEmpty() || !ListProfileFiles(dataDir).contains(user + QStringLiteral(".gol"))) {
    out.status = ProfileForExport::Status::UnknownUser;
    return out;
  }
  ProfileReadResult read = ReadProfileFile(out.path);
  if (read.status != ReadStatus::Ok) {
    out.status = read.status == ReadStatus::Missing ? ProfileForExport::Status::UnknownUser
                                                    : ProfileForExport::Status::Unreadable;
    out.error = read.error;
    return out;
  }
  out.lines = std::move(read.lines);
  return out;
}

namespace {

// The folder a path is in, as the system resolves it (links followed), even when the file
// itself does not exist yet.
QString CanonicalFolderOf(const QString &path) {
  return QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
}

// Inside the data directory (its backups too), the files the program keeps: profiles and
// backup copies ("*.gol"), their locks, copies kept at a changed-on-disk question, the settings.
bool IsProgramFileAt(const QString &folder, const QString &name, const QString &data) {
  if (data.isEmpty() || (folder != data && !folder.startsWith(data + u'/')))
    return false;
  for (const char *suffix : {".gol", ".lock", ".kept"})
    if (name.endsWith(QLatin1String(suffix)))
      return true;
  return name == QLatin1String(kSettingsFileName);
}

bool IsProgramFile(const QString &path, const QString &dataDir) {
  const QString data = QFileInfo(dataDir).canonicalFilePath();
  const QFileInfo info(path);
  if (IsProgramFileAt(CanonicalFolderOf(path), info.fileName(), data))
    return true;
  // The write follows a link: what it stands for counts too.
  const QString resolved = info.canonicalFilePath();
  return !resolved.isEmpty() &&
         IsProgramFileAt(QFileInfo(resolved).absolutePath(), QFileInfo(resolved).fileName(), data);
}

} // namespace

ExportWritten WriteExportFile(const QString &path, const QByteArray &bytes,
                              const QString &dataDir) {
  ExportWritten out;
  if (IsProgramFile(path, dataDir)) {
    out.status = ExportWritten::Status::ProgramFile;
    out.failure = FileResult::FailureAt(path, QStringLiteral("It is one of the program's own files"));
    return out;
  }
  out.failure = WriteWholeFile(path, bytes);
  if (!out.failure)
    out.status = ExportWritten::Status::Failed;
  return out;
}

} // namespace aimwright
