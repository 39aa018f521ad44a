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
  const FileResult saved = profile.SaveProfile(PendingPageLines());
  if (!saved)
    ShowFileError(dialogs, language.LanguageCode, Msg::FileNotSaved, saved);
  else
    NoteProfileSaved(*this);
  return saved.ok;
}

} // namespace aimwright
