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

#include "app/page_control.h"
#include "app/pages_dlg.h"
#include "pages/critical6/critical6_page.h"
#include "pages/details/rewards_page.h"
#include "pages/details/visions_page.h"
#include "pages/goals/goals_page.h"
#include "pages/mastermind/mastermind_page.h"
#include "profile/data_directory.h"
#include "profile/disk_state.h"
#include "profile/profile_file.h"
#include "profile/user_names.h"
#include "ui/message_boxes.h"
#include "ui/profile_guard.h"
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

// Why a profile was not opened, in the user's language where the program refused it itself.
void ReportUnreadProfile(Dialogs &dialogs, const QString &code, const QString &path,
                         const ProfileReadResult &read) {
  const QString file = QDir::toNativeSeparators(path);
  switch (read.refusal) {
  case ReadRefusal::TooLarge:
    ShowMessage(dialogs, code, Msg::ProfileTooLarge,
                {file, QString::number(kMaxReadFileMiB), QString::number(kMaxProfileLines)});
    return;
  case ReadRefusal::NotRegular:
    ShowMessage(dialogs, code, Msg::ProfileNotAFile, {file});
    return;
  case ReadRefusal::None:
    ShowMessage(dialogs, code, Msg::FileNotRead, {file, read.error});
    return;
  }
}

// True when another copy has the profile at `path` open. Otherwise `lock` holds it (unless it
// is this window's own, which its own lock covers) until it goes out of scope.
bool HeldElsewhere(AppContext &ctx, ProfileLock &lock, const QString &path) {
  return !ctx.profileLock.Holds(path) &&
         lock.Lock(path).outcome == ProfileLock::Outcome::HeldElsewhere;
}

// No profile is loaded any more: another copy may open it, and nothing is compared with it.
void LetGoOfProfile(AppContext &ctx) {
  ctx.profileLock.Unlock();
  ctx.profileOnDisk = {};
}

} // namespace

