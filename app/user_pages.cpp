// What a user change does to the pages around the door's own work: when the door replaces the
// store, the pages let go of what they showed and show the new content. Part of TPagesDlg.

#include <QAction>

#include "app/page_control.h"
#include "app/pages_dlg.h"
#include "pages/critical6/critical6_page.h"
#include "pages/details/rewards_page.h"
#include "pages/details/stories_page.h"
#include "pages/details/visions_page.h"
#include "pages/goals/goals_page.h"
#include "pages/mastermind/mastermind_page.h"
#include "ui/choice_box.h"
#include "ui/sorted_combo.h"

namespace aimwright {

OpenOutcome TPagesDlg::OpenUser(const QString &user) {
  return ctx_.session.Open(user);
}

OpenOutcome TPagesDlg::OpenNewUser(const QString &name) {
  const OpenOutcome opened = ctx_.session.Open(name);
  if (opened.Ok()) {
    // A new user: nothing half-typed of the previous one stays, and the target date starts
    // today.
    Goals()->ClearEntryField();
    ShowTodayInPicker();
  }
  return opened;
}

void TPagesDlg::ReloadProfile() {
  if (!ctx_.session.ReloadPending())
    return;
  // Back to the Goals page, where a user is loaded; the pages' hides save nothing meanwhile.
  PageControl1->ShowPage(0);
  const QString user = ctx_.CurrentUser();
  const OpenOutcome reloaded = ctx_.session.Reload();
  users_->ReportOpenOutcome(user, reloaded);
}

void TPagesDlg::ShowReplacedStore() {
  ReleasePages();
  LoadPages(ctx_.session.User());
}

void TPagesDlg::ReleasePages() {
  // The pages show nothing of what the store held before (the door saved it already).
  EmptyGoalTexts();
  EmptyTaskPages();
  ForgetActiveGoal();
  Goals()->EmptyGoalLists();
}

void TPagesDlg::LoadPages(const QString &user) {
  // A user just created gets its entry, at its sorted place.
  if (users_->UserEntryIndex(user, Qt::CaseSensitive) < 0)
    InsertSorted(UserBox, user);
  Goals()->LoadUserGoals();
  PageControl1->setEnabled(true);
  DeleteUser->setEnabled(true);
  Goals()->SetProfileLoaded(true);
  UserBox->setCurrentIndex(users_->UserEntryIndex(user, Qt::CaseSensitive));
  // A user chosen or created in the box keeps the keyboard there, where a screen reader says
  // who is chosen now (from the goal field it would say the field); Tab goes on to the goal
  // field. A profile loaded by any other road puts the keyboard in the goal field.
  if (!UserBoxText().isEmpty() && focusWidget() != UserBox)
    Goals()->FocusEntryField();
  ctx_.currentUser = user;
}

void TPagesDlg::ForgetActiveGoal() {
  Goals()->ClearSelection();
  Goals()->SetGoalButtonsEnabled(false);
  SetSelectedGoalPrintEnabled(false);
  ctx_.SetActiveGoal(QString());
}

void TPagesDlg::EmptyGoalTexts() {
  // A page not made yet has no text.
  if (auto *visions = PageIfMade<VisionsPage>(kVisionsPage))
    visions->EmptyText();
  if (auto *rewards = PageIfMade<RewardsPage>(kRewardsPage))
    rewards->EmptyText();
  if (auto *stories = PageIfMade<SuccessStoriesPage>(kStoriesPage))
    stories->EmptyText();
}

void TPagesDlg::EmptyTaskPages() {
  // A page not made yet holds nothing of anyone.
  if (auto *critical6 = PageIfMade<Critical6Page>(kCritical6Page))
    critical6->EmptyTaskList();
  if (auto *mastermind = PageIfMade<MastermindPage>(kMastermindPage))
    mastermind->EmptyIdeaEntry();
}

} // namespace aimwright
