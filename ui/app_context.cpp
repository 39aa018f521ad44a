#include "ui/app_context.h"

#include <QLineEdit>

#include "ui/message_boxes.h"
#include "ui/profile_guard.h"

namespace aimwright {

QString AppContext::ActiveGoal() const {
  return activeGoalField ? activeGoalField->text() : QString();
}

void AppContext::SetActiveGoal(const QString &goal) {
  if (activeGoalField)
    activeGoalField->setText(goal);
}

void AppContext::RegisterLineHolder(WriteBackOrder order, LineHolder holder) {
  holders_[order] = std::move(holder);
}

QStringList AppContext::PendingPageLines() const {
  QStringList lines;
  for (const auto &[order, holder] : holders_) {
    if (holder.pendingLines)
      lines += holder.pendingLines();
  }
  return lines;
}

void AppContext::WriteBackShownPage() {
  for (const auto &[order, holder] : holders_) {
    if (holder.writeBack)
      holder.writeBack();
  }
}

bool AppContext::SaveProfile() {
  if (!ClearedToSave(*this))
    return false;
  const BackupOutcome kept = KeepBackup();
  const FileResult saved = profile.SaveProfile(PendingPageLines());
  if (!saved)
    ShowFileError(dialogs, language.LanguageCode, Msg::FileNotSaved, saved);
  else {
    NoteProfileSaved(*this);
    ReportBackupFailure(kept);
  }
  return saved.ok;
}

BackupOutcome AppContext::KeepBackup(bool always) {
  if (profile.ProfilePath().isEmpty())
    return {};
  // The profile about to be written: the store and what the pages hold.
  const auto newRecordLines = [this] {
    return CountRecordLines(profile.Store().Lines()) + CountRecordLines(PendingPageLines());
  };
  return KeepBackupBeforeSave(profile.ProfilePath(), now(), newRecordLines, always);
}

void AppContext::ReportBackupFailure(const BackupOutcome &kept) {
  // Said once a run, after the save it preceded went through: a failed save has its own box.
  if (kept.failure || backupFailureReported)
    return;
  backupFailureReported = true;
  ShowFileError(dialogs, language.LanguageCode, Msg::BackupNotWritten, kept.failure);
}

} // namespace aimwright
