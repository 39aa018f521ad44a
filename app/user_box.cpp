// The users: the user box on the top bar (choose, create, switch) and the two Edit menu commands
// that delete profiles. Part of TPagesDlg.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabBar>

#include "app/page_control.h"
#include "app/pages_dlg.h"
#include "pages/critical6/critical6_page.h"
#include "pages/details/rewards_page.h"
#include "pages/details/stories_page.h"
#include "pages/details/visions_page.h"
#include "pages/goals/goals_page.h"
#include "pages/mastermind/mastermind_page.h"
#include "profile/user_names.h"
#include "ui/choice_box.h"
#include "ui/message_boxes.h"
#include "ui/sorted_combo.h"

namespace aimwright {

namespace {

// The user box's own entries, in every language: a user of that name could never be chosen.
bool IsReservedUserName(const QString &name) {
  for (const QString &code : LanguageCodes()) {
    const std::optional<RuntimeTexts> texts = RuntimeTextsFor(code);
    if (texts && (name.compare(texts->NewUserEntry, Qt::CaseInsensitive) == 0 ||
                  name.compare(texts->UserPrompt, Qt::CaseInsensitive) == 0))
      return true;
  }
  return false;
}

} // namespace

// Why a user was not opened, in the user's language. Shows nothing for an opened one.
void TPagesDlg::ReportOpenOutcome(const QString &user, const OpenOutcome &outcome) {
  const QString &code = ctx_.language.LanguageCode;
  const QString file = QDir::toNativeSeparators(ProfileSession::PathFor(ctx_.dataDir, user));
  switch (outcome.status) {
  case OpenOutcome::Status::Opened:
    // The previous user's save went through; its backup copy may not have.
    ctx_.ShowSaveOutcome(outcome.previous, SaveReason::Moment);
    return;
  case OpenOutcome::Status::HeldElsewhere:
    ShowMessage(ctx_.dialogs, code, Msg::ProfileOpenElsewhere,
                {user, outcome.holder.isEmpty() ? QStringLiteral("?") : outcome.holder,
                 QDir::toNativeSeparators(outcome.lockPath)});
    return;
  case OpenOutcome::Status::Unreadable:
    switch (outcome.read.refusal) {
    case ReadRefusal::TooLarge:
      ShowMessage(ctx_.dialogs, code, Msg::ProfileTooLarge,
                  {file, QString::number(kMaxReadFileMiB), QString::number(kMaxProfileLines)});
      return;
    case ReadRefusal::NotRegular:
      ShowMessage(ctx_.dialogs, code, Msg::ProfileNotAFile, {file});
      return;
    case ReadRefusal::None:
      ShowMessage(ctx_.dialogs, code, Msg::FileNotRead, {file, outcome.read.error});
      return;
    }
    return;
  case OpenOutcome::Status::PreviousNotSaved:
    ctx_.ShowSaveOutcome(outcome.previous, SaveReason::Moment);
    return;
  case OpenOutcome::Status::NotCreated:
    ShowFileError(ctx_.dialogs, code, Msg::FileNotSaved, outcome.failure);
    return;
  case OpenOutcome::Status::TooLarge:
    ShowMessage(ctx_.dialogs, code, Msg::ProfileTooLarge,
                {file, QString::number(kMaxReadFileMiB), QString::number(kMaxProfileLines)});
    return;
  }
}

void TPagesDlg::UserBoxClick() {
  const LanguageTexts &language = ctx_.language;
  // Entries are known by their flag, never by their words: the create entry of the code "S" is
  // empty, and a user may be named like a create entry or a prompt of any language.
  const int index = UserBox->currentIndex();
  QString chosen = index >= 0 ? UserBox->itemText(index) : QString();
  if (IsNewUserEntry(index)) {
    const QString name = AskInput(ctx_.dialogs, language.LanguageCode, Msg::NewUserName, QString());
    if (name.isEmpty())
      ShowCurrentUserInBox(); // cancelled: nothing is created
    else
      CreateUser(name);
    return;
  }
  if (chosen.isEmpty())
    chosen = ctx_.CurrentUser();
  if (!chosen.isEmpty()) {
    if (chosen == ctx_.CurrentUser() && ctx_.ProfileLoaded()) {
      // The loaded user again: nothing is reloaded.
      UserBox->setCurrentIndex(UserEntryIndex(chosen, Qt::CaseSensitive));
      return;
    }
    SwitchToUser(chosen);
  }
}

void TPagesDlg::CreateUser(const QString &name) {
  const QString &code = ctx_.language.LanguageCode;
  // The name becomes a file name in the data directory: refuse what would leave it, hide the
  // file or clash with the box's own entries.
  if (!IsSafeUserName(name)) {
    ShowMessage(ctx_.dialogs, code, Msg::UserNameNotAllowed);
    ShowCurrentUserInBox();
    return;
  }
  if (IsReservedUserName(name)) {
    ShowMessage(ctx_.dialogs, code, Msg::UserNameReserved);
    ShowCurrentUserInBox();
    return;
  }
  // A user of that name already exists (in any letter case), or its file appeared since the
  // list was made: open that profile rather than empty it.
  int existing = UserEntryIndex(name, Qt::CaseInsensitive);
  if (existing < 0 && QFileInfo::exists(ProfileSession::PathFor(ctx_.dataDir, name)))
    existing = InsertSorted(UserBox, name);
  if (existing >= 0) {
    const QString user = UserBox->itemText(existing);
    if (user == ctx_.CurrentUser() && ctx_.ProfileLoaded())
      UserBox->setCurrentIndex(existing);
    else
      SwitchToUser(user);
    return;
  }
  // The door saves the previous user and creates the new, empty file before anything in
  // memory changes; either failing leaves everything as it was.
  const OpenOutcome opened = ctx_.session.Open(name);
  ReportOpenOutcome(name, opened);
  if (!opened.Ok()) {
    ShowCurrentUserInBox();
    return;
  }
  // A new user: nothing half-typed of the previous one stays, and the target date starts today.
  Goals()->ClearEntryField();
  ShowTodayInPicker();
}

bool TPagesDlg::SwitchToUser(const QString &user) {
  const OpenOutcome opened = ctx_.session.Open(user);
  ReportOpenOutcome(user, opened);
  if (!opened.Ok())
    ShowCurrentUserInBox();
  return opened.Ok();
}

void TPagesDlg::ReloadProfile() {
  if (!ctx_.session.ReloadPending())
    return;
  // Back to the Goals page, where a user is loaded; the pages' hides save nothing meanwhile.
  PageControl1->ShowPage(0);
  const QString user = ctx_.CurrentUser();
  const OpenOutcome reloaded = ctx_.session.Reload();
  ReportOpenOutcome(user, reloaded);
}

void TPagesDlg::ShowReplacedStore() {
  ReleasePages();
  LoadPages(ctx_.session.User());
}

void TPagesDlg::ReleasePages() {
  // The pages show nothing of what the store held before (the door saved it already).
  EmptyGoalTexts();
  // A page not made yet holds nothing of anyone.
  if (auto *critical6 = IfMade<Critical6Page>(kCritical6Page))
    critical6->EmptyTaskList();
  if (auto *mastermind = IfMade<MastermindPage>(kMastermindPage))
    mastermind->EmptyIdeaEntry();
  ForgetActiveGoal();
  Goals()->EmptyGoalLists();
}

void TPagesDlg::LoadPages(const QString &user) {
  // A user just created gets its entry, at its sorted place.
  if (UserEntryIndex(user, Qt::CaseSensitive) < 0)
    InsertSorted(UserBox, user);
  Goals()->LoadUserGoals();
  PageControl1->setEnabled(true);
  DeleteUser->setEnabled(true);
  Goals()->SetProfileLoaded(true);
  UserBox->setCurrentIndex(UserEntryIndex(user, Qt::CaseSensitive));
  // A user chosen or created in the box keeps the keyboard there, where a screen reader says
  // who is chosen now (from the goal field it would say the field); Tab goes on to the goal
  // field. A profile loaded by any other road puts the keyboard in the goal field.
  if (!UserBoxText().isEmpty() && focusWidget() != UserBox)
    Goals()->FocusEntryField();
  ctx_.currentUser = user;
}

void TPagesDlg::ShowCurrentUserInBox() {
  const QString user = ctx_.CurrentUser();
  const int index = user.isEmpty() ? -1 : UserEntryIndex(user, Qt::CaseSensitive);
  UserBox->setCurrentIndex(index);
  KeepKeyboardForUsers();
}

void TPagesDlg::KeepKeyboardForUsers() {
  if (!ctx_.ProfileLoaded() && UserBox->isEnabled())
    UserBox->setFocus(Qt::OtherFocusReason);
}

int TPagesDlg::UserEntryIndex(const QString &user, Qt::CaseSensitivity cs) const {
  for (int i = 0; i < UserBox->count(); ++i) {
    if (IsNewUserEntry(i))
      continue;
    if (UserBox->itemText(i).compare(user, cs) == 0)
      return i;
  }
  return -1;
}

void TPagesDlg::ForgetActiveGoal() {
  Goals()->ClearSelection();
  Goals()->SetGoalButtonsEnabled(false);
  SetSelectedGoalPrintEnabled(false);
  ctx_.SetActiveGoal(QString());
}

void TPagesDlg::EmptyGoalTexts() {
  // A page not made yet has no text.
  if (auto *visions = IfMade<VisionsPage>(kVisionsPage))
    visions->EmptyText();
  if (auto *rewards = IfMade<RewardsPage>(kRewardsPage))
    rewards->EmptyText();
  if (auto *stories = IfMade<SuccessStoriesPage>(kStoriesPage))
    stories->EmptyText();
}

void TPagesDlg::UserBoxExit() {
  StartHereLbl->setVisible(false);
  StartHereLbl->clear();
  PrintGoalsCriticalTasks1->setEnabled(true);
}

void TPagesDlg::DeleteUserClick() {
  // Only a user's own entry can be deleted (the Edit menu enables the command only then).
  const int index = UserBox->currentIndex();
  if (index < 0 || IsNewUserEntry(index) || UserBox->itemText(index).isEmpty())
    return;
  const QString user = UserBox->itemText(index);
  if (!AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::DeleteUser))
    return;
  // The profile as it stands goes to the backups, where it can be brought back for 30 days.
  const DeleteOutcome deleted = ctx_.session.DeleteUser(user);
  switch (deleted.status) {
  case DeleteOutcome::Status::HeldElsewhere:
    ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ProfilesOpenElsewhereKept, {user});
    return;
  case DeleteOutcome::Status::PreviousNotSaved:
    ctx_.ShowSaveOutcome(deleted.previous, SaveReason::Moment);
    return;
  case DeleteOutcome::Status::KeptByChoice:
    return;
  case DeleteOutcome::Status::Deleted:
    break; // a copy that could not be kept was asked about already
  }
  UserBox->removeItem(UserBox->currentIndex());
  for (int i = UserBox->findText(user, Qt::MatchExactly | Qt::MatchCaseSensitive); i >= 0;
       i = UserBox->findText(user, Qt::MatchExactly | Qt::MatchCaseSensitive))
    UserBox->removeItem(i);
  Goals()->EmptyGoalLists();
  UserBox->setCurrentIndex(UserBox->count() > 0 ? 0 : -1); // shows an entry, loads nothing
  for (const FileResult &failure : deleted.failures)
    ShowFileError(ctx_.dialogs, ctx_.language.LanguageCode, Msg::FileNotDeleted, failure);

  ForgetActiveGoal();
  Goals()->ClearEntryField();
  Goals()->SetProfileLoaded(false);
  EmptyGoalTexts();
  if (auto *critical6 = IfMade<Critical6Page>(kCritical6Page))
    critical6->EmptyTaskList();
  if (auto *mastermind = IfMade<MastermindPage>(kMastermindPage))
    mastermind->EmptyIdeaEntry();
  PageControl1->ShowPage(0);
  KeepKeyboardForUsers();
}

