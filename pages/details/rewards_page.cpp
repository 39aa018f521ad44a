#include "pages/details/rewards_page.h"

#include <QLabel>

#include "pages/details/goal_text.h"
#include "ui/profile_text_edit.h"
#include "ui/text_scale.h"

namespace aimwright {

RewardsPage::RewardsPage(AppContext &ctx, PageHost &host, QWidget *parent)
    : QWidget(parent), ctx_(ctx), host_(host) {
  Label6 =
      new QLabel(QStringLiteral("How will you reward yourself after you reached this goal?"), this);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setGeometry(12, 10, 600, 18);
  RewMemo = new ProfileTextEdit(ctx_, this);
  RewMemo->setObjectName(QStringLiteral("RewMemo"));
  RewMemo->setGeometry(12, 32, 654, 312);
  Label6->setBuddy(RewMemo);
  RewMemo->setAccessibleName(Label6->text());
  connect(RewMemo, &ProfileTextEdit::clicked, this, [this] { RewMemoClick(); });
  // Reached by the keyboard as by a click, the text needs an active goal.
  RewMemo->SetEditGate([this] { return RewMemoClick(); });

  ScaleChildGeometry(this, ctx_.textScale); // larger with a larger desktop font

  text_ = std::make_unique<PageText>(ctx_, RewMemo, Tag::R, /*needsGoal=*/true,
                                     /*skipEmpty=*/false);
}

void RewardsPage::TabSheet3Show() {
  text_->Take(/*above=*/true);
}

void RewardsPage::TabSheet3Hide() {
  const QString goal = ctx_.ActiveGoal();
  const bool changed = text_->Changed();
  text_->Store();
  if (goal.isEmpty())
    return; // the text stays for the next goal
  ctx_.SaveProfile();
  if (changed)
    ctx_.CommandDone(StepAction::EditReward, goal, {}, {}, 2);
}

bool RewardsPage::RewMemoClick() {
  return host_.RequireActiveGoal();
}

void RewardsPage::DescribeActiveGoal(const QString &description) {
  RewMemo->setAccessibleDescription(description);
}

void RewardsPage::EmptyText() {
  RewMemo->clear();
}

} // namespace aimwright
