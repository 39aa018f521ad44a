#include "pages/details/goal_text.h"

#include "ui/app_context.h"
#include "ui/profile_text_edit.h"

namespace aimwright {

void TakeTextAbove(AppContext &ctx, ProfileTextEdit *field, const QString &tag,
                   const QString &goal) {
  field->InsertLinesAbove(ctx.Store().TakeGoalRecords(tag, goal));
}

QStringList TextRecords(const ProfileTextEdit *field, const QString &tag, const QString &goal,
                        bool skipEmpty) {
  QStringList records;
  const QString prefix = RecordPrefix(tag, goal);
  for (const QString &line : field->Lines()) {
    if (!skipEmpty || !line.isEmpty())
      records.append(prefix + line);
  }
  return records;
}

void StoreText(AppContext &ctx, ProfileTextEdit *field, const QString &tag, const QString &goal,
               bool skipEmpty) {
  for (const QString &record : TextRecords(field, tag, goal, skipEmpty))
    ctx.Store().AppendLine(record);
  field->clear();
}

AppContext::LineHolder TextLineHolder(AppContext &ctx, ProfileTextEdit *field, const QString &tag,
                                      bool needsGoal, bool skipEmpty) {
  auto pending = [&ctx, field, tag, needsGoal, skipEmpty] {
    const QString goal = ctx.ActiveGoal();
    return needsGoal && goal.isEmpty() ? QStringList() : TextRecords(field, tag, goal, skipEmpty);
  };
  auto writeBack = [&ctx, field, tag, needsGoal, skipEmpty] {
    const QString goal = ctx.ActiveGoal();
    if (!needsGoal || !goal.isEmpty())
      StoreText(ctx, field, tag, goal, skipEmpty);
    field->clear();
  };
  return {pending, writeBack};
}

} // namespace aimwright
