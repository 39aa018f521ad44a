// Every write of a profile through one door, as a person meets it: work reaches the disk within
// seconds on every page, every road keeps a backup copy, the person's own files beside the
// profiles are never touched, what is written reads back, and a wrong clock removes nothing.

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

#include "app/page_control.h"
#include "app/restore_dlg.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::Crlf;
using aimwright::testing::WindowHarness;

namespace {

constexpr int kVisions = 1;

// The bytes a close would write at this moment: the store, the shown page's lines last.
QByteArray WhatACloseWrites(WindowHarness &h) {
  return Crlf(h.Context().Store().Lines());
}

// Files of the data directory and below, relative, sorted.
QStringList AllFiles(const QString &dir) {
  QStringList out;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext())
    out << QDir(dir).relativeFilePath(it.next());
  out.sort();
  return out;
}

QStringList CopiesOf(WindowHarness &h, const QString &user) {
  return QDir(h.DataDir() + "Backups/" + user).entryList({"*.gol"},
                                                         QDir::Files, QDir::Name);
}

} // namespace

class TestEveryWrite : public QObject {
  Q_OBJECT

private slots:
  void workReachesTheDiskWithinSeconds_data();
  void workReachesTheDiskWithinSeconds();
  void lookingWritesNothing();
  void autosaveFailureIsSaidOncePerReason();
  void closeKeepsACopyFromBeforeTheMistake();
  void personsFilesBesideTheProfilesSurvive();
  void deleteUserKeepsWhatWasJustTyped_data();
  void deleteUserKeepsWhatWasJustTyped();
  void deleteThatCannotKeepACopyAsksFirst();
  void aProfileThatWouldNotReadBackIsNotWritten();
  void clockSetBackRemovesNoCopy();
  void restoreDialogRemovesNothing();
};

void TestEveryWrite::workReachesTheDiskWithinSeconds_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("text") << "text";
  QTest::newRow("list") << "list";
  QTest::newRow("ticks") << "ticks";
}

void TestEveryWrite::workReachesTheDiskWithinSeconds() {
  QFETCH(QString, kind);
  WindowHarness h;
  h.WorkOnAPage(kind);
  const QStringList wanted =
      kind == "text"   ? QStringList{"[V][Run]Cross the line smiling"}
      : kind == "list" ? QStringList{"[C][Run][Week one]Buy shoes", "[I][Run][Week one]Join a club"}
                       : QStringList{"[S][Run]smxxxx"};
  // The store has the work at once, the page still shown.
  const QStringList stored = h.Context().Store().Lines();
  for (const QString &line : wanted)
    QVERIFY2(stored.contains(line), qPrintable(line));
  const QByteArray before = h.FileBytes("Anna.gol");
  QVERIFY(before != WhatACloseWrites(h)); // the page's own moments have not written it
  h.LetAutosaveTime(1000);
  QCOMPARE(h.FileBytes("Anna.gol"), before); // typing may go on: not yet
  h.LetAutosaveTime(1000);
  QCOMPARE(h.FileBytes("Anna.gol"), WhatACloseWrites(h));
  // And the next start reads it all back.
  const QStringList written = h.ProfileLines("Anna");
  for (const QString &line : wanted)
    QVERIFY2(written.contains(line), qPrintable(line));
  QVERIFY(h.Boxes().VerifyAllConsumed());
}

void TestEveryWrite::lookingWritesNothing() {
  WindowHarness h;
  // Goals written apart from their marks: the page would write them back in another order.
  h.StartWithUser("Anna", {"[G]Run", "[V][Run]far", "[S][Run]smartl"});
  const QDateTime written = QFileInfo(h.PathOf("Anna.gol")).lastModified();
  h.ClickRow("ListBox1", 0);
  h.LetAutosaveTime(5000);
  h.LetAutosaveTime(5000);
  QCOMPARE(h.FileBytes("Anna.gol"), Crlf({"[G]Run", "[V][Run]far", "[S][Run]smartl"}));
  QCOMPARE(QFileInfo(h.PathOf("Anna.gol")).lastModified(), written);
  QVERIFY(CopiesOf(h, "Anna").isEmpty());
}

