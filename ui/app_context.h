#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <map>

#include "i18n/language.h"
#include "profile/backups.h"
#include "profile/disk_state.h"
#include "profile/profile.h"
#include "profile/profile_lock.h"
#include "ui/dialogs.h"

class QLineEdit;

namespace aimwright {

// The product web address: the first line of every report and the About box's link.
inline constexpr char kProductWebAddress[] = "https://aimwright.example/";

// Today's date; the window asks this instead of the system clock so tests can fix the day.
using Clock = std::function<QDate()>;

// What the pages share: the chosen user's profile, where files live, the language, the
// one-shot return flag, and the boxes. The window owns it; pages hold a reference.
struct AppContext {
  AppContext(QString dataDirectory, Dialogs &dialogBoxes, Clock today)
      : dataDir(std::move(dataDirectory)), dialogs(dialogBoxes), clock(std::move(today)) {}

  Profile profile;
  QString dataDir; // ends with a separator
  LanguageTexts language;
  QString currentUser;
  bool returnToGoals = false;
  QString rememberedSession; // Mastermind session to open again; emptied on a goal change
  int smartHelpState = 0;
  Dialogs &dialogs;
  Clock clock;
  QLineEdit *activeGoalField = nullptr; // Edit3
  QString productWebAddress;
  double textScale = 1.0; // how much larger than designed the desktop font makes the pages
  // One writer per profile (ui/profile_guard.h): the lock held while a profile is loaded, what
  // its file held when last read or written here, and a reload chosen but not yet run.
  ProfileLock profileLock;
  DiskState profileOnDisk;
  bool reloadPending = false;
  std::function<void()> reloadProfile; // the window's, run later from the event loop
  Now now = [] { return QDateTime::currentDateTime(); }; // the time backup copies are dated by
  bool backupFailureReported = false; // a backup that cannot be written is reported once a run

  // The chosen user's lines (empty while no user is chosen).
  ProfileStore &Store() { return profile.Store(); }
  const ProfileStore &Store() const { return profile.Store(); }

  QString ActiveGoal() const;
  void SetActiveGoal(const QString &goal);

  // Pages that hold store lines in their controls while shown register how to read those lines
  // and how to write them back; the order is the write-back order of a close.
  enum class WriteBackOrder { Goals = 1, Visions, Rewards, SuccessStories, Mastermind };
  struct LineHolder {
    std::function<QStringList()> pendingLines; // what the write-back would append, unchanged
    std::function<void()> writeBack;           // append to the store, empty the controls
  };
  void RegisterLineHolder(WriteBackOrder order, LineHolder holder);

  // The lines the pages' controls hold, in write-back order.
  QStringList PendingPageLines() const;
  // Appends those lines to the store and empties the controls; no save.
  void WriteBackShownPage();
  // Writes the whole profile: the store, then the lines the pages still hold, so a file on disk
  // never lacks a line the user has. Nothing in memory changes. A failure shows the error box
  // with the system's reason and returns false; so does a save held back because the file
  // changed on disk (ui/profile_guard.h), after its own box.
  bool SaveProfile();
  // Keeps the profile file as it is now among its backup copies (at most one per ten minutes
  // unless `always`); shows nothing. SaveProfile calls it first and, once the save went
  // through, reports a copy that could not be written the first time in a run only.
  BackupOutcome KeepBackup(bool always = false);
  void ReportBackupFailure(const BackupOutcome &kept);

private:
  std::map<WriteBackOrder, LineHolder> holders_;
};

} // namespace aimwright
