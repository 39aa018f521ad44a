/*
 * Tests that drive the main window through WindowHarness to choose, create, switch, delete and
 * clear user profiles, then check the files on disk byte for byte, the rows shown, the user box
 * and which controls are on. Each dialog is scripted in advance with a Boxes().Expect… call placed
 * before the action that shows it. AW_VERIFY_DIALOGS then checks the boxes against those
 * expectations, and Boxes().shown keeps their caption, prompt and text for later checks. Most
 * tests write profiles into the harness's data directory before Start(), so the user box lists
 * them. Listings go through FilesIn, which leaves out lock files.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <sys/resource.h>
#include <sys/stat.h>

#include "app/page_control.h"
#include "i18n/messages.h"
#include "pages/goals/goals_page.h"
#include "profile/settings_file.h"
#include "tests/support/file_helpers.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using namespace aimwright::testing;
using aimwright::testing::Crlf;
using aimwright::testing::WindowHarness;

namespace {

using Answer = Dialogs::Answer;

// The data directory's files, without the loaded profile's lock (test_profile_lock checks
// those).
QStringList FilesIn(const WindowHarness &h) {
  // Directories and hidden entries are listed too, so the Backups folder and dot-named save
  // leftovers show up. Without QDir::System, FIFOs are not listed. Entries come sorted by name so
  // they can be compared with fixed lists.
  QStringList files =
      QDir(h.DataDir())
          .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  // Any name ending in ".gol.lock" is dropped, whichever profile holds it.
  files.removeIf([](const QString &name) { return name.endsWith(QLatin1String(".gol.lock")); });
  return files;
}

// The largest resident size this process has had, in bytes.
bool IsFifo(const QString &path) {
  // lstat reports a symbolic link itself and does not follow it. A path that does not exist makes
  // lstat fail, so the result is false.
  struct stat st {};
  return lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Used for the 100 MiB test file and for the memory limits on reading it.
constexpr qint64 MiB = 1024 * 1024;

} // namespace

// Each private slot runs as one test under QTEST_MAIN. A slot ending in _data fills the table that
// QFETCH reads in the slot of the same name, which then runs once per row.
class TestUsers : public QObject {
  Q_OBJECT

private slots:
  void createWhileAnotherUserHasUnsavedGoals();
  void cancelNewUserShowsWhatWasShown();
  void choosingTheLoadedUserReloadsNothing();
  void switchSavesTheOldAndLoadsTheNew();
  void listedUserWithoutFileGetsAnEmptyOne();
  void unreadableProfileIsNeverOverwritten();
  void refusedProfileIsReportedAndKept_data();
  void refusedProfileIsReportedAndKept();
  void saveLeftoversGoWithTheirProfile_data();
  void saveLeftoversGoWithTheirProfile();
  void switchThatCannotSaveKeepsTheUser();
  void unsafeNamesAreRefused_data();
  void unsafeNamesAreRefused();
  void existingNameInAnyCaseOpensThatProfile_data();
  void existingNameInAnyCaseOpensThatProfile();
  void deleteUser_data();
  void deleteUser();
  void deleteUserFromAnotherPageLeavesNoFile();
  void clearAllProfilesYes();
  void clearAllProfilesNo();
  void boxesSpeakTheLanguage_data();
  void boxesSpeakTheLanguage();
  void leavingTheUserBoxHidesTheStartHint();
  void closeSavesWhateverTheBoxShows_data();
  void closeSavesWhateverTheBoxShows();
  void noGoalEntryWithoutAUser();
  void usersSortAsPeopleSortNames();
  void userBoxChoosesOnlyFromItsOpenList();
  void fileErrorsSpeakTheLanguage_data();
  void fileErrorsSpeakTheLanguage();
};

// Ben's new goal is only in memory when the new user is created. The test shows that the creation
// saves Ben first and then starts Anna with an empty profile.
void TestUsers::createWhileAnotherUserHasUnsavedGoals() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[V][Old]vision"})));
  h.Start();
  h.ChooseUser("Ben");
  h.InsertGoal("Ben's goal");
  h.ClickRow("ListBox1", 0);

  h.CreateUser("Anna");
  AW_VERIFY_DIALOGS(h.Boxes());
  // The new-user input box is the first box shown. Its preset is empty, so no name is offered.
  const auto &box = h.Boxes().shown.first();
  QCOMPARE(box.caption, QString("New User"));
  QCOMPARE(box.prompt, QString("Enter new user name"));
  QCOMPARE(box.preset, QString());

  // The saved file keeps the old vision line first and then writes each goal as its mark line
  // followed by its goal line; a new goal gets "xxxxxx", meaning no marks.
  QCOMPARE(h.FileBytes("Ben.gol"),
           Crlf({"[V][Old]vision", "[S][Ben's goal]xxxxxx", "[G]Ben's goal"}));
  // Creating a user writes an empty file at once, before any goal exists.
  QCOMPARE(h.FileBytes("Anna.gol"), QByteArray());
  // "New User" is sorted in among the names rather than kept at one end.
  QCOMPARE(h.Entries("UserBox"), QStringList({"Anna", "Ben", "New User"}));
  QCOMPARE(h.Window().UserBoxText(), QString("Anna"));
  QCOMPARE(h.Context().CurrentUser(), QString("Anna"));
  QVERIFY(h.GoalRows().isEmpty());
  QVERIFY(h.StoreLines().isEmpty());
  QCOMPARE(h.ActiveGoal(), QString());
  QVERIFY(h.Window().Pages()->isEnabled());
  QVERIFY(h.Action("DeleteUser")->isEnabled());
  QVERIFY(!h.Find("EditBtn")->isEnabled());
  // With no goal active, editing is off and the keyboard goes to the goal entry.
  QCOMPARE(QApplication::focusWidget(), h.Find("Memo4"));
  QVERIFY(h.Close());
  // Closing with nothing added leaves the new profile empty.
  QCOMPARE(h.FileBytes("Anna.gol"), QByteArray());
}

void TestUsers::cancelNewUserShowsWhatWasShown() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", ""));
  h.Start();
  h.Boxes().ExpectInputCancel();
  h.PickUserBoxEntry("New User");
  // A cancelled box leaves no entry chosen and shows the "Select User" prompt. The pages stay off
  // because no profile is loaded.
  QCOMPARE(h.Find<QComboBox>("UserBox")->currentIndex(), -1);
  QCOMPARE(h.Window().UserBoxText(), QString("Select User"));
  QVERIFY(!h.Window().Pages()->isEnabled());

  h.ChooseUser("Ben");
  h.Boxes().ExpectInput(""); // OK on an empty name is a cancel too
  h.PickUserBoxEntry("New User");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Window().UserBoxText(), QString("Ben"));
  // Neither cancel created a file: only Ben's profile and the qor.ini settings file remain.
  QCOMPARE(FilesIn(h), QStringList({"Ben.gol", "qor.ini"}));
}

void TestUsers::choosingTheLoadedUserReloadsNothing() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]A"})));
  h.Start();
  h.ChooseUser("Ben");
  h.InsertGoal("unsaved");
  h.ClickRow("ListBox1", 1);
  // With the file gone, a reload would empty the rows and a save would write the file again, so
  // either would fail the checks below.
  QVERIFY(QFile::remove(h.PathOf("Ben.gol"))); // a reload or a save would show
  h.ChooseUser("Ben");
  // Rows read "goal:marks". The unsaved goal and its selection survive choosing the loaded user
  // again.
  QCOMPARE(h.GoalRows(), QStringList({"A:xxxxxx", "unsaved:xxxxxx"}));
  QCOMPARE(h.ActiveGoal(), QString("unsaved"));
  QVERIFY(!QFile::exists(h.PathOf("Ben.gol")));
}

void TestUsers::switchSavesTheOldAndLoadsTheNew() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Anna.gol", Crlf({"[S][Swim]sxxxxx", "[G]Swim", "[V][Swim]water"})));
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Run"})));
  h.Start();
  h.ChooseUser("Ben");
  h.InsertGoal("Jump");
  h.ClickRow("ListBox1", 0);
  h.ChooseUser("Anna");
  // The switch writes Ben's file first, including the new goal, before Anna is loaded.
  QCOMPARE(h.FileBytes("Ben.gol"),
           Crlf({"[S][Run]xxxxxx", "[G]Run", "[S][Jump]xxxxxx", "[G]Jump"}));
  QCOMPARE(h.GoalRows(), QStringList{"Swim:sxxxxx"});
  // Lines that are not goal or mark lines are kept in the store and not shown as rows.
  QCOMPARE(h.StoreLines(), QStringList{"[V][Swim]water"});
  QCOMPARE(h.Context().session.Path(), h.PathOf("Anna.gol"));
  // A freshly loaded profile has no active goal, so the goal-bound actions are off.
  QCOMPARE(h.ActiveGoal(), QString());
  QVERIFY(!h.Find("DeleteBtn")->isEnabled());
  QVERIFY(!h.Action("PrintSelectedGoalandCriticalTasks1")->isEnabled());
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestUsers::listedUserWithoutFileGetsAnEmptyOne() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Run"})));
  h.Start();
  // The file is removed after the user list was built, so Ben is still listed.
  QVERIFY(QFile::remove(h.PathOf("Ben.gol")));
  h.ChooseUser("Ben");
  AW_VERIFY_DIALOGS(h.Boxes()); // no message
  QCOMPARE(h.FileBytes("Ben.gol"), QByteArray());
  QVERIFY(h.GoalRows().isEmpty());
  QVERIFY(h.Window().Pages()->isEnabled());
}

// Ben.gol is replaced by a folder holding a file. The program cannot read it as a profile. The
// later check that "keep" still exists shows nothing was removed or written over it.
void TestUsers::unreadableProfileIsNeverOverwritten() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Anna.gol", Crlf({"[G]Swim"})));
  QVERIFY(h.WriteFile("Ben.gol", ""));
  h.Start();
  h.ChooseUser("Anna");
  // Ben's profile turned into something that cannot be read as a file.
  QVERIFY(QFile::remove(h.PathOf("Ben.gol")));
  QVERIFY(QDir(h.DataDir()).mkdir("Ben.gol"));
  QVERIFY(QFile(h.PathOf("Ben.gol/keep")).open(QIODevice::WriteOnly));
  h.Boxes().ExpectError();
  h.ChooseUser("Ben");
  AW_VERIFY_DIALOGS(h.Boxes());
  QVERIFY(QFile::exists(h.PathOf("Ben.gol/keep")));
  // The failed load leaves the previous user fully in place: the box text, the rows and the
  // session path all stay as they were.
  QCOMPARE(h.Window().UserBoxText(), QString("Anna"));
  QCOMPARE(h.GoalRows(), QStringList{"Swim:xxxxxx"});
  QCOMPARE(h.Context().session.Path(), h.PathOf("Anna.gol"));
}

void TestUsers::refusedProfileIsReportedAndKept_data() {
  QTest::addColumn<bool>("pipe"); // else a 100 MB file
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("words");
  // The 100 MiB file is over the 64 MiB limit that this English message states.
  QTest::newRow("100 MB, English") << false << "E"
                                   << "is too large to open: a profile may hold "
                                      "at most 64 MiB and 1000000 lines";
  QTest::newRow("100 MB, French") << false << "F"
                                  << "est trop volumineux pour être ouvert";
  QTest::newRow("100 MB, Spanish") << false << "S"
                                   << "es demasiado grande para abrirlo";
  QTest::newRow("pipe, English") << true << "E"
                                 << "is not an ordinary file";
  QTest::newRow("pipe, French") << true << "F"
                                << "n'est pas un fichier ordinaire";
}

void TestUsers::refusedProfileIsReportedAndKept() {
  QFETCH(bool, pipe);
  QFETCH(QString, code);
  QFETCH(QString, words);
  WindowHarness h;
  QVERIFY(WriteSettingsFile(h.PathOf("qor.ini"), code).ok);
  QVERIFY(h.WriteFile("Anna.gol", Crlf({"[G]Swim"})));
  QVERIFY(h.WriteFile("Ben.gol", ""));
  h.Start();
  h.ChooseUser("Anna");
  const QString ben = h.PathOf("Ben.gol");
  // Both kinds are made after Start(), so the user box already lists Ben.
  if (pipe) {
    // Turned into a pipe after the list was made: an ordinary open would wait for a writer.
    QVERIFY(QFile::remove(ben));
    QCOMPARE(mkfifo(QFile::encodeName(ben).constData(), 0600), 0);
  } else {
    QFile big(ben);
    // resize fills the file to its full size without writing each byte.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(100 * MiB));
  }

  // The peak is taken just before the choice. Growth under 32 MiB shows that the refusal comes
  // without reading the 100 MiB file into memory.
  const qint64 peakBefore = PeakResidentBytes();
  h.Boxes().ExpectError();
  h.ChooseUser("Ben");
  AW_VERIFY_DIALOGS(h.Boxes());
  // The error names the file by its native path, so the person can find it.
  const QString text = h.Boxes().shown.last().text;
  QVERIFY2(text.contains(words) && text.contains(QDir::toNativeSeparators(ben)), qPrintable(text));
  QVERIFY2(PeakResidentBytes() - peakBefore < 32 * MiB,
           qPrintable(QString::number(PeakResidentBytes() - peakBefore)));
  // The absolute limit is skipped under AddressSanitizer, which adds memory of its own.
  if (!UnderAddressSanitizer())
    QVERIFY2(PeakResidentBytes() < 200 * MiB, qPrintable(QString::number(PeakResidentBytes())));

  // Anna stays loaded; Ben's file is never written, not even at the close.
  QCOMPARE(h.Window().UserBoxText(), QString("Anna"));
  QCOMPARE(h.GoalRows(), QStringList{"Swim:xxxxxx"});
  QVERIFY(h.Close());
  // After the close the pipe is still a pipe and the file still has its full size: neither was
  // written.
  QVERIFY(pipe ? IsFifo(ben) : QFileInfo(ben).size() == 100 * MiB);
  // Nothing else beside them (a pipe is no file to the listing); Anna, unchanged, was not
  // written again.
  QCOMPARE(FilesIn(h), pipe ? QStringList({"Anna.gol", "qor.ini"})
                            : QStringList({"Anna.gol", "Ben.gol", "qor.ini"}));
}

// The data directory also holds save leftovers, named "." + profile file name + ".aimwright-save-"
// + six characters. Each row lists what must remain after one action. Choosing Anna removes only
// her own leftovers. Delete User also moves her profile into Backups. Clear ALL Profiles removes
// every profile and every leftover, even those of "Gone", which has no profile.
void TestUsers::saveLeftoversGoWithTheirProfile_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<QStringList>("remaining");
  // Only names a save of this program makes are its own. "Anna.gol.xy" is a user too, whose
  // own names start like Anna's; "Anna.gol.aBcDeF" and "Anna.gol.123456" may be the person's.
  const QStringList persons = {"Anna.gol.aBcDeF", "Anna.gol.123456", "notes.txt", "qor.ini"};
  QTest::newRow("choosing Anna")
      << "choose"
      << persons + QStringList{"Anna.gol", "Anna.gol.xy.gol",
                               ".Anna.gol.xy.gol.aimwright-save-QwErTy", "Bob.gol",
                               ".Bob.gol.aimwright-save-ZzZzZz",
                               ".Gone.gol.aimwright-save-AbCdEf"};
  QTest::newRow("Delete User")
      << "delete"
      << persons + QStringList{"Anna.gol.xy.gol", ".Anna.gol.xy.gol.aimwright-save-QwErTy",
                               "Bob.gol", ".Bob.gol.aimwright-save-ZzZzZz",
                               ".Gone.gol.aimwright-save-AbCdEf",
                               "Backups"}; // the profile itself is kept there
  QTest::newRow("Clear ALL Profiles") << "clear" << persons + QStringList{"Backups"};
}

void TestUsers::saveLeftoversGoWithTheirProfile() {
  QFETCH(QString, action);
  QFETCH(QStringList, remaining);
  WindowHarness h;
  for (const char *name :
       {"Anna.gol", "Anna.gol.xy.gol", ".Anna.gol.xy.gol.aimwright-save-QwErTy", "Bob.gol",
        ".Bob.gol.aimwright-save-ZzZzZz", ".Gone.gol.aimwright-save-AbCdEf", "notes.txt",
        "Anna.gol.aBcDeF", "Anna.gol.123456"})
    QVERIFY(h.WriteFile(name, Crlf({"[G]Swim"})));
  // Called a second time in the delete row, so leftovers that appear after Anna was loaded must
  // also go with her profile.
  const auto leaveCopies = [&h] {
    // Copies of Anna's goals as saves killed before their rename leave them.
    for (const char *name :
         {".Anna.gol.aimwright-save-aBcDeF", ".Anna.gol.aimwright-save-123456"})
      QVERIFY(h.WriteFile(name, Crlf({"[G]Swim", "[V][Swim]private"})));
  };
  leaveCopies();
  h.Start();
  if (action == "choose") {
    h.ChooseUser("Anna");
    QCOMPARE(h.GoalRows(), QStringList{"Swim:xxxxxx"});
  } else if (action == "delete") {
    h.ChooseUser("Anna");
    leaveCopies(); // left meanwhile, say by a second instance of the program
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click("DeleteUser");
  } else {
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Click("DeleteProfiles");
  }
  AW_VERIFY_DIALOGS(h.Boxes());
  // Sorted so the order matches the by-name listing from FilesIn.
  remaining.sort();
  QCOMPARE(FilesIn(h), remaining);
  // Files that only start with Anna's file name keep their content, not just their existence.
  for (const char *name : {"Anna.gol.aBcDeF", "Anna.gol.123456"})
    QCOMPARE(h.FileBytes(name), Crlf({"[G]Swim"}));
}

void TestUsers::switchThatCannotSaveKeepsTheUser() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Anna.gol", Crlf({"[G]Swim"})));
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Run"})));
  h.Start();
  h.ChooseUser("Anna");
  h.InsertGoal("Dive");
  // Anna's file cannot be written any more: a regular file stands where a folder should be.
  QVERIFY(h.WriteFile("blocker", "x"));
  // The session now saves to the blocked path, while the goals stay as they are.
  h.Context().session.SetPathForTesting(h.PathOf("blocker/Anna.gol"));
  h.Boxes().ExpectError();
  // The switch needs a save, the save fails, and the switch is refused with an error box.
  h.ChooseUser("Ben");
  AW_VERIFY_DIALOGS(h.Boxes());
  QVERIFY(h.Boxes().shown.first().text.contains("Not a directory"));
  // Nothing of Anna's is lost: her goals are still on the page, Ben is not loaded.
  QCOMPARE(h.GoalRows(), QStringList({"Swim:xxxxxx", "Dive:xxxxxx"}));
  QCOMPARE(h.Window().UserBoxText(), QString("Anna"));
  QCOMPARE(h.FileBytes("Ben.gol"), Crlf({"[G]Run"}));

  // With a writable path again, the same switch saves Anna, including Dive, and loads Ben.
  h.Context().session.SetPathForTesting(h.PathOf("Anna.gol"));
  h.ChooseUser("Ben");
  QCOMPARE(h.FileBytes("Anna.gol"),
           Crlf({"[S][Swim]xxxxxx", "[G]Swim", "[S][Dive]xxxxxx", "[G]Dive"}));
  QCOMPARE(h.GoalRows(), QStringList{"Run:xxxxxx"});
}

// Each name must be refused with the "Invalid User Name" notice, and no file may be created.
void TestUsers::unsafeNamesAreRefused_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  const QString bad = "Invalid User Name";
  QTest::newRow("path separator") << "../escape" << bad;
  QTest::newRow("backslash") << "a\\b" << bad;
  QTest::newRow("dot") << "." << bad;
  QTest::newRow("dot dot") << ".." << bad;
  QTest::newRow("hidden") << ".secret" << bad;
  QTest::newRow("trailing dot") << "Anna." << bad;
  QTest::newRow("trailing blank") << "Anna " << bad;
  QTest::newRow("colon") << "C:Anna" << bad;
  QTest::newRow("wildcard") << "An*" << bad;
  QTest::newRow("pipe") << "a|b" << bad;
  QTest::newRow("quote") << "a\"b" << bad;
  QTest::newRow("control character") << "a\tb" << bad;
  // 252 characters plus ".gol" make a 256-character file name, one over the usual 255-byte limit.
  QTest::newRow("too long for a file name") << QString(252, u'a') << bad;
  // Names that match the box's own entries are refused: the create entry in another case, and the
  // French prompt.
  QTest::newRow("the create entry") << "new user" << bad;
  QTest::newRow("the prompt in French") << "Choisir un usager" << bad;
}

void TestUsers::unsafeNamesAreRefused() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Run"})));
  h.Start();
  h.ChooseUser("Ben");
  const QStringList before = FilesIn(h);
  h.Boxes().ExpectInput(name);
  h.Boxes().ExpectNotice();
  h.PickUserBoxEntry("New User");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.last().caption, caption);
  QCOMPARE(FilesIn(h), before);
  QVERIFY(!QFile::exists(h.DataDir() + "../escape.gol"));
  QCOMPARE(h.Window().UserBoxText(), QString("Ben"));
  // A refused name adds no entry to the box.
  QCOMPARE(h.Entries("UserBox"), QStringList({"Ben", "New User"}));
  QCOMPARE(h.GoalRows(), QStringList{"Run:xxxxxx"});
}

void TestUsers::existingNameInAnyCaseOpensThatProfile_data() {
  QTest::addColumn<QString>("typed");
  QTest::newRow("same case") << "Anna";
  QTest::newRow("other case") << "aNNA";
}

void TestUsers::existingNameInAnyCaseOpensThatProfile() {
  QFETCH(QString, typed);
  WindowHarness h;
  QVERIFY(h.WriteFile("Anna.gol", Crlf({"[G]Swim", "[V][Swim]water"})));
  QVERIFY(h.WriteFile("Ben.gol", ""));
  h.Start();
  h.ChooseUser("Ben");
  // Typing an existing name, in any case, opens that profile. The check on FilesIn shows no second
  // file was created under the typed case.
  h.CreateUser(typed);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.FileBytes("Anna.gol"), Crlf({"[G]Swim", "[V][Swim]water"}));
  QCOMPARE(FilesIn(h), QStringList({"Anna.gol", "Ben.gol", "qor.ini"}));
  QCOMPARE(h.Entries("UserBox"), QStringList({"Anna", "Ben", "New User"}));
  QCOMPARE(h.Window().UserBoxText(), QString("Anna"));
  QCOMPARE(h.GoalRows(), QStringList{"Swim:xxxxxx"});

  // Creating the loaded user again changes nothing either.
  h.InsertGoal("unsaved");
  // With Anna loaded, creating her again does not reload, so the unsaved goal stays.
  h.CreateUser("ANNA");
  QCOMPARE(h.GoalRows(), QStringList({"Swim:xxxxxx", "unsaved:xxxxxx"}));
}

void TestUsers::deleteUser_data() {
  QTest::addColumn<Answer>("answer");
  QTest::addColumn<bool>("deleted");
  QTest::newRow("yes") << Answer::Yes << true;
  QTest::newRow("no") << Answer::No << false;
  QTest::newRow("cancel") << Answer::Cancel << false;
}

// Only Yes deletes; No and Cancel both leave the file, the rows and the box as they were.
void TestUsers::deleteUser() {
  QFETCH(Answer, answer);
  QFETCH(bool, deleted);
  WindowHarness h;
  QVERIFY(h.WriteFile("Anna.gol", Crlf({"[G]Swim"})));
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Run", "[V][Run]v"})));
  h.Start();
  h.ChooseUser("Ben");
  h.ClickRow("ListBox1", 0);
  h.OpenMenu("Edit2");
  QVERIFY(h.Action("DeleteUser")->isEnabled());
  h.Boxes().ExpectQuestion(answer);
  h.Click("DeleteUser");
  AW_VERIFY_DIALOGS(h.Boxes());
  const auto &box = h.Boxes().shown.first();
  QCOMPARE(box.text,
           QString("You are about to delete this user and the associated user profile, ARE YOU "
                   "SURE?"));
  QCOMPARE(box.caption, QString("Delete User"));
  QCOMPARE(box.buttons, Dialogs::Buttons::YesNoCancel);
  QCOMPARE(box.icon, Dialogs::Icon::Exclamation);

  if (!deleted) {
    QCOMPARE(h.FileBytes("Ben.gol"), Crlf({"[G]Run", "[V][Run]v"}));
    QCOMPARE(h.GoalRows(), QStringList{"Run:xxxxxx"});
    QCOMPARE(h.Window().UserBoxText(), QString("Ben"));
    return;
  }
  // After the delete the box shows Anna, but no profile is loaded: rows and store are empty and
  // the session path is empty. CurrentUser keeps the deleted name, and the empty path keeps Close
  // from writing Ben's file again.
  QVERIFY(!QFile::exists(h.PathOf("Ben.gol")));
  QCOMPARE(h.Entries("UserBox"), QStringList({"Anna", "New User"}));
  QCOMPARE(h.Window().UserBoxText(), QString("Anna")); // shown, not loaded
  QVERIFY(h.GoalRows().isEmpty());
  QVERIFY(h.StoreLines().isEmpty());
  QVERIFY(h.Context().session.Path().isEmpty());
  QCOMPARE(h.Context().CurrentUser(), QString("Ben"));
  QCOMPARE(h.ActiveGoal(), QString());
  QVERIFY(h.Window().Pages()->isEnabled());
  QVERIFY(!h.Find("DeleteBtn")->isEnabled());
  // Closing now writes no profile; Anna's file is untouched.
  QVERIFY(h.Close());
  QVERIFY(!QFile::exists(h.PathOf("Ben.gol")));
  QCOMPARE(h.FileBytes("Anna.gol"), Crlf({"[G]Swim"}));
}

// The delete is made from another page. It brings the window back to the first page and turns the
// user box on. Changing pages afterwards and closing must still write no profile.
void TestUsers::deleteUserFromAnotherPageLeavesNoFile() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Run"})));
  h.Start();
  h.ChooseUser("Ben");
  h.ChooseTab(4);
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteUser");
  QCOMPARE(h.Window().Pages()->ShownIndex(), 0);
  QVERIFY(h.Find("UserBox")->isEnabled());
  h.ChooseTab(2);
  QVERIFY(h.Close());
  // No profile in the data folder; Ben's file waits among the backups, as it was.
  QCOMPARE(FilesIn(h), QStringList({"Backups", "qor.ini"}));
  // The backup holds the file as saved just before the delete, with the mark line written out.
  QCOMPARE(ReadBytes(h.PathOf("Backups/Ben/Deleted 2026-12-12 10-00-00/Ben.gol")),
           Crlf({"[S][Run]xxxxxx", "[G]Run"}));
}

void TestUsers::clearAllProfilesYes() {
  WindowHarness h;
  // ".hidden.gol" and "notes.txt" must survive the clear: hidden files and files of other kinds
  // are not profiles here.
  for (const char *name : {"Anna.gol", "Ben.gol", ".hidden.gol", "notes.txt"})
    QVERIFY(h.WriteFile(name, "[G]x\r\n"));
  h.Start();
  h.ChooseUser("Ben");
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(4); // the user box is off on this page; clearing turns it on
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteProfiles");
  AW_VERIFY_DIALOGS(h.Boxes());
  const auto &box = h.Boxes().shown.first();
  QCOMPARE(box.text, QString("Are you sure you want to delete ALL Profiles?"));
  QCOMPARE(box.caption, QString("ALL Profile Delete Warning"));
  // This confirmation offers only Yes and No, while Delete User also offers Cancel.
  QCOMPARE(box.buttons, Dialogs::Buttons::YesNo);
  QCOMPARE(box.icon, Dialogs::Icon::Exclamation);

  QCOMPARE(FilesIn(h), QStringList({".hidden.gol", "Backups", "notes.txt", "qor.ini"}));
  QCOMPARE(h.Entries("UserBox"), QStringList{"New User"});
  // After the clear only the create entry is left, no profile is loaded, and the goal-bound
  // controls and print action are off.
  QCOMPARE(h.Window().UserBoxText(), QString("Select User"));
  QVERIFY(h.Find("UserBox")->isEnabled());
  QVERIFY(h.StoreLines().isEmpty());
  QCOMPARE(h.ActiveGoal(), QString());
  QVERIFY(!h.Find("Button1")->isEnabled());
  QVERIFY(!h.Action("PrintSelectedGoalandCriticalTasks1")->isEnabled());
  h.ChooseTab(0);
  QVERIFY(h.Close());
  // The close after clearing writes nothing back.
  QCOMPARE(FilesIn(h), QStringList({".hidden.gol", "Backups", "notes.txt", "qor.ini"}));
}

void TestUsers::clearAllProfilesNo() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Run"})));
  h.Start();
  h.ChooseUser("Ben");
  h.InsertGoal("unsaved");
  h.Boxes().ExpectQuestion(Answer::No);
  h.Click("DeleteProfiles");
  // Answering No still sets the box to its prompt, yet Ben stays loaded with his unsaved goal, and
  // Delete User is off because no user is shown.
  QCOMPARE(h.Window().UserBoxText(), QString("Select User"));
  QCOMPARE(h.Entries("UserBox"), QStringList({"Ben", "New User"}));
  QCOMPARE(h.GoalRows(), QStringList({"Run:xxxxxx", "unsaved:xxxxxx"}));
  h.OpenMenu("Edit2");
  QVERIFY(!h.Action("DeleteUser")->isEnabled());
  QVERIFY(h.Close());
  // The close saves the loaded profile, whatever the box shows.
  QCOMPARE(h.FileBytes("Ben.gol"),
           Crlf({"[S][Run]xxxxxx", "[G]Run", "[S][unsaved]xxxxxx", "[G]unsaved"}));
}

void TestUsers::boxesSpeakTheLanguage_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("newEntry");
  QTest::addColumn<QString>("inputCaption");
  QTest::addColumn<QString>("inputPrompt");
  QTest::addColumn<QString>("deleteCaption");
  QTest::addColumn<QString>("clearText");
  QTest::newRow("F") << "F"
                     << "Nouvel usager"
                     << "Nouvel usager"
                     << "Entrez le nom du nouvel usager"
                     << "Effacer un usager"
                     << "Êtes-vous certain de vouloir effacer tous les profils?";
  QTest::newRow("E") << "E"
                     << "New User"
                     << "New User"
                     << "Enter new user name"
                     << "Delete User"
                     << "Are you sure you want to delete ALL Profiles?";
}

void TestUsers::boxesSpeakTheLanguage() {
  QFETCH(QString, code);
  QFETCH(QString, newEntry);
  QFETCH(QString, inputCaption);
  QFETCH(QString, inputPrompt);
  QFETCH(QString, deleteCaption);
  QFETCH(QString, clearText);
  WindowHarness h;
  QVERIFY(WriteSettingsFile(h.PathOf("qor.ini"), code).ok);
  h.Start();
  h.Boxes().ExpectInput("Anna");
  h.PickUserBoxEntry(newEntry);
  h.Boxes().ExpectQuestion(Answer::No);
  h.Click("DeleteUser");
  h.Boxes().ExpectQuestion(Answer::No);
  h.Click("DeleteProfiles");
  AW_VERIFY_DIALOGS(h.Boxes());
  // Boxes appear in call order: the new-user input, then the Delete User question, then the Clear
  // ALL Profiles question.
  QCOMPARE(h.Boxes().shown[0].caption, inputCaption);
  QCOMPARE(h.Boxes().shown[0].prompt, inputPrompt);
  QCOMPARE(h.Boxes().shown[1].caption, deleteCaption);
  QCOMPARE(h.Boxes().shown[2].text, clearText);
  // Both deletes were answered No, so the created profile remains.
  QVERIFY(QFile::exists(h.PathOf("Anna.gol")));
}

void TestUsers::leavingTheUserBoxHidesTheStartHint() {
  WindowHarness h(/*dataDirExists=*/false);
  h.Start();
  auto *hint = h.Find<QLabel>("StartHereLbl");
  // With no data directory at start, the start hint is visible.
  QVERIFY(hint->isVisibleTo(&h.Window()));
  // The print action is turned off first, so the check below shows that leaving the box turns it
  // back on.
  h.Action("PrintGoalsCriticalTasks1")->setEnabled(false);
  h.Window().UserBoxExit();
  QVERIFY(!hint->isVisibleTo(&h.Window()));
  QVERIFY(hint->text().isEmpty());
  QVERIFY(h.Action("PrintGoalsCriticalTasks1")->isEnabled());
}

