// Two copies of the program on one data directory, and profiles changed behind the program's
// back: nobody's saved lines are dropped unasked.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "app/page_control.h"
#include "i18n/messages.h"
#include "i18n/save_texts.h"
#include "profile/profile_lock.h"
#include "tests/support/window_harness.h"

using namespace aimwright;
using namespace aimwright::testing;

namespace {

using Kind = ScriptedDialogs::Kind;

// Files "keep both" left beside the profile.
QStringList KeptCopies(const WindowHarness &h) {
  return QDir(h.DataDir()).entryList({QStringLiteral("*.kept")}, QDir::Files, QDir::Name);
}

// The profile's goal lines as they are on disk, in order.
QStringList GoalLinesOnDisk(const WindowHarness &h, const QString &user) {
  QStringList goals;
  for (const QString &line : h.ProfileLines(user))
    if (line.startsWith(QLatin1String("[G]")))
      goals << line.mid(3);
  return goals;
}

bool WriteSettings(const WindowHarness &h, const QString &code) {
  return h.WriteFile(QStringLiteral("qor.ini"), code.toLatin1() + "\r\n");
}

Language LanguageOf(const QString &code) {
  return code == u"F" ? Language::French : code == u"S" ? Language::Spanish : Language::English;
}

// A copy of the program that takes the profile's lock and dies without letting go of it.
void LockInADyingProcess(const QString &profilePath, bool killed) {
  const pid_t child = fork();
  if (child == 0) {
    ProfileLock lock;
    const bool locked = lock.Lock(profilePath).outcome == ProfileLock::Outcome::Locked;
    if (killed)
      raise(SIGKILL);
    _exit(locked ? 0 : 1); // no destructor runs: the lock file stays
  }
  int status = 0;
  waitpid(child, &status, 0);
}

} // namespace

class TestOneWriter : public QObject {
  Q_OBJECT

private slots:
  void secondWindowIsToldAndChoosesNothing_data();
  void secondWindowIsToldAndChoosesNothing();
  void profileFreedWhenTheOtherWindowCloses();
  void deleteAndClearLeaveProfilesOpenElsewhere();
  void lockOfAKilledCopyIsTakenOver_data();
  void lockOfAKilledCopyIsTakenOver();
  void changedBehindTheProgramsBack_data();
  void changedBehindTheProgramsBack();
  void sameContentOrNoFileIsNotAsked_data();
  void sameContentOrNoFileIsNotAsked();
  void closeAsksTooAndCancelKeepsTheWindow_data();
  void closeAsksTooAndCancelKeepsTheWindow();
  void heldBackSavesAreShownAndAskedAgain_data();
  void heldBackSavesAreShownAndAskedAgain();
  void lockAndKeptCopiesAreNeverUsers();
};

void TestOneWriter::secondWindowIsToldAndChoosesNothing_data() {
  QTest::addColumn<QString>("code");
  QTest::newRow("English") << "E";
  QTest::newRow("French") << "F";
  QTest::newRow("Spanish") << "S";
}

void TestOneWriter::secondWindowIsToldAndChoosesNothing() {
  QFETCH(QString, code);
  WindowHarness first;
  QVERIFY(WriteSettings(first, code));
  first.StartWithUser("Anna", {"[G]Run"});
  QCOMPARE(first.Context().CurrentUser(), QString("Anna"));
  QVERIFY(QFileInfo::exists(first.PathOf("Anna.gol.lock")));

  WindowHarness second(first);
  QVERIFY(second.WriteFile("Ben.gol", Crlf({"[G]Swim"})));
  second.Start();
  second.Boxes().ExpectNotice();
  second.ChooseUser("Anna");
  AW_VERIFY_DIALOGS(second.Boxes());

  // Told in the language of the settings, with who holds it and the lock file.
  const ScriptedDialogs::Box &box = second.Boxes().shown.constLast();
  const BoxText words = TextIn(Msg::ProfileOpenElsewhere, LanguageOf(code));
  QCOMPARE(box.caption, words.caption);
  QVERIFY2(box.text.startsWith(words.text.left(words.text.indexOf(u"%1"))), qPrintable(box.text));
  QVERIFY(box.text.contains(QString::number(QCoreApplication::applicationPid())));
  QVERIFY(box.text.contains(QDir::toNativeSeparators(first.PathOf("Anna.gol.lock"))));

  // Nothing chosen, read or written.
  QVERIFY(second.Context().session.Path().isEmpty());
  QVERIFY(second.Context().CurrentUser().isEmpty());
  QVERIFY(second.StoreLines().isEmpty());
  QVERIFY(second.GoalRows().isEmpty());
  QCOMPARE(second.Find<QComboBox>("UserBox")->currentIndex(), -1);
  QVERIFY(!second.Window().Pages()->isEnabled());
  QCOMPARE(second.FileBytes("Anna.gol"), Crlf({"[G]Run"}));

  // Another user is free; the first window still has Anna.
  second.ChooseUser("Ben");
  QCOMPARE(second.GoalRows(), QStringList({"Swim:xxxxxx"}));
  QCOMPARE(first.GoalRows(), QStringList({"Run:xxxxxx"}));
  AW_VERIFY_DIALOGS(second.Boxes());
  AW_VERIFY_DIALOGS(first.Boxes());
}

