// Backups through the window as a person meets them: copies made while working, a backup that
// cannot be written (full disk), File > "Restore from a Backup" for an older copy, and deleted
// users brought back or removed for good. Runs with the fault shim preloaded
// (tests/support/fault_shim.c) for the full disk.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <dlfcn.h>

#include "app/page_control.h"
#include "app/restore_dlg.h"
#include "profile/backup_copies.h"
#include "profile/deleted_users.h"
#include "tests/support/file_helpers.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using namespace aimwright::testing;

namespace {

using Answer = Dialogs::Answer;

class Fault {
public:
  explicit Fault(const QByteArray &spec) { qputenv("AIMWRIGHT_FAULT", spec); }
  ~Fault() { qunsetenv("AIMWRIGHT_FAULT"); }
};

QStringList CopyNames(WindowHarness &h, const QString &user) {
  QStringList names;
  for (const BackupCopy &copy : ListBackups(h.DataDir(), user + ".gol"))
    names << QFileInfo(copy.path).fileName();
  return names;
}

RestoreDlg *OpenRestore(WindowHarness &h) {
  h.Click("RestoreBackup1");
  return h.Find<RestoreDlg>("RestoreDlg");
}

// The rows of a table of the dialog, columns joined by " | ".
QStringList Rows(RestoreDlg *dlg, const QString &table) {
  QStringList rows;
  auto *tree = dlg->findChild<QTreeWidget *>(table);
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QStringList cells;
    for (int c = 0; c < tree->columnCount(); ++c)
      cells << tree->topLevelItem(i)->text(c);
    rows << cells.join(" | ");
  }
  return rows;
}

void ClickTableRow(RestoreDlg *dlg, const QString &table, int row) {
  auto *tree = dlg->findChild<QTreeWidget *>(table);
  QTreeWidgetItem *item = tree->topLevelItem(row);
  QVERIFY(item);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                    tree->visualItemRect(item).center());
  QApplication::processEvents();
}

void Press(RestoreDlg *dlg, const QString &button) {
  auto *b = dlg->findChild<QPushButton *>(button);
  QVERIFY(b && b->isEnabled());
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}

QStringList ListRows(RestoreDlg *dlg, const QString &list) {
  QStringList rows;
  auto *w = dlg->findChild<QListWidget *>(list);
  for (int i = 0; i < w->count(); ++i)
    rows << w->item(i)->text();
  return rows;
}

} // namespace

class TestRestore : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void workingMakesCopiesTenMinutesApart();
  void backupThatCannotBeWrittenIsReportedOnce_data();
  void backupThatCannotBeWrittenIsReportedOnce();
  void fullDiskForTheSaveTooShowsOnlyTheSaveFailure();
  void restoreAnOlderCopy();
  void restoreIsRefusedWhenTheCurrentProfileCannotBeKept();
  void restoreOfAnUnchangedProfileKeepsOneCopyOfIt();
  void deletedUserComesBack();
  void clearAllThenDeleteTheseBackupsNow();
  void backupsWrittenAfterTheStartDoNotVouchForTheClock_data();
  void backupsWrittenAfterTheStartDoNotVouchForTheClock();
  void deletedUserWhoseNameIsTakenStaysDeleted();
  void deletionThatCannotBeKeptAsksFirst();
  void dialogSpeaksTheLanguage();
};

void TestRestore::initTestCase() {
  QVERIFY2(dlsym(RTLD_DEFAULT, "aimwright_fault_shim_loaded"),
           "the fault shim is not preloaded: run this test through ctest");
}