void TestUsers::closeSavesWhateverTheBoxShows_data() {
  QTest::addColumn<QString>("code");
  // For these codes the create entry and the box's prompt are empty strings. Close must still save
  // the loaded profile.
  QTest::newRow("S: the new-user entry and the prompt are empty texts") << "S";
  QTest::newRow("a code that names no language") << "Q";
}

void TestUsers::closeSavesWhateverTheBoxShows() {
  QFETCH(QString, code);
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", code.toLatin1()));
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[V][Old]vision"})));
  h.Start();
  if (code == "S") {
    // The empty create entry opens the Spanish new-user box, as any language's does.
    QCOMPARE(h.Entries("UserBox"), QStringList({"", "Ben"}));
    h.Boxes().ExpectInput("Ana");
    h.PickUserBoxEntry("");
    AW_VERIFY_DIALOGS(h.Boxes());
    QCOMPARE(h.Boxes().shown.last().caption, QString("Nuevo Usuario"));
    QCOMPARE(h.Boxes().shown.last().prompt, QString("Incorpore el nuevo nombre del usuario"));
    QCOMPARE(h.Entries("UserBox"), QStringList({"", "Ana", "Ben"}));
  } else {
    // No box can be shown for this code: picking the create entry creates nobody.
    h.PickUserBoxEntry("");
    QCOMPARE(h.Entries("UserBox"), QStringList({"", "Ben"}));
    QVERIFY(h.Boxes().shown.isEmpty());
    h.ChooseUser("Ben");
  }
  const QString user = code == "S" ? "Ana" : "Ben";
  QCOMPARE(h.Context().CurrentUser(), user);
  h.InsertGoal("Never lost");
  // Clear ALL Profiles not confirmed (S: answered No; Q: no box at all) leaves the profile
  // loaded while the box shows its prompt, an empty text here.
  if (code == "S")
    h.Boxes().ExpectQuestion(Answer::No);
  h.Click("DeleteProfiles");
  AW_VERIFY_DIALOGS(h.Boxes());
  // The unconfirmed clear leaves the box showing its prompt, which is empty here, while the
  // profile stays loaded.
  QCOMPARE(h.Window().UserBoxText(), QString());
  QVERIFY(h.Close());
  // Ben's file starts with his old vision line, so that line is skipped before the goal lines are
  // compared.
  QCOMPARE(h.ProfileLines(user).mid(user == "Ben" ? 1 : 0),
           QStringList({"[S][Never lost]xxxxxx", "[G]Never lost"}));
}

