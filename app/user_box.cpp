// The users: the user box on the top bar (choose, create, switch) and the two Edit menu commands
// that delete profiles.

#include "app/user_box.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "app/window_pages.h"
#include "pages/critical6/critical6_page.h"
#include "pages/goals/goals_page.h"
#include "pages/mastermind/mastermind_page.h"
#include "profile/user_names.h"
#include "ui/app_context.h"
#include "ui/choice_box.h"
#include "ui/message_boxes.h"
#include "ui/sorted_combo.h"

namespace aimwright {

namespace {

// Marks the user box's create entry: it is known by this, whatever its words (with the code "S"
// they are empty).
constexpr int kNewUserEntryRole = Qt::UserRole + 1;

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

bool IsUserPrompt(const QString &text) {
  for (const QString &code : LanguageCodes()) {
    if (text == RuntimeTextsFor(code)->UserPrompt)
      return true;
  }
  return false;
}

} // namespace

UserSwitch::UserSwitch(AppContext &ctx, WindowPages &pages, UserBoxHost &host, ChoiceBox &box,
                       QLabel &startHere, QAction &printAll)
    : ctx_(ctx), pages_(pages), host_(host), box_(box), startHere_(startHere), printAll_(printAll) {
}

// Why a user was not opened, in the user's language. Shows nothing for an opened one.
void UserSwitch::ReportOpenOutcome(const QString &user, const OpenOutcome &outcome) {
  const QString &code = ctx_.language.LanguageCode;
  const QString file = QDir::toNativeSeparators(ProfileSession::PathFor(ctx_.dataDir, user));
  switch (outcome.status) {
  case OpenOutcome::Status::Opened:
    // The previous user's save went through; its backup copy may not have.
    ctx_.ShowSaveOutcome(outcome.previous, SaveReason::Command);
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
    ctx_.ShowSaveOutcome(outcome.previous, SaveReason::Command);
    return;
  case OpenOutcome::Status::NotCreated:
    ShowFileError(ctx_.dialogs, code, Msg::FileNotSaved, outcome.creation);
    return;
  case OpenOutcome::Status::TooLarge:
    ShowMessage(ctx_.dialogs, code, Msg::ProfileTooLarge,
                {file, QString::number(kMaxReadFileMiB), QString::number(kMaxProfileLines)});
    return;
  }
}

void UserSwitch::UserBoxClick() {
  const LanguageTexts &language = ctx_.language;
  // Entries are known by their flag, never by their words: the create entry of the code "S" is
  // empty, and a user may be named like a create entry or a prompt of any language.
  const int index = box_.currentIndex();
  QString chosen = index >= 0 ? box_.itemText(index) : QString();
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
      box_.setCurrentIndex(UserEntryIndex(chosen, Qt::CaseSensitive));
      return;
    }
    SwitchToUser(chosen);
  }
}

void UserSwitch::CreateUser(const QString &name) {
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
    existing = InsertSorted(&box_, name);
  if (existing >= 0) {
    const QString user = box_.itemText(existing);
    if (user == ctx_.CurrentUser() && ctx_.ProfileLoaded())
      box_.setCurrentIndex(existing);
    else
      SwitchToUser(user);
    return;
  }
  // The door saves the previous user and creates the new, empty file before anything in
  // memory changes; either failing leaves everything as it was.
  Opened(name, host_.OpenNewUser(name));
}

bool UserSwitch::SwitchToUser(const QString &user) {
  return Opened(user, host_.OpenUser(user));
}

bool UserSwitch::Opened(const QString &user, const OpenOutcome &outcome) {
  ReportOpenOutcome(user, outcome);
  if (!outcome.Ok())
    ShowCurrentUserInBox();
  return outcome.Ok();
}

void UserSwitch::ShowCurrentUserInBox() {
  const QString user = ctx_.CurrentUser();
  const int index = user.isEmpty() ? -1 : UserEntryIndex(user, Qt::CaseSensitive);
  box_.setCurrentIndex(index);
  KeepKeyboardForUsers();
}

void UserSwitch::KeepKeyboardForUsers() {
  if (!ctx_.ProfileLoaded() && box_.isEnabled())
    box_.setFocus(Qt::OtherFocusReason);
}

int UserSwitch::UserEntryIndex(const QString &user, Qt::CaseSensitivity cs) const {
  for (int i = 0; i < box_.count(); ++i) {
    if (IsNewUserEntry(i))
      continue;
    if (box_.itemText(i).compare(user, cs) == 0)
      return i;
  }
  return -1;
}

void UserSwitch::AddNewUserEntry() {
  const int row = InsertSorted(&box_, ctx_.language.NewUserEntry);
  box_.setItemData(row, true, kNewUserEntryRole);
}