void TestEveryWrite::autosaveFailureIsSaidOncePerReason() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[S][Run]xxxxxx", "[G]Run"});
  h.ClickRow("ListBox1", 0);
  h.ChooseTab(kVisions);
  // A file where the profile's folder should be: every save fails for the same reason.
  QVERIFY(h.WriteFile("blocker", "a file"));
  const QString blocked = h.PathOf("blocker/Anna.gol");
  h.Context().session.SetPathForTesting(blocked);
  h.TypeInto("VisMemo", "one");
  h.Boxes().ExpectError();
  h.LetAutosaveTime(2000);
  QVERIFY(h.Boxes().shown.last().text.contains("blocker"));
  h.TypeInto("VisMemo", " two");
  h.LetAutosaveTime(2000); // the same reason again: said already
  h.TypeInto("VisMemo", " three");
  h.LetAutosaveTime(2000);
  QVERIFY(h.Boxes().VerifyAllConsumed());
  // Once a save goes through, the next failure is said again.
  h.Context().session.SetPathForTesting(h.PathOf("Anna.gol"));
  h.TypeInto("VisMemo", " four");
  h.LetAutosaveTime(2000);
  QVERIFY(h.ProfileLines("Anna").contains("[V][Run]one two three four"));
  h.Context().session.SetPathForTesting(blocked);
  h.TypeInto("VisMemo", " five");
  h.Boxes().ExpectError();
  h.LetAutosaveTime(2000);
  QVERIFY(h.Boxes().VerifyAllConsumed());
  h.Context().session.SetPathForTesting(h.PathOf("Anna.gol"));
}

void TestEveryWrite::closeKeepsACopyFromBeforeTheMistake() {
  WindowHarness h;
  h.StartWithUser("Anna", {"[S][Run]xxxxxx", "[G]Run", "[V][Run]far"});
  h.ClickRow("ListBox1", 0);
  h.Boxes().ExpectNotice(); // the congratulation
  h.Click("GABtn");         // on the wrong goal
  QVERIFY(h.Close());
  const QStringList copies = CopiesOf(h, "Anna");
  QCOMPARE(copies.size(), 1);
  QCOMPARE(h.FileBytes("Backups/Anna/" + copies.first()),
           Crlf({"[S][Run]xxxxxx", "[G]Run", "[V][Run]far"}));
  QVERIFY(h.ProfileLines("Anna").contains("[O][V][Run]far"));
}

void TestEveryWrite::personsFilesBesideTheProfilesSurvive() {
  WindowHarness h;
  const QStringList persons = {"Anna.gol.250101", "Anna.gol.copy12", "Anna.gol.backup",
                               "Ben.gol.aBcDeF"};
  for (const QString &name : persons)
    QVERIFY(h.WriteFile(name, "my own notes\r\n"));
  QVERIFY(h.WriteFile("Ben.gol", Crlf({"[G]Swim"})));
  h.StartWithUser("Anna", {"[G]Run"});
  h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  h.Window().DeleteUserClick();
  h.ChooseUser("Ben");
  h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  h.Window().DeleteProfilesClick();
  QVERIFY(h.Boxes().VerifyAllConsumed());
  for (const QString &name : persons)
    QCOMPARE(h.FileBytes(name), QByteArray("my own notes\r\n"));
  QVERIFY(!QFileInfo::exists(h.PathOf("Anna.gol")) && !QFileInfo::exists(h.PathOf("Ben.gol")));
}

void TestEveryWrite::deleteUserKeepsWhatWasJustTyped_data() {
  QTest::addColumn<QString>("command");
  QTest::newRow("Delete User") << "DeleteUser";
  QTest::newRow("Clear ALL Profiles") << "DeleteProfiles";
}

void TestEveryWrite::deleteUserKeepsWhatWasJustTyped() {
  QFETCH(QString, command);
  WindowHarness h;
  h.StartWithUser("Anna", {"[S][Run]xxxxxx", "[G]Run"});
  h.InsertGoal("Swim"); // a moment before the deletion, never saved by a page change
  h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  h.Click(command);
  const QList<DeletedUser> deleted = ListDeletedUsers(h.DataDir(), h.Now());
  QCOMPARE(deleted.size(), 1);
  QFile kept(deleted.first().ProfilePath());
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QVERIFY(kept.readAll().contains("[G]Swim\r\n"));
}