void TestUsers::noGoalEntryWithoutAUser() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Ben's goal"})));
  h.Start();
  // Without a loaded profile the entry, its button and the goal list are all off, and the entry's
  // placeholder shows the hint. Typing and clicking must add no row.
  const auto expectNoEntry = [&](const QString &hint) {
    auto *entry = h.Find<QLineEdit>("Memo4");
    auto *insert = h.Find<QWidget>("Button2");
    QVERIFY(!entry->isEnabled());
    QVERIFY(!insert->isEnabled());
    QVERIFY(!h.Find<QWidget>("ListBox1")->isEnabled());
    QCOMPARE(entry->placeholderText(), hint);
    // Typing and pressing the button change nothing.
    h.TypeInto("Memo4", "lost goal");
    h.Click("Button2");
    QCOMPARE(h.GoalRows(), QStringList());
  };
  const QString english = "First choose or create a user in the User box, top left";
  expectNoEntry(english);
  auto *entry = h.Find<QLineEdit>("Memo4");
  auto *insert = h.Find<QWidget>("Button2");
  // The hint follows a language switch from the menu; it switches back to English afterwards so
  // the later checks read English.
  h.Click("French1");
  QCOMPARE(entry->placeholderText(),
           QString("Choisissez ou créez d'abord un usager dans la liste Usager, en haut à gauche"));
  h.Click("English1");

  h.ChooseUser("Ben");
  QVERIFY(entry->isEnabled() && insert->isEnabled());
  // A loaded profile clears the hint and turns the entry on.
  QCOMPARE(entry->placeholderText(), QString());
  h.InsertGoal("kept");
  QCOMPARE(h.GoalRows(), QStringList({"Ben's goal:xxxxxx", "kept:xxxxxx"}));

  // After Delete User the goals typed would never reach a file: nothing can be typed.
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteUser");
  AW_VERIFY_DIALOGS(h.Boxes());
  expectNoEntry(english);
  QVERIFY(h.Close());
  // The deleted profile leaves only Backups and the settings file.
  QCOMPARE(FilesIn(h), QStringList({"Backups", "qor.ini"}));

  // Clear ALL Profiles answered Yes: the same.
  h.Start();
  h.CreateUser("Cleo");
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteProfiles");
  AW_VERIFY_DIALOGS(h.Boxes());
  expectNoEntry(english);
}