void TestOneWriter::profileFreedWhenTheOtherWindowCloses() {
  WindowHarness first;
  first.StartWithUser("Anna", {"[G]Run"});
  first.InsertGoal("Swim");

  WindowHarness second(first);
  QVERIFY(second.WriteFile("Ben.gol", ""));
  second.StartWithUser("Ben", {});
  second.Boxes().ExpectNotice();
  second.ChooseUser("Anna");
  QCOMPARE(second.Context().CurrentUser(), QString("Ben")); // Ben stays chosen
  QCOMPARE(second.Window().UserBoxText(), QString("Ben"));

  // The first window saves at its close and lets go; the second then gets every line.
  QVERIFY(first.Close());
  QVERIFY(!QFileInfo::exists(first.PathOf("Anna.gol.lock")));
  second.ChooseUser("Anna");
  QCOMPARE(second.GoalRows(), QStringList({"Run:xxxxxx", "Swim:xxxxxx"}));
  QVERIFY(QFileInfo::exists(first.PathOf("Anna.gol.lock")));
  QVERIFY(!QFileInfo::exists(first.PathOf("Ben.gol.lock")));
  QVERIFY(second.Close());
  QVERIFY(!QFileInfo::exists(first.PathOf("Anna.gol.lock")));
  AW_VERIFY_DIALOGS(second.Boxes());
}

void TestOneWriter::deleteAndClearLeaveProfilesOpenElsewhere() {
  WindowHarness first;
  QVERIFY(first.WriteFile("Ben.gol", Crlf({"[G]Swim"})));
  QVERIFY(first.WriteFile("Cara.gol", Crlf({"[G]Read"})));
  first.StartWithUser("Anna", {"[G]Run"});

  WindowHarness second(first);
  second.Start();
  second.ChooseUser("Ben");

  // Ben, loaded here, goes; the box then shows Anna, who is open in the first window.
  second.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  second.Click("DeleteUser");
  QVERIFY(!QFileInfo::exists(second.PathOf("Ben.gol")));
  QVERIFY(!QFileInfo::exists(second.PathOf("Ben.gol.lock")));
  QCOMPARE(second.Window().UserBoxText(), QString("Anna"));
  second.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  second.Boxes().ExpectNotice();
  second.Click("DeleteUser");
  AW_VERIFY_DIALOGS(second.Boxes());
  QVERIFY(second.Boxes().shown.constLast().text.endsWith(": Anna"));
  QCOMPARE(second.FileBytes("Anna.gol"), Crlf({"[G]Run"}));
  QCOMPARE(second.Entries("UserBox"), QStringList({"Anna", "Cara", "New User"}));

  // Clearing all profiles deletes Cara's and names Anna's, which stays listed.
  second.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  second.Boxes().ExpectNotice();
  second.Click("DeleteProfiles");
  AW_VERIFY_DIALOGS(second.Boxes());
  QVERIFY(second.Boxes().shown.constLast().text.endsWith(": Anna"));
  QVERIFY(!QFileInfo::exists(second.PathOf("Cara.gol")));
  QCOMPARE(second.FileBytes("Anna.gol"), Crlf({"[G]Run"}));
  QVERIFY(QFileInfo::exists(second.PathOf("Anna.gol.lock")));
  QCOMPARE(second.Entries("UserBox"), QStringList({"Anna", "New User"}));

  // The first window goes on with Anna as before.
  first.InsertGoal("Walk");
  QVERIFY(first.Close());
  QCOMPARE(GoalLinesOnDisk(first, "Anna"), QStringList({"Run", "Walk"}));
  AW_VERIFY_DIALOGS(first.Boxes());
}