bool UserSwitch::IsNewUserEntry(int index) const {
  return index >= 0 && box_.itemData(index, kNewUserEntryRole).toBool();
}

bool UserSwitch::OwnEntryChosen() const {
  // Entries are known by their flag, not their words.
  const int index = box_.currentIndex();
  return index >= 0 && !IsNewUserEntry(index) && !box_.itemText(index).isEmpty();
}

void UserSwitch::RepairUserBox() {
  const LanguageTexts &language = ctx_.language;
  const int selected = box_.currentIndex();
  const QString shown = box_.ShownText();
  // The create entry is replaced where it stands (the box is not sorted again). It is known by
  // its flag: a user named like a create entry of any language stays that user.
  for (int i = 0; i < box_.count(); ++i) {
    if (IsNewUserEntry(i))
      box_.setItemText(i, language.NewUserEntry);
  }
  // With no entry chosen the box shows its prompt; an empty one (the code "S" never switched)
  // is a prompt too.
  if (selected < 0 && (shown.isEmpty() || IsUserPrompt(shown)))
    box_.SetPrompt(language.UserPrompt);
  box_.setCurrentIndex(selected);
}

void UserSwitch::UserBoxExit() {
  startHere_.setVisible(false);
  startHere_.clear();
  printAll_.setEnabled(true);
}

void UserSwitch::DeleteUserClick() {
  // Only a user's own entry can be deleted (the Edit menu enables the command only then).
  if (!OwnEntryChosen())
    return;
  const QString user = box_.itemText(box_.currentIndex());
  if (!AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::DeleteUser))
    return;
  // The profile as it stands goes to the backups, where it can be brought back for 30 days.
  const DeleteOutcome deleted = ctx_.session.DeleteUser(user);
  switch (deleted.status) {
  case DeleteOutcome::Status::HeldElsewhere:
    ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ProfilesOpenElsewhereKept, {user});
    return;
  case DeleteOutcome::Status::PreviousNotSaved:
    ctx_.ShowSaveOutcome(deleted.previous, SaveReason::Command);
    return;
  case DeleteOutcome::Status::KeptByChoice:
    return;
  case DeleteOutcome::Status::Deleted:
    break; // a copy that could not be kept was asked about already
  }
  box_.removeItem(box_.currentIndex());
  for (int i = box_.findText(user, Qt::MatchExactly | Qt::MatchCaseSensitive); i >= 0;
       i = box_.findText(user, Qt::MatchExactly | Qt::MatchCaseSensitive))
    box_.removeItem(i);
  pages_.Goals()->EmptyGoalLists();
  box_.setCurrentIndex(box_.count() > 0 ? 0 : -1); // shows an entry, loads nothing
  for (const FileResult &removal : deleted.removals)
    ShowFileError(ctx_.dialogs, ctx_.language.LanguageCode, Msg::FileNotDeleted, removal);

  host_.ForgetActiveGoal();
  pages_.Goals()->ClearEntryField();
  pages_.Goals()->SetProfileLoaded(false);
  host_.EmptyGoalTexts();
  host_.EmptyTaskPages();
  host_.ShowPage(WindowPages::kGoalsPage);
  KeepKeyboardForUsers();
}

void UserSwitch::DeleteProfilesClick() {
  if (AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ClearAllProfiles)) {
    // Every profile as it stands goes to the backups, where it can be brought back for 30 days.
    const ClearOutcome cleared = ctx_.session.ClearAll();
    if (cleared.cancelled) {
      ctx_.ShowSaveOutcome(cleared.previous, SaveReason::Command);
      ShowCurrentUserInBox();
      return;
    }
    box_.clear();
    AddNewUserEntry();
    // Profiles another copy has open, or that the person kept, stay listed.
    for (const QString &user : cleared.inUse + cleared.keptByChoice)
      InsertSorted(&box_, user);
    host_.ForgetActiveGoal();
    pages_.Goals()->EmptyGoalLists();
    pages_.Goals()->SetProfileLoaded(false);
    host_.EmptyGoalTexts();
    host_.ShowTodayInPicker();
    // These two leave their pages unlike new ones for the rest of the run.
    pages_.Critical6()->DisableAfterClearAll();
    pages_.Mastermind()->ClearAll();
    for (const FileResult &removal : cleared.removals)
      ShowFileError(ctx_.dialogs, ctx_.language.LanguageCode, Msg::FileNotDeleted, removal);
    if (!cleared.inUse.isEmpty()) {
      QStringList inUse = cleared.inUse;
      inUse.sort(Qt::CaseInsensitive);
      ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ProfilesOpenElsewhereKept,
                  {inUse.join(QStringLiteral(", "))});
    }
  }
  box_.setCurrentIndex(-1);
  box_.setEnabled(true);
  KeepKeyboardForUsers();
}

} // namespace aimwright
