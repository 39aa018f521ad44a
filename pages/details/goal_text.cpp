#include "pages/details/goal_text.h"

#include "ui/app_context.h"
#include "ui/profile_text_edit.h"

#include <utility>

namespace aimwright {

PageText::PageText(AppContext &ctx, ProfileTextEdit *field, QString tag, bool needsGoal,
                   bool skipEmpty)
    : ctx_(ctx), field_(field), tag_(std::move(tag)), needsGoal_(needsGoal),
      skipEmpty_(skipEmpty) {
  // Typed, pasted, dropped or undone: the store has the text as it stands at once.
  following_ = QObject::connect(field_, &ProfileTextEdit::textChanged, field_, [this] { Follow(); });
}

PageText::~PageText() {
  // The field goes after this, and may say its text changed as it goes.
  QObject::disconnect(following_);
}

QStringList PageText::Records() const {
  const QString goal = ctx_.ActiveGoal();
  if (needsGoal_ && goal.isEmpty())
    return {};
  QStringList records;
  const QString prefix = RecordPrefix(tag_, goal);
  for (const QString &line : field_->Lines()) {
    if (!skipEmpty_ || !line.isEmpty())
      records.append(prefix + line);
  }
  return records;
}

void PageText::Follow() {
  ctx_.Store().SetPageLines(ticket_, Records());
}

void PageText::Take(bool above) {
  ProfileStore &store = ctx_.Store();
  const QStringList taken = store.TakeGoalRecords(tag_, ctx_.ActiveGoal());
  ticket_ = store.StartPage(ticket_);
  if (above)
    field_->InsertLinesAbove(taken);
  else
    field_->AppendLines(taken);
  Follow();
}

void PageText::Store() {
  ProfileStore &store = ctx_.Store();
  const bool stored = !needsGoal_ || !ctx_.ActiveGoal().isEmpty();
  Follow();
  store.EndPage(std::exchange(ticket_, 0));
  if (stored)
    field_->clear();
}

bool PageText::Changed() const {
  return field_->ChangedSinceTaken();
}

} // namespace aimwright