void TestOneWriter::lockOfAKilledCopyIsTakenOver_data() {
  QTest::addColumn<bool>("killed");
  QTest::newRow("ended without letting go") << false;
  QTest::newRow("killed") << true;
}

void TestOneWriter::lockOfAKilledCopyIsTakenOver() {
  QFETCH(bool, killed);
  WindowHarness h;
  QVERIFY(h.WriteFile("Anna.gol", Crlf({"[G]Run"})));
  LockInADyingProcess(h.PathOf("Anna.gol"), killed);
  QVERIFY(QFileInfo::exists(h.PathOf("Anna.gol.lock")));
  h.Start();
  h.ChooseUser("Anna"); // no box: the dead copy's lock is recovered
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(h.Context().CurrentUser(), QString("Anna"));
  QCOMPARE(h.GoalRows(), QStringList({"Run:xxxxxx"}));
  // It is this window's now: a second window is kept off.
  WindowHarness second(h);
  second.Start();
  second.Boxes().ExpectNotice();
  second.ChooseUser("Anna");
  AW_VERIFY_DIALOGS(second.Boxes());
}

void TestOneWriter::changedBehindTheProgramsBack_data() {
  QTest::addColumn<int>("answer"); // 0 keep both, 1 reload, 2 cancel
  QTest::newRow("keep both") << 0;
  QTest::newRow("reload") << 1;
  QTest::newRow("cancel") << 2;
}

void TestOneWriter::changedBehindTheProgramsBack() {
  QFETCH(int, answer);
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run"});
  h.InsertGoal("Swim");
  h.ChooseTab(4); // first save
  QCOMPARE(GoalLinesOnDisk(h, "Anna"), QStringList({"Run", "Swim"}));
  h.ChooseTab(0);

  // A sync folder brings another machine's copy.
  const QByteArray theirs = Crlf({"[G]Run", "[G]Fly"});
  QVERIFY(h.WriteFile("Anna.gol", theirs));
  h.InsertGoal("Walk");
  h.Boxes().ExpectChoice(answer);
  h.ChooseTab(4); // second save
  QApplication::processEvents();
  AW_VERIFY_DIALOGS(h.Boxes());
  const ScriptedDialogs::Box &box = h.Boxes().shown.constLast();
  QCOMPARE(box.kind, Kind::Choice);
  QCOMPARE(box.choices, QStringList({"Keep Both", "Reload", "Cancel"}));
  QCOMPARE(box.icon, Dialogs::Icon::Exclamation);
  QVERIFY(box.text.contains("lost")); // reloading drops what was typed: the box says so

  switch (answer) {
  case 0: { // their file kept beside, byte for byte, then ours saved
    QCOMPARE(KeptCopies(h).size(), 1);
    QVERIFY(box.text.contains(KeptCopies(h).constFirst()));
    QCOMPARE(h.FileBytes(KeptCopies(h).constFirst()), theirs);
    QCOMPARE(GoalLinesOnDisk(h, "Anna"), QStringList({"Run", "Swim", "Walk"}));
    break;
  }
  case 1: // their file shown; what was typed since the last save is gone
    QCOMPARE(h.FileBytes("Anna.gol"), theirs);
    QCOMPARE(h.Window().Pages()->ShownIndex(), 0);
    QCOMPARE(h.GoalRows(), QStringList({"Run:xxxxxx", "Fly:xxxxxx"}));
    QVERIFY(KeptCopies(h).isEmpty());
    break;
  case 2: // nothing written; the next save asks again
    QCOMPARE(h.FileBytes("Anna.gol"), theirs);
    QVERIFY(KeptCopies(h).isEmpty());
    h.ChooseTab(0);
    QCOMPARE(h.GoalRows(), QStringList({"Run:xxxxxx", "Swim:xxxxxx", "Walk:xxxxxx"}));
    h.Boxes().ExpectChoice(0);
    h.ChooseTab(4);
    AW_VERIFY_DIALOGS(h.Boxes());
    QCOMPARE(h.FileBytes(KeptCopies(h).constFirst()), theirs);
    QCOMPARE(GoalLinesOnDisk(h, "Anna"), QStringList({"Run", "Swim", "Walk"}));
    break;
  }
  // From here the file is this window's own again: saving and closing ask nothing.
  const QStringList onDisk = GoalLinesOnDisk(h, "Anna");
  h.ChooseTab(0);
  h.ChooseTab(4);
  QVERIFY(h.Close());
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(GoalLinesOnDisk(h, "Anna"), onDisk);
}

