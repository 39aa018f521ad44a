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
#include "ui/choice_box.h"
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
  // Opening the dialog removes nothing: deleted users expire only when a user is deleted, and
  // only under a clock the backups agree with.
  const QDateTime now = ctx_.session.now();
  // The copies shown are the loaded user's; with none loaded only deleted users are offered.
  const QString user = ctx_.ProfileLoaded() ? ctx_.CurrentUser() : QString();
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
  const QString user = ctx_.CurrentUser();
  if (!ctx_.ProfileLoaded())
    return false;
  if (!AskYes(ctx_.dialogs, code, Msg::RestoreCopy,
              {user, BackupTimeText(RestoreTextsFor(code), copy.taken)}))
    return false;
  // Users change on the Goals page; leaving the page shown writes its lines back.
  PageControl1->ShowPage(0);
  const OpenOutcome restored = ctx_.session.RestoreCopy(copy);
  if (restored.status != OpenOutcome::Status::PreviousNotSaved)
    ctx_.ShowSaveOutcome(restored.previous, SaveReason::Command);
  switch (restored.status) {
  case OpenOutcome::Status::Opened:
    return true;
  case OpenOutcome::Status::Unreadable:
    ShowMessage(ctx_.dialogs, code, Msg::FileNotRead,
                {QDir::toNativeSeparators(copy.path), restored.read.error});
    return false;
  default:
    users_->ReportOpenOutcome(user, restored);
    return false;
  }
}

bool TPagesDlg::BringBackUser(const DeletedUser &deleted) {
  const QString &code = ctx_.language.LanguageCode;
  if (users_->UserEntryIndex(deleted.user, Qt::CaseInsensitive) >= 0 ||
      QFileInfo::exists(ProfileSession::PathFor(ctx_.dataDir, deleted.user))) {
    ShowMessage(ctx_.dialogs, code, Msg::DeletedUserExists, {deleted.user});
    return false;
  }
  if (const FileResult back = ctx_.session.BringBack(deleted); !back) {
    ShowFileError(ctx_.dialogs, code, Msg::FileNotSaved, back);
    return false;
  }
  InsertSorted(UserBox, deleted.user);
  PageControl1->ShowPage(0);
  return users_->SwitchToUser(deleted.user);
}

bool TPagesDlg::DeleteBackupsNow(const DeletedUser &deleted) {
  const QString &code = ctx_.language.LanguageCode;
  if (!AskYes(ctx_.dialogs, code, Msg::DeleteBackupsNow, {deleted.user}))
    return false;
  for (const FileResult &removal : ctx_.session.RemoveDeletedBackups(deleted))
    ShowFileError(ctx_.dialogs, code, Msg::FileNotDeleted, removal);
  return true;
}

} // namespace aimwright
