// File, "Export...": the chosen user's profile to a Markdown, CSV or iCalendar file. Part of
// TPagesDlg.

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/pages_dlg.h"
#include "export/export_formats.h"
#include "i18n/export_texts.h"
#include "session/export_files.h"
#include "ui/message_boxes.h"

namespace aimwright {

void TPagesDlg::Export1Click() {
  // The menu offers the command only with a user chosen; a call from elsewhere does nothing.
  if (!ctx_.ProfileLoaded())
    return;
  const QString &code = ctx_.language.LanguageCode;
  const ExportTexts texts = ExportTextsFor(code);
  const QString user = ctx_.session.User();

  if (exportFolder_.isEmpty()) {
    exportFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (exportFolder_.isEmpty() || !QFileInfo(exportFolder_).isDir())
      exportFolder_ = QDir::homePath();
  }
  const int type = qBound(0, exportType_, int(std::size(kExportFormats)) - 1);
  const QString suggested = QDir(exportFolder_).filePath(
      user + u'.' + ExportFormatName(kExportFormats[type]));
  // The name decides the format: "plan.csv" is a table whichever type the dialog showed.
  const Dialogs::SaveChoice answer =
      ctx_.dialogs.SaveFile(texts.caption.arg(user), suggested, texts.types, type);
  const Dialogs::SaveChoice choice = SaveChoiceForName(answer.path, texts.types, answer.type);
  if (choice.path.isEmpty())
    return;
  exportType_ = qBound(0, choice.type, int(std::size(kExportFormats)) - 1);
  exportFolder_ = QFileInfo(choice.path).absolutePath();

  // What the window holds now: the store and the lines the shown page keeps in its controls,
  // as the reports read them. Nothing in memory or on disk of the profile changes.
  const ExportedProfile profile =
      ReadExportedProfile(user, ctx_.Store().Lines());
  const QByteArray bytes = ExportBytes(kExportFormats[exportType_], profile,
                                       ctx_.session.now().toUTC());
  const ExportWritten written = WriteExportFile(choice.path, bytes, ctx_.dataDir);
  if (written.Ok())
    return;
  FileResult write = written.write;
  if (written.status == ExportWritten::Status::ProgramFile)
    write.reason =
        written.refused == ExportWritten::Kind::ExistingProfile ? texts.profileFile : texts.ownFile;
  ShowFileError(ctx_.dialogs, code, Msg::FileNotSaved, write);
}

} // namespace aimwright