void TPagesDlg::UserBoxClick() {
  const LanguageTexts &language = ctx_.language;
  QString chosen = UserBoxText();
  // The create entry is known by being picked, not by its words: with the code "S" its text is
  // empty, and it must still open the new-user box.
  const bool newUserPicked =
      UserBox->currentIndex() >= 0 &&
      (IsNewUserEntry(UserBox->currentIndex()) || UserBox->currentText() == language.NewUserEntry);
  if (newUserPicked) {
    const QString name = AskInput(ctx_.dialogs, language.LanguageCode, Msg::NewUserName, QString());
    if (name.isEmpty())
      ShowCurrentUserInBox(); // cancelled: nothing is created
    else
      CreateUser(name);
    return;
  }
  if (chosen.isEmpty())
    chosen = ctx_.currentUser;
  if (!chosen.isEmpty() && chosen != language.NewUserEntry && chosen != language.UserPrompt) {
    if (chosen == ctx_.currentUser && !ctx_.profile.ProfilePath().isEmpty()) {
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
  const QString path = Profile::PathFor(ctx_.dataDir, name);
  int existing = UserEntryIndex(name, Qt::CaseInsensitive);
  if (existing < 0 && QFileInfo::exists(path))
    existing = InsertSorted(UserBox, name);
  if (existing >= 0) {
    const QString user = UserBox->itemText(existing);
    if (user == ctx_.currentUser && !ctx_.profile.ProfilePath().isEmpty())
      UserBox->setCurrentIndex(existing);
    else
      SwitchToUser(user);
    return;
  }

  // The previous user's profile is safe on disk and the new file exists before anything in
  // memory changes; either failing leaves everything as it was.
  ProfileLock lock;
  if (!TakeProfileLock(ctx_, lock, name, path) || !SavePreviousUser()) {
    ShowCurrentUserInBox();
    return;
  }
  if (const FileResult created = WriteProfileFile(path, {}); !created) {
    ShowFileError(ctx_.dialogs, ctx_.language.LanguageCode, Msg::FileNotSaved, created);
    ShowCurrentUserInBox();
    return;
  }
  UserBox->setCurrentIndex(InsertSorted(UserBox, name));
  goals_->ClearEntryField();
  visions_->SetDateToday();
  LoadUser(name, path, {}, DiskStateOf(path, {}));
  ctx_.profileLock = std::move(lock);
}

bool TPagesDlg::SwitchToUser(const QString &user) {
  const QString path = Profile::PathFor(ctx_.dataDir, user);
  // Nothing is read or written while another copy has the profile open. This window's own
  // lock (the same user loaded again, as after a restore) is kept as it is.
  ProfileLock lock;
  const bool ownLock = ctx_.profileLock.Holds(path);
  if (!ownLock && !TakeProfileLock(ctx_, lock, user, path)) {
    ShowCurrentUserInBox();
    return false;
  }
  // Read first: a file that exists but cannot be read is reported and never overwritten.
  ProfileSnapshot snapshot = ReadProfileSnapshot(path);
  ProfileReadResult &read = snapshot.read;
  if (read.status == ReadStatus::Unreadable) {
    ReportUnreadProfile(ctx_.dialogs, ctx_.language.LanguageCode, path, read);
    ShowCurrentUserInBox();
    return false;
  }
  if (!SavePreviousUser()) {
    ShowCurrentUserInBox();
    return false;
  }
  if (read.status == ReadStatus::Missing) {
    if (const FileResult created = WriteProfileFile(path, {}); !created) {
      ShowFileError(ctx_.dialogs, ctx_.language.LanguageCode, Msg::FileNotSaved, created);
      ShowCurrentUserInBox();
      return false;
    }
    snapshot.state = DiskStateOf(path, {});
  }

  LoadUser(user, path, std::move(read.lines), snapshot.state);
  if (!ownLock)
    ctx_.profileLock = std::move(lock);
  return true;
}

void TPagesDlg::ReloadProfile() {
  const QString path = ctx_.profile.ProfilePath();
  if (!ctx_.reloadPending || path.isEmpty()) {
    ctx_.reloadPending = false;
    return;
  }
  // Back to the Goals page, where a user is loaded; the pages' hides save nothing meanwhile.
  PageControl1->ShowPage(0);
  ProfileSnapshot snapshot = ReadProfileSnapshot(path);
  ctx_.reloadPending = false;
  if (snapshot.read.status != ReadStatus::Ok) {
    // Nothing is dropped: what is in memory stays, and the next save asks again.
    ReportUnreadProfile(ctx_.dialogs, ctx_.language.LanguageCode, path, snapshot.read);
    return;
  }
  LoadUser(ctx_.currentUser, path, std::move(snapshot.read.lines), snapshot.state);
}

void TPagesDlg::LoadUser(const QString &user, const QString &path, QStringList lines,
                         const DiskState &onDisk) {
  // The previous user's lines leave the pages (they are saved already), the new user's come in.
  ctx_.WriteBackShownPage();
  EmptyGoalTexts();
  critical6_->EmptyTaskList();
  ForgetActiveGoal();
  goals_->EmptyGoalLists();
  ctx_.profile.SetProfilePath(path);
  ctx_.Store().ReplaceAll(std::move(lines));
  ctx_.profileOnDisk = onDisk;
  // The profile is read: copies left by saves cut short are of no further use. Housekeeping
  // only, so a copy that cannot be removed now is tried again at the next load.
  RemoveSaveLeftovers(ctx_.dataDir, QFileInfo(path).fileName());
  goals_->LoadUserGoals();
  PageControl1->setEnabled(true);
  DeleteUser->setEnabled(true);
  goals_->SetProfileLoaded(true);
  UserBox->setCurrentIndex(UserEntryIndex(user, Qt::CaseSensitive));
  if (!UserBoxText().isEmpty())
    goals_->FocusEntryField();
  ctx_.currentUser = user;
}

bool TPagesDlg::SavePreviousUser() {
  // The save writes the store and what the pages hold, so nothing needs moving first.
  return ctx_.profile.ProfilePath().isEmpty() || ctx_.SaveProfile();
}

void TPagesDlg::ShowCurrentUserInBox() {
  const int index =
      ctx_.currentUser.isEmpty() ? -1 : UserEntryIndex(ctx_.currentUser, Qt::CaseSensitive);
  UserBox->setCurrentIndex(index);
}

int TPagesDlg::UserEntryIndex(const QString &user, Qt::CaseSensitivity cs) const {
  for (int i = 0; i < UserBox->count(); ++i) {
    const QString entry = UserBox->itemText(i);
    if (IsNewUserEntry(i) || entry == ctx_.language.NewUserEntry)
      continue;
    if (entry.compare(user, cs) == 0)
      return i;
  }
  return -1;
}

void TPagesDlg::ForgetActiveGoal() {
  goals_->ClearSelection();
  goals_->SetGoalButtonsEnabled(false);
  SetSelectedGoalPrintEnabled(false);
  ctx_.SetActiveGoal(QString());
}

void TPagesDlg::EmptyGoalTexts() {
  visions_->EmptyText();
  rewards_->EmptyText();
}

void TPagesDlg::UserBoxExit() {
  StartHereLbl->setVisible(false);
  StartHereLbl->clear();
  PrintGoalsCriticalTasks1->setEnabled(true);
}

void TPagesDlg::DeleteUserClick() {
  const QString user = UserBoxText();
  // Only a user's own entry can be deleted (the Edit menu enables the command only then).
  if (UserBox->currentIndex() < 0 || user.isEmpty() || user == ctx_.language.NewUserEntry ||
      user == ctx_.language.UserPrompt)
    return;
  if (!AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::DeleteUser))
    return;
  const QString path = Profile::PathFor(ctx_.dataDir, user);
  // A profile another copy has open is left to it; the lock taken here keeps others off while
  // the file goes.
  ProfileLock deleting;
  if (HeldElsewhere(ctx_, deleting, path)) {
    ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ProfilesOpenElsewhereKept, {user});
    return;
  }

  UserBox->removeItem(UserBox->currentIndex());
  for (int i = UserBox->findText(user, Qt::MatchExactly | Qt::MatchCaseSensitive); i >= 0;
       i = UserBox->findText(user, Qt::MatchExactly | Qt::MatchCaseSensitive))
    UserBox->removeItem(i);
  goals_->EmptyGoalLists();
  UserBox->setCurrentIndex(UserBox->count() > 0 ? 0 : -1); // shows an entry, loads nothing

  // No profile is loaded from here on, so no later save can bring the deleted file back.
  ctx_.profile.Unload();
  // The profile goes to the backups, where it can be brought back for 30 days.
  QList<FileResult> failures = PutAsideProfile(QFileInfo(path).fileName());
  // Copies of the profile that saves cut short left behind go with it.
  failures << RemoveSaveLeftovers(ctx_.dataDir, QFileInfo(path).fileName());
  LetGoOfProfile(ctx_);
  for (const FileResult &failure : failures)
    ShowFileError(ctx_.dialogs, ctx_.language.LanguageCode, Msg::FileNotDeleted, failure);

  ForgetActiveGoal();
  goals_->ClearEntryField();
  goals_->SetProfileLoaded(false);
  EmptyGoalTexts();
  critical6_->EmptyTaskList();
  PageControl1->ShowPage(0);
}