void TPagesDlg::DeleteProfilesClick() {
  if (AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ClearAllProfiles)) {
    // Every profile as it stands goes to the backups, where it can be brought back for 30 days.
    const ClearOutcome cleared = ctx_.session.ClearAll();
    if (cleared.cancelled) {
      ctx_.ShowSaveOutcome(cleared.previous, SaveReason::Moment);
      ShowCurrentUserInBox();
      return;
    }
    UserBox->clear();
    AddNewUserEntry();
    // Profiles another copy has open, or that the person kept, stay listed.
    for (const QString &user : cleared.inUse + cleared.keptByChoice)
      InsertSorted(UserBox, user);
    ForgetActiveGoal();
    Goals()->EmptyGoalLists();
    Goals()->SetProfileLoaded(false);
    EmptyGoalTexts();
    ShowTodayInPicker();
    // These two leave their pages unlike new ones for the rest of the run.
    Critical6()->DisableAfterClearAll();
    Mastermind()->ClearAll();
    for (const FileResult &failure : cleared.failures)
      ShowFileError(ctx_.dialogs, ctx_.language.LanguageCode, Msg::FileNotDeleted, failure);
    if (!cleared.inUse.isEmpty()) {
      QStringList inUse = cleared.inUse;
      inUse.sort(Qt::CaseInsensitive);
      ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ProfilesOpenElsewhereKept,
                  {inUse.join(QStringLiteral(", "))});
    }
  }
  UserBox->setCurrentIndex(-1);
  UserBox->setEnabled(true);
  KeepKeyboardForUsers();
}

