#pragma once

#include <QString>

#include "session/profile_session.h"

class QAction;
class QLabel;

namespace aimwright {

struct AppContext;
class ChoiceBox;
class WindowPages;

// What the user box asks of the window: the door's user changes, which take the pages along (the
// window's ReleasePages and LoadPages), and what the pages forget when users change.
class UserBoxHost {
public:
  virtual ~UserBoxHost() = default;
  // Opens `user`'s profile; OpenNewUser creates it, empty, and chooses it in the box.
  virtual OpenOutcome OpenUser(const QString &user) = 0;
  virtual OpenOutcome OpenNewUser(const QString &name) = 0;
  virtual void ShowPage(int index) = 0;
  // No active goal, no goal command.
  virtual void ForgetActiveGoal() = 0;
  // The Visions and Rewards texts, the Critical 6 task list and the Mastermind idea entry.
  virtual void EmptyGoalTexts() = 0;
  virtual void EmptyTaskPages() = 0;
  // The Visions picker shows today.
  virtual void ShowTodayInPicker() = 0;
};

// The users as the top bar's user box (choose, create, switch) and the Edit menu's two commands
// that delete profiles show them. Owned by the main window, which forwards its handlers here.
class UserSwitch {
public:
  // `startHere` is the first run's pointer to the box; `printAll` the File menu's report of all
  // goals, which leaving the box enables.
  UserSwitch(AppContext &ctx, WindowPages &pages, UserBoxHost &host, ChoiceBox &box,
             QLabel &startHere, QAction &printAll);

  void UserBoxClick();
  void UserBoxExit();
  void DeleteUserClick();
  void DeleteProfilesClick();

  // Opens `user`, saying why when it could not be; true when it was.
  bool SwitchToUser(const QString &user);
  // Says why a user was not opened (nothing for an opened one).
  void ReportOpenOutcome(const QString &user, const OpenOutcome &outcome);
  // The user box shows the chosen user again, or the prompt when there is none.
  void ShowCurrentUserInBox();
  // With no user chosen nothing else can be used: the keyboard waits on the user box, where
  // Space, F4 or Alt+Down opens its list.
  void KeepKeyboardForUsers();
  int UserEntryIndex(const QString &user, Qt::CaseSensitivity cs) const;
  // The user box's entry that creates a user, at its sorted place.
  void AddNewUserEntry();
  // The user box's create entries and prompt in the new language, its choice kept.
  void RepairUserBox();
  // A user's own entry is chosen: the one thing Edit, Delete User deletes.
  bool OwnEntryChosen() const;

private:
  bool IsNewUserEntry(int index) const;
  void CreateUser(const QString &name);
  // After an opening: says why it failed and shows the chosen user again; true when it opened.
  bool Opened(const QString &user, const OpenOutcome &outcome);

  AppContext &ctx_;
  WindowPages &pages_;
  UserBoxHost &host_;
  ChoiceBox &box_;
  QLabel &startHere_;
  QAction &printAll_;
};

} // namespace aimwright