void TestOneWriter::sameContentOrNoFileIsNotAsked_data() {
  QTest::addColumn<QString>("change");
  QTest::newRow("rewritten with the same bytes") << "same";
  QTest::newRow("only its time changed") << "touch";
  QTest::newRow("removed") << "remove";
}

void TestOneWriter::sameContentOrNoFileIsNotAsked() {
  QFETCH(QString, change);
  WindowHarness h;
  h.StartWithUser("Anna", {"[G]Run"});
  h.ChooseTab(4);
  h.ChooseTab(0);
  const QByteArray saved = h.FileBytes("Anna.gol");
  if (change == u"same") {
    QVERIFY(h.WriteFile("Anna.gol", saved));
  } else if (change == u"touch") {
    QFile file(h.PathOf("Anna.gol"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime));
  } else {
    QVERIFY(QFile::remove(h.PathOf("Anna.gol")));
  }
  h.InsertGoal("Swim");
  h.ChooseTab(4);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(GoalLinesOnDisk(h, "Anna"), QStringList({"Run", "Swim"}));
  QVERIFY(KeptCopies(h).isEmpty());
}

void TestOneWriter::closeAsksTooAndCancelKeepsTheWindow_data() {
  QTest::addColumn<int>("answer"); // after a first Cancel: 0 keep both, 1 reload
  QTest::newRow("then keep both") << 0;
  QTest::newRow("then reload") << 1;
}

void TestOneWriter::closeAsksTooAndCancelKeepsTheWindow() {
  QFETCH(int, answer);
  WindowHarness h;
  QVERIFY(WriteSettings(h, "F"));
  h.StartWithUser("Anna", {"[G]Run"});
  h.InsertGoal("Swim");
  const QByteArray edited = Crlf({"[G]Run", "[G]Edited by hand"});
  QVERIFY(h.WriteFile("Anna.gol", edited));

  h.Boxes().ExpectChoice(2);
  QVERIFY(!h.Close());
  QVERIFY(h.Window().isVisible());
  QCOMPARE(h.Boxes().shown.constLast().caption,
           TextIn(Msg::ProfileChangedOnDisk, Language::French).caption);
  QCOMPARE(h.Boxes().shown.constLast().choices,
           QStringList({"Garder les deux", "Recharger", "Annuler"}));
  QCOMPARE(h.FileBytes("Anna.gol"), edited);

  h.Boxes().ExpectChoice(answer);
  if (answer == 0) {
    QVERIFY(h.Close());
    QCOMPARE(GoalLinesOnDisk(h, "Anna"), QStringList({"Run", "Swim"}));
    QCOMPARE(h.FileBytes(KeptCopies(h).constFirst()), edited);
  } else {
    // Reloading keeps the window open on the file as it is; the next close asks nothing.
    QVERIFY(!h.Close());
    QApplication::processEvents();
    QCOMPARE(h.GoalRows(), QStringList({"Run:xxxxxx", "Edited by hand:xxxxxx"}));
    QVERIFY(h.Close());
    QCOMPARE(GoalLinesOnDisk(h, "Anna"), QStringList({"Run", "Edited by hand"}));
    QVERIFY(KeptCopies(h).isEmpty());
  }
  AW_VERIFY_DIALOGS(h.Boxes());
  QVERIFY(!QFileInfo::exists(h.PathOf("Anna.gol.lock")));
}

