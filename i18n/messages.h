#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <span>

#include "profile/file_result.h"

namespace aimwright {

// Every message, question and input box the program shows, each once. A box used at several
// places with the same words (the delete question of goals, ideas and tasks) is one entry.
enum class Msg {
  // Visions, Rewards and Mastermind 20 used without an active goal.
  ActiveGoalMissing,
  // The user box: new user name, delete the user, clear all profiles.
  NewUserName,
  DeleteUser,
  ClearAllProfiles,
  // Goals page. GoalLimit is English only.
  GoalLimit,
  GoalEditor,
  DeleteItem, // also deletes an idea and a Critical 6 task
  GoalAchieved,
  // Mastermind 20. NewSessionName is English only: caption %1, prompt "Enter %1 Name", where %1
  // is the NewSessionEntry text of the moment.
  SessionMissing,
  NewSessionName,
  IdeaEditor,
  CompletionQuestion,  // the idea's "Idea Completed" and the task's "Task Completed"
  CompletionCancelled, // every "not confirmed" except the idea's tick box
  IdeaTickCancelled,   // the idea's tick box: its Spanish words differ
  NoIdeaSelected,
  IdeaAlreadyCompleted,
  IdeaAlreadyOnList,
  IdeaAdded,
  // Critical 6.
  TaskEditor,
  // The program's own refusals and failures.
  UserNameNotAllowed, // not usable as a file name
  UserNameReserved,   // the user box's own "New User" or "Select User" entry, in any language
  BracketNotAllowed,  // "]" would make a profile line ambiguous
  SessionNameReserved, // the session box's own create entry or prompt, in any language
  TextNotStorable,    // %1: the characters Windows-1252 has no byte for
  FileNotSaved,       // error box; %1: the file's path, %2: the system's reason
  FileNotRead,        // the same for a file that could not be read
  FileNotDeleted,     // the same for a file that could not be deleted
  // Closing the window when the profile cannot be saved: %1 the user, %2 the file, %3 the
  // system's reason. Then the confirmation to close anyway: %1 the number of lines not in the
  // file, %2 the user, %3 the file.
  CloseSaveFailed,
  CloseWithoutSaving,
  // Error boxes about the data folder and files refused unread.
  DataFolderNotCreated, // %1: the folder, %2: the system's reason
  ProfileTooLarge,      // %1: the file, %2: the size limit in MiB, %3: the line limit
  ProfileNotAFile,      // %1: the file
  SettingsTooLarge,     // %1: the file, %2: the size limit in MiB
  PrintFailed,          // error box; %1: the printer or the output file
  // One writer per profile. %1 the user, %2 who holds it, %3 the lock file.
  ProfileOpenElsewhere,
  // Delete User and Clear ALL Profiles leave a profile another copy holds: %1 the users.
  ProfilesOpenElsewhereKept,
  // The profile changed on disk since it was read or saved here: %1 the user, %2 the file,
  // %3 when it changed, %4 where "keep both" puts the file found on disk.
  ProfileChangedOnDisk,
  // Backups. BackupNotWritten: error box, %1 the file, %2 the system's reason (shown once a run).
  // RestoreCopy: %1 the user, %2 the copy's date and time. DeletedUserExists: %1 the user.
  // DeleteBackupsNow: %1 the user.
  BackupNotWritten,
  RestoreCopy,
  DeletedUserExists,
  DeleteBackupsNow,
  // A deletion that cannot keep its copy, asked before anything is deleted: %1 the user, %2 the
  // file, %3 why. Buttons: keep the user, delete without a copy.
  DeleteWithoutCopy,
  // A save refused because the file would not read back: %1 the user, %2 the file, %3 what it
  // would hold (lines, or MiB), %4 the limit.
  SaveTooManyLines,
  SaveTooLarge,
  Count
};

// The kinds of boxes; the kind fixes the buttons, the icon and how the answer is used.
enum class BoxKind {
  Notice,             // OK, no icon
  DeleteQuestion,     // Yes/No, exclamation; only Yes goes on
  DeleteUserQuestion, // Yes/No/Cancel, exclamation; only Yes goes on
  CompletionQuestion, // Yes/No/Cancel, no icon; only Yes goes on
  InputBox,           // OK/Cancel, a field with a preset; Cancel gives the preset
  ErrorBox,           // the platform's error box for a failure the program survives
  ChoiceBox,          // buttons with their own words; the answer is the button's index
};

enum class Language { English, French, Spanish };

// One box in the three languages. For an input box `text` is the prompt. %1, %2 ... mark the
// variable parts; SubstituteArgs fills them.
struct MessageEntry {
  Msg id;
  const char *name; // for test output
  BoxKind kind;
  bool englishOnly;                   // shown with the English words whatever the language code
  bool programsOwn;                   // our own addition; its words are ours to change
  std::array<QStringView, 3> text;    // indexed by Language
  std::array<QStringView, 3> caption; // indexed by Language
  std::array<QStringView, 3> buttons = {}; // a choice box's buttons, "|" between them
};

// The whole catalogue, in the order of Msg.
std::span<const MessageEntry> AllMessages();
const MessageEntry &Message(Msg id);

// The language a code selects: "E", "F" and "S" exactly; nothing for any other text.
std::optional<Language> LanguageOfCode(const QString &code);

// Replaces %1 ... %9 by args[0] ... args[8] in one pass, so a "%2" inside an argument (a goal
// or a path) stays as typed. A marker with no argument is left as it is.
QString SubstituteArgs(QStringView pattern, const QStringList &args);

// What a box shows: text (the prompt of an input box) and caption, arguments filled in.
struct BoxText {
  QString text;
  QString caption;
  QStringList buttons; // a choice box's
};

// The words of `id` in one language.
BoxText TextIn(Msg id, Language language, const QStringList &args = {});

// The words a site shows for `languageCode`, or nothing when no box is to be shown: a box that
// has all three languages is shown only for "E", "F" or "S"; an English-only box always shows in
// English; an error box and the program's own boxes are never hidden and speak English when the
// code names no language.
std::optional<BoxText> SelectText(const QString &languageCode, Msg id,
                                  const QStringList &args = {});

} // namespace aimwright