void TestRestore::workingMakesCopiesTenMinutesApart() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[S][Swim]xxxxxx", "[G]Swim"});
  h.InsertGoal("Run");
  h.ChooseTab(1); // the Goals page's hide saves: the file as loaded is kept first
  QCOMPARE(CopyNames(h, "Anna"), QStringList{"Anna 2026-12-12 10-00-00.gol"});
  QCOMPARE(ReadBytes(h.PathOf("Backups/Anna/Anna 2026-12-12 10-00-00.gol")),
           Crlf({"[S][Swim]xxxxxx", "[G]Swim"}));
  h.AddMinutes(9);
  h.ChooseTab(0);
  h.InsertGoal("Read");
  h.ChooseTab(1);
  QCOMPARE(CopyNames(h, "Anna").size(), 1); // saves do not flood the folder
  h.AddMinutes(1);
  h.ChooseTab(0);
  h.InsertGoal("Walk");
  h.ChooseTab(1);
  QCOMPARE(CopyNames(h, "Anna"),
           QStringList({"Anna 2026-12-12 10-10-00.gol", "Anna 2026-12-12 10-00-00.gol"}));
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestRestore::backupThatCannotBeWrittenIsReportedOnce_data() {
  QTest::addColumn<QByteArray>("fault");
  QTest::addColumn<QString>("reason");
  QTest::newRow("disk full while writing the copy")
      << QByteArray("write:28:/Backups/") << QString("No space left on device");
  QTest::newRow("disk full at the copy's sync")
      << QByteArray("fsync:28:/Backups/") << QString("No space left on device");
  QTest::newRow("a file named Backups") << QByteArray() << QString("Not a directory");
}

void TestRestore::backupThatCannotBeWrittenIsReportedOnce() {
  QFETCH(QByteArray, fault);
  QFETCH(QString, reason);
  WindowHarness h;
  if (fault.isEmpty())
    QVERIFY(h.WriteFile("Backups", "not a folder"));
  h.StartWithUser("Anna", {"[S][Swim]xxxxxx", "[G]Swim"});
  {
    Fault full(fault.isEmpty() ? QByteArray("none:1:none") : fault);
    h.InsertGoal("Run");
    h.Boxes().ExpectError();
    h.ChooseTab(1);
    AW_VERIFY_DIALOGS(h.Boxes());
    const QString text = h.Boxes().shown.first().text;
    QVERIFY2(text.startsWith("Your profile is saved, but its backup copy could not be written") &&
                 text.contains(reason),
             qPrintable(text));
    // The save itself went on.
    QCOMPARE(h.FileBytes("Anna.gol"),
             Crlf({"[S][Swim]xxxxxx", "[G]Swim", "[S][Run]xxxxxx", "[G]Run"}));
    // Later saves in the same run say nothing more, and still save.
    h.AddMinutes(20);
    h.ChooseTab(0);
    h.InsertGoal("Read");
    h.ChooseTab(1);
    AW_VERIFY_DIALOGS(h.Boxes());
    QCOMPARE(h.ProfileLines("Anna").size(), 6);
  }
  QVERIFY(CopyNames(h, "Anna").isEmpty());
  if (!fault.isEmpty()) {
    // Room again: the next copy is made, with no box.
    h.AddMinutes(20);
    h.ChooseTab(0);
    h.InsertGoal("Walk");
    h.ChooseTab(1);
    QCOMPARE(CopyNames(h, "Anna").size(), 1);
    QDir backups(h.PathOf("Backups/Anna"));
    QCOMPARE(backups.entryList(QDir::Files | QDir::Hidden).size(), 1); // no half copy left
  }
  QVERIFY(h.Close());
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestRestore::fullDiskForTheSaveTooShowsOnlyTheSaveFailure() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[S][Swim]xxxxxx", "[G]Swim"});
  h.InsertGoal("Run");
  {
    Fault full("write:28:/Aimwright Data/");
    h.Boxes().ExpectError();
    h.ChooseTab(1);
    AW_VERIFY_DIALOGS(h.Boxes());
    QVERIFY2(h.Boxes().shown.first().text.contains("could not be saved"),
             qPrintable(h.Boxes().shown.first().text));
  }
  // Room again: the save and its copy go through, and nothing more is said.
  h.AddMinutes(20);
  h.ChooseTab(0);
  h.ChooseTab(1);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.ProfileLines("Anna").size(), 4);
  QCOMPARE(CopyNames(h, "Anna").size(), 1);
}

