#include "session/export_files.h"

#include <QDir>
#include <QFileInfo>

#include "profile/data_directory.h"
#include "profile/file_reading.h"
#include "profile/file_replacement.h"
#include "profile/profile.h"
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

using Kind = ExportWritten::Kind;

// The kind of program file a name is, by the names the program gives its files.
Kind KindOfName(const QString &name) {
  const auto endsWith = [&](const char *suffix) {
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
  };
  if (endsWith(".gol"))
    return Kind::Profile;
  if (endsWith(".lock"))
    return Kind::Lock;
  if (endsWith(".kept"))
    return Kind::KeptCopy;
  if (name.compare(QLatin1String(kSettingsFileName), Qt::CaseInsensitive) == 0)
    return Kind::Settings;
  return Kind::None;
}

// `path` as the system resolves it, links followed (also a link to nothing yet, which a write
// would create), with the folder made canonical; empty when its folder does not exist.
QString Resolved(const QString &path) {
  QFileInfo info(path);
  for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
    info.setFile(info.symLinkTarget());
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  if (folder.isEmpty())
    return QString();
  return folder == u'/' ? folder + info.fileName() : folder + u'/' + info.fileName();
}

bool IsInside(const QString &folder, const QString &root) {
  return !root.isEmpty() && (folder == root || folder.startsWith(root + u'/'));
}

// The data folder `folder` lies in: one of `known`, or the nearest one up that holds a settings
// file. Empty when none.
QString DataFolderOf(const QString &folder, const QStringList &known) {
  for (const QString &root : known)
    if (IsInside(folder, root))
      return root;
  for (QString up = folder; !up.isEmpty();) {
    if (QFileInfo::exists(QDir(up).filePath(QLatin1String(kSettingsFileName))))
      return up;
    if (up == u'/')
      break;
    const qsizetype slash = up.lastIndexOf(u'/');
    up = slash <= 0 ? QStringLiteral("/") : up.first(slash);
  }
  return QString();
}

// Why `file` (resolved) may not be written; Kind::None when it may.
ExportWritten Refusal(const QString &file, const QStringList &known) {
  ExportWritten out;
  const QFileInfo info(file);
  Kind kind = KindOfName(info.fileName());
  if (kind == Kind::None)
    return out;
  const QString folder = info.absolutePath();
  const QString data = DataFolderOf(folder, known);
  if (data.isEmpty()) {
    if (kind != Kind::Profile || !info.exists())
      return out;
    kind = Kind::ExistingProfile;
  } else if (kind == Kind::Profile && IsInside(folder, data + QStringLiteral("/Backups"))) {
    kind = Kind::Backup;
  }
  out.status = ExportWritten::Status::ProgramFile;
  out.refused = kind;
  out.dataFolder = data;
  out.file = file;
  return out;
}

} // namespace

ExportWritten WriteExportFile(const QString &path, const QByteArray &bytes,
                              const QString &dataDir) {
  QStringList known;
  for (const QString &dir : {DefaultDataDirectory(), dataDir})
    if (const QString canonical = QFileInfo(dir).canonicalFilePath(); !canonical.isEmpty())
      known << canonical;
  // The name as given and the file a link there stands for: either one may be the program's.
  const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
  const QString files[] = {folder.isEmpty() ? QString()
                                            : QDir(folder).filePath(QFileInfo(path).fileName()),
                           Resolved(path)};
  for (const QString &file : files) {
    if (file.isEmpty())
      continue;
    ExportWritten refused = Refusal(file, known);
    if (!refused.Ok()) {
      refused.throughLink = &file != &files[0];
      refused.write =
          FileResult::FailureAt(path, QStringLiteral("It is one of the program's own files"));
      return refused;
    }
  }
  ExportWritten out;
  out.write = WriteWholeFile(path, bytes);
  if (!out.write)
    out.status = ExportWritten::Status::Failed;
  return out;
}

} // namespace aimwright