void TestUsers::usersSortAsPeopleSortNames() {
  WindowHarness h;
  for (const char *name : {"Zoe", "Élodie", "elias", "Bob", "anna", "Émile", "bea"})
    QVERIFY(h.WriteFile(QString::fromUtf8(name) + ".gol", QByteArray()));
  h.Start();
  // Names sort as people sort them: case and accents do not decide the order. "New User" falls
  // between "Émile" and "Zoe".
  QCOMPARE(h.Entries("UserBox"), QStringList({"anna", "bea", "Bob", "elias", QString::fromUtf8("Élodie"),
                                    QString::fromUtf8("Émile"), "New User", "Zoe"}));
  h.CreateUser("Eli");
  // Rows 3 to 5 come after anna, bea and Bob. "Eli" comes before "elias" because it is a shorter
  // prefix, and both come before "Élodie".
  QCOMPARE(h.Entries("UserBox").mid(3, 3), QStringList({"Eli", "elias", QString::fromUtf8("Élodie")}));
}

void TestUsers::userBoxChoosesOnlyFromItsOpenList() {
  WindowHarness h;
  for (const char *name : {"Anna", "Ben", "Cleo"})
    QVERIFY(h.WriteFile(QString::fromLatin1(name) + ".gol", Crlf({"[G]goal of " + QString(name)})));
  h.Start();
  auto *box = h.Find<QComboBox>("UserBox");

  // Nobody chosen yet: the list opened by Alt+U shows the entry Enter would take, the first;
  // Down goes on to the next.
  h.Window().activateWindow();
  // Alt+U opens the list. Its first row is both current and selected, so Enter would choose it.
  QTest::keyClick(&h.Window(), Qt::Key_U, Qt::AltModifier);
  QApplication::processEvents();
  QVERIFY(box->view()->isVisible());
  QCOMPARE(box->view()->currentIndex().row(), 0);
  QCOMPARE(box->view()->selectionModel()->selectedIndexes(),
           QModelIndexList{box->view()->currentIndex()});
  QTest::keyClick(box->view(), Qt::Key_Down);
  QTest::keyClick(box->view(), Qt::Key_Return);
  // Events are processed twice before the check, so work posted while the choice is handled also
  // runs.
  QApplication::processEvents();
  QApplication::processEvents();
  QCOMPARE(h.Context().CurrentUser(), QString("Ben"));

  // On the closed box, arrows, paging, letters and the wheel choose nobody: each step would
  // save one profile and load another, and "New User" would open its box on the way.
  box->setFocus();
  // Each key is sent to the closed box. The list holds Qt::Key values read as int, so each is cast
  // back.
  for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_N,
                  Qt::Key_A})
    QTest::keyClick(box, Qt::Key(key));
  // An angle delta of -120 is one wheel notch downward.
  QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(box, &wheel);
  QApplication::processEvents();
  // None of these inputs changed the entry or the profile, and no box was shown.
  QCOMPARE(box->currentText(), QString("Ben"));
  QCOMPARE(h.Context().CurrentUser(), QString("Ben"));
  QVERIFY(h.Boxes().shown.isEmpty());

  // Alt+U brings the keyboard to the box with its list open; arrows move in the list and Enter
  // chooses the entry, once.
  h.Window().activateWindow();
  h.Find<QLineEdit>("Memo4")->setFocus();
  QTest::keyClick(&h.Window(), Qt::Key_U, Qt::AltModifier);
  QApplication::processEvents();
  QAbstractItemView *list = box->view();
  QVERIFY(list->isVisible());
  QCOMPARE(box->currentText(), QString("Ben"));
  // Moving in the open list loads nobody; only Return chooses.
  QTest::keyClick(list, Qt::Key_Down); // Cleo
  QCOMPARE(h.Context().CurrentUser(), QString("Ben"));
  QTest::keyClick(list, Qt::Key_Return);
  QApplication::processEvents();
  QCOMPARE(h.Context().CurrentUser(), QString("Cleo"));
  QCOMPARE(h.GoalRows(), QStringList{"goal of Cleo:xxxxxx"});
  QVERIFY(h.Boxes().shown.isEmpty());

  // "New User" from the open list with Enter: one box, however often the list reports the
  // choice, also while the box is open (as it does with a screen reader listening).
  const int newUser = box->findText("New User");
  // The callback runs while the input box is shown. It emits activated once more, as a repeated
  // report would, and this must not open a second box.
  h.Boxes().ExpectInput("Dora", [&] {
    emit box->activated(newUser);
    QApplication::processEvents();
  });
  box->showPopup();
  QApplication::processEvents();
  list->setCurrentIndex(box->model()->index(newUser, 0));
  QTest::keyClick(list, Qt::Key_Return);
  // Sent after Return, before the queued choice has run.
  emit box->activated(newUser); // an echo before the choice ran
  QApplication::processEvents();
  QApplication::processEvents();
  AW_VERIFY_DIALOGS(h.Boxes());
  // Exactly one input box was shown, and Dora was added once.
  QCOMPARE(h.Boxes().shown.size(), 1);
  QCOMPARE(h.Context().CurrentUser(), QString("Dora"));
  QCOMPARE(h.Entries("UserBox"), QStringList({"Anna", "Ben", "Cleo", "Dora", "New User"}));
}

