// Backups as the person meets them: a deleted user's profile goes to the backups, and File,
// "Restore from a Backup" brings back an older copy of the chosen user's profile or a deleted
// user. Part of TPagesDlg.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/page_control.h"
#include "app/pages_dlg.h"
#include "app/restore_dlg.h"
#include "i18n/restore_texts.h"
#include "profile/data_directory.h"
#include "profile/profile_file.h"
#include "ui/message_boxes.h"
#include "ui/sorted_combo.h"

namespace aimwright {

RestoreDlg *TPagesDlg::RestoreDialog() const {
  return restoreDlg_;
}

void TPagesDlg::RestoreBackup1Click() {
  if (restoreDlg_) {
    restoreDlg_->raise();
    return;
  }
  const QDateTime now = ctx_.now();
  RemoveExpiredDeletedUsers(ctx_.dataDir, now, NewestBackupStamp(ctx_.dataDir));
  // The copies shown are the loaded user's; with none loaded only deleted users are offered.
  const QString user = ctx_.profile.ProfilePath().isEmpty() ? QString() : ctx_.currentUser;
  auto *dialog = new RestoreDlg(ctx_.language.LanguageCode, ctx_.dataDir, user, now, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  restoreDlg_ = dialog;
  connect(dialog, &RestoreDlg::restoreCopy, this, [this, dialog](const BackupCopy &copy) {
    if (RestoreCopy(copy))
      dialog->accept();
  });
  connect(dialog, &RestoreDlg::bringBackUser, this, [this, dialog](const DeletedUser &deleted) {
    if (BringBackUser(deleted))
      dialog->accept();
  });
  connect(dialog, &RestoreDlg::deleteBackups, this, [this, dialog](const DeletedUser &deleted) {
    if (DeleteBackupsNow(deleted))
      dialog->Reload();
  });
  dialog->open();
}

bool TPagesDlg::RestoreCopy(const BackupCopy &copy) {
  const QString &code = ctx_.language.LanguageCode;
  const QString user = ctx_.currentUser;
  const QString path = ctx_.profile.ProfilePath();
  if (path.isEmpty())
    return false;
  if (!AskYes(ctx_.dialogs, code, Msg::RestoreCopy,
              {user, BackupTimeText(RestoreTextsFor(code), copy.taken)}))
    return false;
  // The copy byte for byte, read before anything changes.
  const FileReadResult chosen = ReadWholeFile(copy.path);
  if (chosen.status != ReadStatus::Ok) {
    ShowMessage(ctx_.dialogs, code, Msg::FileNotRead,
                {QDir::toNativeSeparators(copy.path), chosen.error});
    return false;
  }
  // Users change on the Goals page; leaving the page shown writes its lines back. Then the
  // profile as it is now reaches its file and is kept as a copy of its own: without that copy
  // the restore would lose it, so a copy that cannot be written stops the restore.
  PageControl1->ShowPage(0);
  if (!ctx_.SaveProfile())
    return false;
  if (const BackupOutcome kept = ctx_.KeepBackup(true); !kept.failure) {
    ShowFileError(ctx_.dialogs, code, Msg::FileNotSaved, kept.failure);
    return false;
  }
  if (const FileResult written = WriteWholeFile(path, chosen.bytes); !written) {
    ShowFileError(ctx_.dialogs, code, Msg::FileNotSaved, written);
    return false;
  }
  // Loaded as any switch loads a user; the lines in memory are the ones just saved and kept.
  ctx_.profile.Unload();
  return SwitchToUser(user);
}

bool TPagesDlg::BringBackUser(const DeletedUser &deleted) {
  const QString &code = ctx_.language.LanguageCode;
  if (UserEntryIndex(deleted.user, Qt::CaseInsensitive) >= 0 ||
      QFileInfo::exists(Profile::PathFor(ctx_.dataDir, deleted.user))) {
    ShowMessage(ctx_.dialogs, code, Msg::DeletedUserExists, {deleted.user});
    return false;
  }
  if (const FileResult back = RestoreDeletedUser(ctx_.dataDir, deleted); !back) {
    ShowFileError(ctx_.dialogs, code, Msg::FileNotSaved, back);
    return false;
  }
  InsertSorted(UserBox, deleted.user);
  PageControl1->ShowPage(0);
  return SwitchToUser(deleted.user);
}

bool TPagesDlg::DeleteBackupsNow(const DeletedUser &deleted) {
  const QString &code = ctx_.language.LanguageCode;
  if (!AskYes(ctx_.dialogs, code, Msg::DeleteBackupsNow, {deleted.user}))
    return false;
  for (const FileResult &failure : RemoveDeletedUser(deleted))
    ShowFileError(ctx_.dialogs, code, Msg::FileNotDeleted, failure);
  return true;
}

QList<FileResult> TPagesDlg::PutAsideProfile(const QString &fileName) {
  const QString path = ctx_.dataDir + fileName;
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink())
    return {};
  const QDateTime now = ctx_.now();
  RemoveExpiredDeletedUsers(ctx_.dataDir, now, NewestBackupStamp(ctx_.dataDir));
  const FileResult kept = info.isFile() && !info.isSymLink()
                              ? MoveToDeleted(ctx_.dataDir, fileName, now)
                              : FileResult::FailureAt(QDir::toNativeSeparators(path),
                                                      QStringLiteral("It is not a regular file"));
  if (kept)
    return {};
  // The person asked for the deletion: it goes ahead, and they learn that no copy is kept.
  QFile file(path);
  if (!file.remove())
    return {FileResult::FailureAt(QDir::toNativeSeparators(path), file.errorString(), "delete")};
  const QString why = kept.path.isEmpty() || kept.path == QDir::toNativeSeparators(path)
                          ? kept.reason
                          : kept.path + QStringLiteral(": ") + kept.reason;
  ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::DeletedNotKept,
              {QDir::toNativeSeparators(path), why});
  return {};
}

} // namespace aimwright