void TPagesDlg::DeleteProfilesClick() {
  if (AskYes(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ClearAllProfiles)) {
    UserBox->clear();
    AddNewUserEntry();
    QList<FileResult> failures;
    QStringList inUse; // profiles another copy has open stay, and stay listed
    for (const QString &name : ListProfileFiles(ctx_.dataDir)) {
      ProfileLock deleting;
      if (HeldElsewhere(ctx_, deleting, ctx_.dataDir + name)) {
        inUse << UserNameOfProfileFile(name);
        InsertSorted(UserBox, inUse.constLast());
        continue;
      }
      // To the backups, where it can be brought back for 30 days.
      failures << PutAsideProfile(name);
    }
    failures << RemoveAllProfileLeftovers(ctx_.dataDir);
    ForgetActiveGoal();
    goals_->EmptyGoalLists();
    ctx_.profile.Unload();
    LetGoOfProfile(ctx_);
    goals_->SetProfileLoaded(false);
    EmptyGoalTexts();
    visions_->SetDateToday();
    critical6_->DisableAfterClearAll();
    mastermind_->ClearAll();
    for (const FileResult &failure : failures)
      ShowFileError(ctx_.dialogs, ctx_.language.LanguageCode, Msg::FileNotDeleted, failure);
    if (!inUse.isEmpty()) {
      inUse.sort(Qt::CaseInsensitive);
      ShowMessage(ctx_.dialogs, ctx_.language.LanguageCode, Msg::ProfilesOpenElsewhereKept,
                  {inUse.join(QStringLiteral(", "))});
    }
  }
  UserBox->setCurrentIndex(-1);
  UserBox->setEnabled(true);
}

// --- What pages may ask of the window ---------------------------------------------------------

void TPagesDlg::ShowPage(int index) {
  PageControl1->ShowPage(index);
}

void TPagesDlg::SetUserBoxEnabled(bool enabled) {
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
  // Opening the box's own list moves the focus into it; that is not leaving the box.
  if (e->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
    UserBoxExit();
  // On the closed box, arrows, letters and the wheel would step through the users one by one,
  // saving and loading a profile at each step (and opening the new-user box on the way). Only
  // the open list chooses; F4, Alt+Down and Space open it.
  if (e->type() == QEvent::Wheel)
    return true;
  if (e->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(e);
    switch (key->key()) {
    case Qt::Key_Down:
      if (key->modifiers() & Qt::AltModifier)
        return false;
      return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    case Qt::Key_Space:
    case Qt::Key_F4:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return false;
    default:
      // Typing a letter would search the list and choose the first match.
      return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

} // namespace aimwright