void TestUsers::fileErrorsSpeakTheLanguage_data() {
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("what");
  for (const char *code : {"E", "F", "S"}) {
    // Rows are named like "E, save" and "F, delete user".
    QTest::addRow("%s, save", code) << code << "save";
    QTest::addRow("%s, delete user", code) << code << "delete";
  }
  // A code that names no language still shows the failure, in English.
  QTest::newRow("unknown code, save") << "Q"
                                      << "save";
}

void TestUsers::fileErrorsSpeakTheLanguage() {
  QFETCH(QString, code);
  QFETCH(QString, what);
  WindowHarness h;
  QVERIFY(h.WriteFile("qor.ini", code.toLatin1()));
  QVERIFY(h.WriteFile("Anna.gol", Crlf({"[S][Swim]xxxxxx", "[G]Swim"})));
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Run"})));
  h.Start();
  h.ChooseUser("Anna");
  QString path;
  Msg id;
  if (what == "save") {
    id = Msg::FileNotSaved;
    QVERIFY(h.WriteFile("blocker", "x"));
    path = h.PathOf("blocker/Anna.gol");
    h.Context().session.SetPathForTesting(path);
    h.Boxes().ExpectError();
    h.ChooseUser("Ben");
  } else {
    id = Msg::FileNotDeleted;
    // Anna's profile turned into a folder with something in it: it cannot be deleted, nor kept
    // among the backups (a file holds their folder's name), and the person deletes it anyway.
    // She has changed nothing, so nothing is saved first.
    path = h.PathOf("Anna.gol");
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(h.DataDir()).mkpath("Anna.gol/keep"));
    // A file named Backups blocks the backup folder, so the profile cannot be kept among the
    // backups. The choice box that follows is answered with its second option, and the delete then
    // fails.
    QVERIFY(h.WriteFile("Backups", "not a folder"));
    h.Boxes().ExpectQuestion(Answer::Yes);
    h.Boxes().ExpectChoice(1);
    h.Boxes().ExpectError();
    h.Click("DeleteUser");
  }
  AW_VERIFY_DIALOGS(h.Boxes());
  const QString shown = h.Boxes().shown.last().text;
  // A code that names no language gives no value, so the expected text falls back to English.
  const Language language = LanguageOfCode(code).value_or(Language::English);
  // The message is built from its template with the path and a "<reason>" marker, then cut at the
  // marker. The shown text must start with the part before the reason and be more than 3
  // characters longer, so that some reason follows.
  const QString sentence = TextIn(id, language, {QDir::toNativeSeparators(path), "<reason>"})
                               .text.section("<reason>", 0, 0);
  QVERIFY2(shown.startsWith(sentence) && shown.size() > sentence.size() + 3,
           qPrintable(shown + " / " + sentence));
  QVERIFY(!shown.contains("Cannot ")); // no English sentence around it
}

QTEST_MAIN(TestUsers)
#include "test_users.moc"