// --- What pages may ask of the window ---------------------------------------------------------

void TPagesDlg::ShowPage(int index) {
  PageControl1->ShowPage(index);
}

void TPagesDlg::SetUserBoxEnabled(bool enabled) {
  // A disabled box hands the keyboard to the next control, which would be a field of the new
  // page, and a field that needs an active goal would send the person back: the keyboard goes
  // to the tabs instead, as for any page change.
  if (!enabled && UserBox->hasFocus())
    PageControl1->TabBar()->setFocus(Qt::OtherFocusReason);
  UserBox->setEnabled(enabled);
}

void TPagesDlg::SetSelectedGoalPrintEnabled(bool enabled) {
  PrintSelectedGoalandCriticalTasks1->setEnabled(enabled);
}

bool TPagesDlg::eventFilter(QObject *watched, QEvent *e) {
  if (watched == Language1 && e->type() == QEvent::KeyPress)
    return LanguageMenuKey(static_cast<QKeyEvent *>(e));
  if (watched != UserBox)
    return QMainWindow::eventFilter(watched, e);
  // Opening the box's own list moves the focus into it, and a box or another window takes it
  // for a while; none of that is leaving the box. (Its keys are the box's own: ChoiceBox.)
  if (e->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent *>(e)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
      UserBoxExit();
  }
  return QMainWindow::eventFilter(watched, e);
}

} // namespace aimwright
