#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <set>

#include "i18n/language.h"
#include "session/autosave.h"
#include "session/profile_session.h"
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
  AppContext(QString dataDirectory, Dialogs &dialogBoxes, Clock today);
  ~AppContext();

  // The loaded user's profile and every write of it (session/profile_session.h).
  ProfileSession session;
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
  std::function<void()> reloadProfile; // the window's, run later from the event loop
  bool backupFailureReported = false; // a backup that cannot be written is reported once a run
  // Saves within seconds of a change; the window starts it.
  std::unique_ptr<Autosave> autosave;

  // The chosen user's lines (empty while no user is chosen).
  ProfileStore &Store() { return session.Store(); }
  const ProfileStore &Store() const { return session.Store(); }
  bool ProfileLoaded() const { return session.Loaded(); }
  // The user last chosen. Unlike the session's, it keeps a deleted user's name.
  const QString &CurrentUser() const { return currentUser; }

  QString ActiveGoal() const;
  void SetActiveGoal(const QString &goal);

  // Writes the whole profile (the store, the shown page's lines with it) through the door.
  // Nothing in memory changes. A failure is shown (in the user's language) and gives false; so
  // does a save held back at the changed-on-disk question.
  bool SaveProfile();
  // Shows what became of a save: a failure, a refusal over a limit, a backup copy that could
  // not be written (once a run). The autosave's failures are said once per reason.
  void ShowSaveOutcome(const SaveOutcome &outcome, SaveReason reason);
  // The words of a save refused over a limit, for a box of its own or inside another.
  QString TooLargeText(const SaveOutcome &outcome) const;

  // A command changed the profile: the change since the last one becomes a step of the way
  // back, named by `action` and `subject`, at the page and goal shown now (`item`: the line of
  // the page's list to select when it comes back).
  // `goal`, when given, is the goal to select again instead of the active one (the goal a
  // deletion removed, the name a rename replaced).
  // `page`, when given, is the page to show again instead of the one shown now (a page's text
  // is taken when the page is left).
  void CommandDone(StepAction action, const QString &subject, const QString &item = QString(),
                   const QString &goal = QString(), int page = -1);
  std::function<int()> shownPage;       // the window's page index now
  std::function<void()> historyChanged; // the Edit menu follows the way back

private:
  std::set<QString> autosaveFailuresSaid_; // reasons already said since the last good save
};

} // namespace aimwright