void TestRestore::restoreAnOlderCopy() {
  WindowHarness h;
  QVERIFY(QDir().mkpath(h.PathOf("Backups/Anna")));
  const QByteArray older = Crlf({"[S][Swim]smxxxx", "[G]Swim", "[S][Run]xxxxxx", "[G]Run",
                                 "[S][Read]xxxxxx", "[G]Read", "[V][Run]Sub-four"});
  QVERIFY(h.WriteFile("Backups/Anna/Anna 2026-12-11 09-00-00.gol", older));
  QVERIFY(h.WriteFile("Backups/Anna/Anna 2026-12-12 09-30-00.gol", Crlf({"[G]Swim"})));
  // Two goals lost by mistake; a goal typed since then that no file has yet.
  h.StartWithUser("Anna", {"[S][Swim]xxxxxx", "[G]Swim"});
  h.InsertGoal("Typed now");
  h.ChooseTab(2); // the save on the way keeps the profile as loaded, the latest copy

  RestoreDlg *dlg = OpenRestore(h);
  QVERIFY(dlg && dlg->isVisible());
  QVERIFY(dlg->findChild<QLabel *>("CopiesLbl")->text().contains("Anna"));
  QCOMPARE(Rows(dlg, "CopyList"),
           QStringList({"Sat 12 Dec 2026, 10:00:00 | 1 | 2", "Sat 12 Dec 2026, 09:30:00 | 1 | 1",
                        "Fri 11 Dec 2026, 09:00:00 | 3 | 7"}));
  QCOMPARE(ListRows(dlg, "GoalNames"), QStringList{"Swim"});
  ClickTableRow(dlg, "CopyList", 2);
  QCOMPARE(ListRows(dlg, "GoalNames"), QStringList({"Swim", "Run", "Read"}));

  // Not confirmed: nothing changes.
  h.Boxes().ExpectQuestion(Answer::No);
  Press(dlg, "RestoreBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.last().text,
           QString("Replace the profile of Anna with the copy of Fri 11 Dec 2026, 09:00:00?\n\n"
                   "The profile as it is now is kept as a copy first."));
  QVERIFY(dlg->isVisible());
  QCOMPARE(h.Window().Pages()->ShownIndex(), 2);
  const QByteArray current =
      Crlf({"[S][Swim]xxxxxx", "[G]Swim", "[S][Typed now]xxxxxx", "[G]Typed now"});
  QCOMPARE(h.FileBytes("Anna.gol"), current);

  h.Boxes().ExpectQuestion(Answer::Yes);
  Press(dlg, "RestoreBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QVERIFY(!h.Window().RestoreDialog() || !h.Window().RestoreDialog()->isVisible());
  // The copy is the profile, byte for byte, and the window shows it.
  QCOMPARE(h.FileBytes("Anna.gol"), older);
  QCOMPARE(h.Window().Pages()->ShownIndex(), 0);
  QCOMPARE(h.GoalRows(), QStringList({"Swim:smxxxx", "Run:xxxxxx", "Read:xxxxxx"}));
  QCOMPARE(h.Window().UserBoxText(), QString("Anna"));
  // What the person had a moment ago, the typed goal too, is the newest copy.
  const QList<BackupCopy> copies = ListBackups(h.DataDir(), "Anna.gol");
  QCOMPARE(copies.size(), 4);
  QCOMPARE(ReadBytes(copies.first().path), current);
  QCOMPARE(ReadBytes(copies.last().path), older);
  // The window still holds the restored profile: another copy of the program is kept off it.
  {
    WindowHarness second(h);
    second.Start();
    second.Boxes().ExpectNotice();
    second.ChooseUser("Anna");
    AW_VERIFY_DIALOGS(second.Boxes());
    QCOMPARE(second.Boxes().shown.constLast().caption, QString("Profile In Use"));
    QVERIFY(second.Context().CurrentUser().isEmpty());
  }

  // And the restore can itself be undone from the dialog.
  dlg = OpenRestore(h);
  QCOMPARE(Rows(dlg, "CopyList").first(),
           QString("Sat 12 Dec 2026, %1 | 2 | 4").arg(copies.first().taken.toString("HH:mm:ss")));
  h.Click("CloseBtn");
  QVERIFY(h.Close());
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestRestore::restoreIsRefusedWhenTheCurrentProfileCannotBeKept() {
  WindowHarness h;
  QVERIFY(QDir().mkpath(h.PathOf("Backups/Anna")));
  QVERIFY(h.WriteFile("Backups/Anna/Anna 2026-12-11 09-00-00.gol", Crlf({"[G]Old"})));
  h.StartWithUser("Anna", {"[G]Swim"});
  h.InsertGoal("Run");
  RestoreDlg *dlg = OpenRestore(h);
  ClickTableRow(dlg, "CopyList", 0);
  Fault full("write:28:/Backups/");
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Boxes().ExpectError(); // the ten-minute copy, once a run
  h.Boxes().ExpectError(); // the copy the restore needs
  Press(dlg, "RestoreBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  // Nothing is lost: the profile holds what the person had, the copy is not loaded.
  QCOMPARE(h.FileBytes("Anna.gol"),
           Crlf({"[S][Swim]xxxxxx", "[G]Swim", "[S][Run]xxxxxx", "[G]Run"}));
  QCOMPARE(h.GoalRows(), QStringList({"Swim:xxxxxx", "Run:xxxxxx"}));
  QVERIFY(dlg->isVisible());
}

void TestRestore::restoreOfAnUnchangedProfileKeepsOneCopyOfIt() {
  WindowHarness h;
  QVERIFY(QDir().mkpath(h.PathOf("Backups/Anna")));
  QVERIFY(h.WriteFile("Backups/Anna/Anna 2026-12-11 09-00-00.gol", Crlf({"[G]Old"})));
  h.StartWithUser("Anna", {"[S][Swim]xxxxxx", "[G]Swim"});
  RestoreDlg *dlg = OpenRestore(h);
  h.Boxes().ExpectQuestion(Answer::Yes);
  Press(dlg, "RestoreBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.GoalRows(), QStringList{"Old:xxxxxx"});
  // The save before the restore kept the profile at 10:00; the restore needs no second copy.
  QCOMPARE(CopyNames(h, "Anna"),
           QStringList({"Anna 2026-12-12 10-00-00.gol", "Anna 2026-12-11 09-00-00.gol"}));
  QCOMPARE(ReadBytes(h.PathOf("Backups/Anna/Anna 2026-12-12 10-00-00.gol")),
           Crlf({"[S][Swim]xxxxxx", "[G]Swim"}));
}

void TestRestore::deletedUserComesBack() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Climb"})));
  h.StartWithUser("Anna", {"[S][Swim]xxxxxx", "[G]Swim", "[V][Swim]Across the lake"});
  h.AddMinutes(30);
  h.ChooseTab(1);
  h.ChooseTab(0); // a copy of Anna at 10:30
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteUser"); // the wrong user
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Entries("UserBox"), QStringList({"Ben", "New User"}));
  QVERIFY(!QFile::exists(h.PathOf("Anna.gol")));
  h.ChooseUser("Ben");

  RestoreDlg *dlg = OpenRestore(h);
  QVERIFY(Rows(dlg, "CopyList").isEmpty()); // Ben has no copy yet
  QVERIFY(!dlg->findChild<QPushButton *>("RestoreBtn")->isEnabled());
  QCOMPARE(Rows(dlg, "DeletedList"), QStringList{"Anna | Sat 12 Dec 2026, 10:30:00 | 1"});
  Press(dlg, "BringBackBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Entries("UserBox"), QStringList({"Anna", "Ben", "New User"}));
  QCOMPARE(h.Window().UserBoxText(), QString("Anna"));
  QCOMPARE(h.GoalRows(), QStringList{"Swim:xxxxxx"});
  QCOMPARE(h.ProfileLines("Anna"),
           QStringList({"[V][Swim]Across the lake", "[S][Swim]xxxxxx", "[G]Swim"}));
  QCOMPARE(CopyNames(h, "Anna"), QStringList{"Anna 2026-12-12 10-30-00.gol"});
  QVERIFY(ListDeletedUsers(h.DataDir(), h.Now()).isEmpty());
  // The next start lists her as any user.
  QVERIFY(h.Close());
  h.Start();
  QCOMPARE(h.Entries("UserBox"), QStringList({"Anna", "Ben", "New User"}));
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestRestore::clearAllThenDeleteTheseBackupsNow() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Climb"})));
  h.StartWithUser("Anna", {"[G]Swim"});
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteProfiles");
  QCOMPARE(h.Entries("UserBox"), QStringList{"New User"});

  h.AddMinutes(5);
  RestoreDlg *dlg = OpenRestore(h);
  QVERIFY(dlg->findChild<QLabel *>("CopiesLbl")->text().startsWith("No user is chosen"));
  // Anna, unchanged on screen, needed no save and so no copy of her own.
  QCOMPARE(Rows(dlg, "DeletedList"), QStringList({"Anna | Sat 12 Dec 2026, 10:00:00 | 0",
                                                  "Ben | Sat 12 Dec 2026, 10:00:00 | 0"}));
  ClickTableRow(dlg, "DeletedList", 1);
  h.Boxes().ExpectQuestion(Answer::No);
  Press(dlg, "DeleteNowBtn");
  QCOMPARE(Rows(dlg, "DeletedList").size(), 2);
  h.Boxes().ExpectQuestion(Answer::Yes);
  Press(dlg, "DeleteNowBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Boxes().shown.last().caption, QString("Delete these backups now"));
  QCOMPARE(Rows(dlg, "DeletedList"), QStringList{"Anna | Sat 12 Dec 2026, 10:00:00 | 0"});
  QVERIFY(!QFileInfo::exists(h.PathOf("Backups/Ben/Deleted 2026-12-12 10-00-00")));
  h.Click("CloseBtn");
  QVERIFY(h.Close());

  // A month and more later, after work on 5 January: opening the dialog removes nothing...
  QVERIFY(QDir().mkpath(h.PathOf("Backups/Cid")));
  QVERIFY(h.WriteFile("Backups/Cid/Cid 2027-01-05 18-00-00.gol", Crlf({"[G]Ski"})));
  h.SetNow(QDateTime(QDate(2027, 1, 12), QTime(10, 0)));
  h.Start();
  dlg = OpenRestore(h);
  QCOMPARE(Rows(dlg, "DeletedList").size(), 1);
  h.Click("CloseBtn");
  // ...the next deletion lets Anna go, her thirty days being over by a clock the backups agree
  // with.
  h.CreateUser("Dan");
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteUser");
  dlg = OpenRestore(h);
  QCOMPARE(Rows(dlg, "DeletedList").size(), 1); // Dan
  QVERIFY(!QFileInfo::exists(h.PathOf("Backups/Anna/Deleted 2026-12-12 10-00-00")));
  h.Click("CloseBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
}

void TestRestore::backupsWrittenAfterTheStartDoNotVouchForTheClock_data() {
  QTest::addColumn<QString>("written");   // a copy dated now, by another copy of the program
  QTest::addColumn<bool>("eveExpires");
  // The newest copy at the start is of 1 October: a clock at 12 December is not vouched for.
  QTest::newRow("nothing written") << "" << false;
  QTest::newRow("written after the start") << "after" << false;
  // A copy of 10 December there at the start vouches for the clock: Eve's 72 days are over.
  QTest::newRow("there at the start") << "before" << true;
}

// The backups looked at for the clock are those there were when the window came up, not those
// written since (the listing waits for the first activation, not for the first deletion).
void TestRestore::backupsWrittenAfterTheStartDoNotVouchForTheClock() {
  QFETCH(QString, written);
  QFETCH(bool, eveExpires);
  WindowHarness h;
  const QString eve = "Backups/Eve/Deleted 2026-10-01 10-00-00";
  QVERIFY(QDir().mkpath(h.PathOf(eve)));
  QVERIFY(h.WriteFile(eve + "/Eve.gol", Crlf({"[G]Sail"})));
  const auto writeCopy = [&] {
    QVERIFY(QDir().mkpath(h.PathOf("Backups/Zed")));
    QVERIFY(h.WriteFile("Backups/Zed/Zed 2026-12-10 09-00-00.gol", Crlf({"[G]Row"})));
  };
  if (written == "before")
    writeCopy();
  h.Start();
  if (written == "after")
    writeCopy();
  h.CreateUser("Dan");
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteUser");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(QFileInfo::exists(h.PathOf(eve)), !eveExpires);
}

void TestRestore::deletedUserWhoseNameIsTakenStaysDeleted() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Swim"});
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Click("DeleteUser");
  h.CreateUser("anna"); // the same name in another letter case
  RestoreDlg *dlg = OpenRestore(h);
  h.Boxes().ExpectNotice();
  Press(dlg, "BringBackBtn");
  AW_VERIFY_DIALOGS(h.Boxes());
  QVERIFY(h.Boxes().shown.last().text.startsWith("A user named Anna exists already"));
  QCOMPARE(Rows(dlg, "DeletedList").size(), 1);
  QCOMPARE(h.Window().UserBoxText(), QString("anna"));
  QVERIFY(!QFile::exists(h.PathOf("Anna.gol")));
}

void TestRestore::deletionThatCannotBeKeptAsksFirst() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Backups", "not a folder"));
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Climb"})));
  h.StartWithUser("Anna", {"[G]Swim"});
  h.Click("French1");
  h.Boxes().ExpectQuestion(Answer::Yes);
  h.Boxes().ExpectChoice(1); // delete without a copy
  h.Click("DeleteUser");
  AW_VERIFY_DIALOGS(h.Boxes());
  const QString text = h.Boxes().shown.last().text;
  QVERIFY2(text.startsWith("Le profil de Anna ne peut pas être gardé parmi les sauvegardes") &&
               text.contains(QDir::toNativeSeparators(h.PathOf("Anna.gol"))),
           qPrintable(text));
  QVERIFY(!QFile::exists(h.PathOf("Anna.gol")));
  QVERIFY(!h.Entries("UserBox").contains("Anna") && h.Entries("UserBox").contains("Ben"));
  QCOMPARE(h.FileBytes("Ben.gol"), Crlf({"[G]Climb"}));
  QCOMPARE(h.FileBytes("Backups"), QByteArray("not a folder"));
}

void TestRestore::dialogSpeaksTheLanguage() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Swim"});
  h.Click("French1");
  h.OpenMenu("File1");
  QCOMPARE(h.Action("RestoreBackup1")->text(), QString("&Restaurer une sauvegarde..."));
  RestoreDlg *dlg = OpenRestore(h);
  QCOMPARE(dlg->windowTitle(), QString("Restaurer une sauvegarde"));
  QCOMPARE(dlg->findChild<QPushButton *>("DeleteNowBtn")->text(),
           QString("&Effacer ces sauvegardes maintenant"));
  // Every control is named for a screen reader.
  for (const char *name : {"CopyList", "GoalNames", "DeletedList"})
    QVERIFY2(!dlg->findChild<QWidget *>(name)->accessibleName().isEmpty(), name);
  h.Click("CloseBtn");
  h.Click("English1");
  h.OpenMenu("File1");
  QCOMPARE(h.Action("RestoreBackup1")->text(), QString("&Restore from a Backup..."));
}

QTEST_MAIN(TestRestore)
#include "test_restore.moc"