void TestEveryWrite::deleteThatCannotKeepACopyAsksFirst() {
  for (const int answer : {0, 1}) { // keep the user; delete without a copy
    WindowHarness h;
    QVERIFY(h.WriteFile("Backups", "a file where the backups' folder goes"));
    QVERIFY(h.WriteFile("qor.ini", "F"));
    h.StartWithUser("Anna", {"[S][Run]xxxxxx", "[G]Run"});
    h.InsertGoal("Swim");
    h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
    h.Boxes().ExpectChoice(answer);
    h.Window().DeleteUserClick();
    QVERIFY(h.Boxes().VerifyAllConsumed());
    const auto &asked = h.Boxes().shown.last();
    QCOMPARE(asked.caption, QString("Aucune copie possible"));
    QCOMPARE(asked.choices, QStringList({"Garder l'utilisateur", "Effacer sans copie"}));
    if (answer == 0) {
      // Nothing went: the user is still chosen, the typed goal saved.
      QCOMPARE(h.Context().CurrentUser(), QString("Anna"));
      QVERIFY(h.ProfileLines("Anna").contains("[G]Swim"));
      QVERIFY(h.Entries("UserBox").contains("Anna"));
    } else {
      QVERIFY(!QFileInfo::exists(h.PathOf("Anna.gol")));
      QVERIFY(!h.Entries("UserBox").contains("Anna"));
    }
  }
}

void TestEveryWrite::aProfileThatWouldNotReadBackIsNotWritten() {
  WindowHarness h;
  QStringList lines(kMaxProfileLines - 2, QStringLiteral("[I][Run][Week]x"));
  lines.prepend("[G]Run");
  lines.prepend("[S][Run]xxxxxx");
  h.StartWithUser("Anna", lines);
  const QByteArray before = h.FileBytes("Anna.gol");
  h.InsertGoal("Swim"); // one line more than a profile may hold, two with its marks
  enum { kTryAgain, kCloseWithoutSaving, kStayOpen };
  h.Boxes().ExpectChoice(kStayOpen);
  QVERIFY(!h.Close());
  const QString said = h.Boxes().shown.last().text;
  QVERIFY2(said.contains("1000002 lines") && said.contains("at most 1000000 lines"),
           qPrintable(said));
  QVERIFY(h.FileBytes("Anna.gol") == before);
  // The autosave says so once and leaves the file as it is.
  h.Boxes().ExpectError();
  h.LetAutosaveTime(2000);
  QVERIFY(h.Boxes().shown.last().text.contains("Delete some lines"));
  QVERIFY(h.FileBytes("Anna.gol") == before);
  QVERIFY(h.Boxes().VerifyAllConsumed());
}

void TestEveryWrite::clockSetBackRemovesNoCopy() {
  WindowHarness h;
  QVERIFY(QDir().mkpath(h.PathOf("Backups/Anna")));
  const QDateTime first(QDate(2026, 10, 1), QTime(9, 0));
  for (int i = 0; i < 40; ++i)
    QVERIFY(h.WriteFile("Backups/Anna/" + BackupFileName("Anna.gol", first.addSecs(i * 7200)),
                        Crlf({"[G]Run"})));
  h.StartWithUser("Anna", {"[S][Run]xxxxxx", "[G]Run"});
  h.SetNow(QDateTime(QDate(2000, 1, 1), QTime(0, 0))); // a dead clock battery
  h.ClickRow("ListBox1", 0);
  h.ToggleMark(1, 0);
  h.ChooseTab(kVisions); // the Goals page's hide saves
  QCOMPARE(CopiesOf(h, "Anna").size(), 41);
}

void TestEveryWrite::restoreDialogRemovesNothing() {
  WindowHarness h;
  // A user deleted long ago, by a clock far ahead of every copy: nothing is trusted to expire.
  const QString deleted = "Backups/Ben/Deleted 2026-09-01 10-00-00/";
  QVERIFY(QDir().mkpath(h.PathOf(deleted)));
  QVERIFY(h.WriteFile(deleted + "Ben.gol", Crlf({"[G]Swim"})));
  h.StartWithUser("Anna", {"[G]Run"});
  h.SetNow(QDateTime(QDate(2036, 1, 1), QTime(12, 0)));
  const QStringList before = AllFiles(h.DataDir());
  h.Window().RestoreBackup1Click();
  QVERIFY(h.Window().RestoreDialog());
  h.Window().RestoreDialog()->reject();
  QApplication::processEvents();
  QVERIFY(QFileInfo::exists(h.PathOf(deleted + "Ben.gol")));
  QCOMPARE(AllFiles(h.DataDir()), before);
}

QTEST_MAIN(TestEveryWrite)
#include "test_every_write.moc"