void TestOneWriter::heldBackSavesAreShownAndAskedAgain_data() {
  QTest::addColumn<QString>("code");
  QTest::newRow("English") << "E";
  QTest::newRow("French") << "F";
  QTest::newRow("Spanish") << "S";
}

// Cancel at the autosave's question: the window says its changes are not on disk (the title's
// mark, a line in the person's language) and the next change asks again.
void TestOneWriter::heldBackSavesAreShownAndAskedAgain() {
  QFETCH(QString, code);
  WindowHarness h;
  QVERIFY(WriteSettings(h, code));
  h.StartWithUser("Anna", {"[G]Run"});
  const QString title = h.Window().windowTitle();
  const int height = h.Window().height();
  const QByteArray theirs = Crlf({"[G]Run", "[G]Elsewhere"});
  QVERIFY(h.WriteFile("Anna.gol", theirs));

  h.InsertGoal("Swim");
  h.Boxes().ExpectChoice(2); // Cancel
  h.LetAutosaveTime(5000);
  QCOMPARE(h.Boxes().shown.size(), 1);
  QVERIFY(h.Window().isWindowModified());
  QCOMPARE(h.Window().windowTitle(), title + "[*]");
  auto *line = h.Window().findChild<QLabel *>("SavesHeldBackLbl");
  QVERIFY(line && line->isVisible());
  QCOMPARE(line->text(), SavesHeldBackText(code).arg("Anna"));
  QCOMPARE(line->textFormat(), Qt::PlainText);
  QVERIFY(h.Window().height() > height); // the line takes room of its own
  // All of its words, on as many lines as they need at the window's width.
  QVERIFY(line->fontMetrics()
              .boundingRect(QRect(0, 0, line->width(), 1000), Qt::TextWordWrap, line->text())
              .height() <= line->height());
  // Time alone asks nothing; the next change asks again.
  h.LetAutosaveTime(30000);
  QCOMPARE(h.Boxes().shown.size(), 1);
  h.InsertGoal("Ride");
  h.Boxes().ExpectChoice(2);
  h.LetAutosaveTime(5000);
  QCOMPARE(h.Boxes().shown.size(), 2);
  QVERIFY(line->isVisible());
  QCOMPARE(h.FileBytes("Anna.gol"), theirs);

  h.InsertGoal("Hike");
  h.Boxes().ExpectChoice(0); // Keep Both
  h.LetAutosaveTime(5000);
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(GoalLinesOnDisk(h, "Anna"), QStringList({"Run", "Swim", "Ride", "Hike"}));
  QVERIFY(!h.Window().isWindowModified());
  QCOMPARE(h.Window().windowTitle(), title);
  QVERIFY(!line->isVisible());
  QCOMPARE(h.Window().height(), height);
}

void TestOneWriter::lockAndKeptCopiesAreNeverUsers() {
  WindowHarness h;
  QVERIFY(h.WriteFile("Ben.gol", ""));
  QVERIFY(h.WriteFile("Ben.gol.2026-12-12_18-30-05.kept", Crlf({"[G]Old"})));
  QVERIFY(h.WriteFile("Cara.gol.lock", "")); // a lock with no profile
  h.StartWithUser("Anna", {"[G]Run"});
  QCOMPARE(h.Entries("UserBox"), QStringList({"Anna", "Ben", "New User"}));

  // A restart lists the same users while Anna's lock is held by another window.
  WindowHarness second(h);
  second.Start();
  QCOMPARE(second.Entries("UserBox"), QStringList({"Anna", "Ben", "New User"}));

  // Clearing all profiles (Anna is this window's own) leaves kept copies and others' locks.
  h.Boxes().ExpectQuestion(Dialogs::Answer::Yes);
  h.Click("DeleteProfiles");
  AW_VERIFY_DIALOGS(h.Boxes());
  QCOMPARE(QDir(h.DataDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
           QStringList({"Ben.gol.2026-12-12_18-30-05.kept", "Cara.gol.lock", "qor.ini"}));
  QCOMPARE(h.Entries("UserBox"), QStringList({"New User"}));
}

QTEST_MAIN(TestOneWriter)
#include "test_one_writer.moc"
