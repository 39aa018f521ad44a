// The door every profile write goes through, without a window: what a save writes and when it
// writes nothing, the limits shared with the reader, what is left beside the profiles, the
// deletions that cannot keep a copy, and the autosave's timing.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include "session/autosave.h"
#include "session/profile_session.h"
#include "tests/support/shown_page.h"

using namespace aimwright;

using aimwright::testing::ShownPage;

namespace {

QByteArray ReadBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList FilesIn(const QString &dir) {
  QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  names.sort();
  return names;
}

// A session on a fresh data directory, its clock fixed at noon of 2026-12-12.
struct Fixture {
  QTemporaryDir root;
  QString dataDir = root.path() + "/data/";
  QDateTime now = QDateTime(QDate(2026, 12, 12), QTime(12, 0));
  ProfileSession session{dataDir, [this] { return now; }};
  ShownPage pending{session};
  int diskQuestions = 0;
  DiskChoice diskAnswer = DiskChoice::Cancel;
  QList<NoCopyQuestion> noCopyQuestions;
  NoCopyChoice noCopyAnswer = NoCopyChoice::KeepUser;

  Fixture() {
    QDir().mkpath(dataDir);
    session.askChangedOnDisk = [this](const DiskQuestion &) {
      ++diskQuestions;
      return diskAnswer;
    };
    session.askDeleteWithoutCopy = [this](const NoCopyQuestion &q) {
      noCopyQuestions << q;
      return noCopyAnswer;
    };
  }
  QString PathOf(const QString &name) const { return dataDir + name; }
  bool Open(const QString &user) { return session.Open(user).Ok(); }
};

} // namespace

class TestSession : public QObject {
  Q_OBJECT

private slots:
  void saveWritesStoreThenPageLines();
  void saveOfManyPiecesWritesEveryByteInOrder();
  void nothingChangedWritesNothing();
  void aSaveOfTheSameSizeComparesTheBytes();
  void textTheFileCannotHoldIsRefusedAndTheFileKept();
  void limitsOfTheReaderHoldForWriting_data();
  void limitsOfTheReaderHoldForWriting();
  void changedOnDiskAsksAgainAtTheNextChange();
  void heldBackEndsWithALoad();
  void chosenAgainAtOnceAfterItsOwnSave();
  void filesBesideTheProfilesAreLeftAlone();
  void leftoversGoAtTheFirstLoadAndAfterACopyThatDied();
  void deleteKeepsTheProfileAsItStands();
  void deleteThatCannotKeepACopyAsksFirst_data();
  void deleteThatCannotKeepACopyAsksFirst();
  void clearAllAsksForTheOneWithoutACopy();
  void restoreKeepsTheCopyItRestores();
  void autosaveTiming_data();
  void autosaveTiming();
  void autosaveTriesAFailedSaveAgainOnlyAfterAChange();
};

void TestSession::saveWritesStoreThenPageLines() {
  Fixture f;
  QVERIFY(f.Open("Anna"));
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), QByteArray()); // created empty
  f.session.Store().AppendLine("[G]Run");
  f.pending = {"[V][Run]a vision"};
  QCOMPARE(f.session.Save().status, SaveOutcome::Status::Saved);
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), QByteArray("[G]Run\r\n[V][Run]a vision\r\n"));
  // Nothing in memory moved: the page's line is still the page's.
  QCOMPARE(f.session.Store().Count(), 1);
  QCOMPARE(f.session.Store().PageLines(), QStringList{"[V][Run]a vision"});
}

// Lines as read, lines added one by one, lines around the size of the piece a save gathers
// its bytes in, and the page's lines: the file is their every byte, in order.
void TestSession::saveOfManyPiecesWritesEveryByteInOrder() {
  Fixture f;
  QByteArray read;
  for (int i = 0; i < 3000; ++i)
    read += "[I][Run][One]idea " + QByteArray::number(i) + "\r\n";
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), read));
  QVERIFY(f.Open("Anna"));
  ProfileStore &store = f.session.Store();
  QStringList expected = store.Lines();
  for (const qsizetype size : {qsizetype(65534), qsizetype(65535), qsizetype(65536),
                               qsizetype(70000), qsizetype(1), qsizetype(0), qsizetype(4095),
                               qsizetype(4096), qsizetype(4097), qsizetype(12)}) {
    const QString line = QString(size, u'\xe9'); // one byte each in the file
    store.AppendLine(line);
    expected << line;
  }
  for (int i = 0; i < 5000; ++i) {
    const QString line = QStringLiteral("[K][Run]task %1").arg(i);
    store.AppendLine(line);
    expected << line;
  }
  store.RemoveLinesIf([](const StoredLine &line) { return line.endsWith(u"7"); });
  expected.removeIf([](const QString &line) { return line.endsWith(u"7"); });
  const QStringList page = {"[V][Run]a vision", QString(40000, u'v')};
  f.pending = page;
  QCOMPARE(f.session.Save().status, SaveOutcome::Status::Saved);
  QByteArray wanted;
  for (const QString &line : expected + page)
    wanted += line.toLatin1() + "\r\n";
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), wanted);
  // And what was written is what the next load reads.
  QVERIFY(f.Open("Anna"));
  QCOMPARE(f.session.Store().Lines(), expected + page);
}

void TestSession::nothingChangedWritesNothing() {
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n[S][Run]smartl\r\n"));
  QVERIFY(f.Open("Anna"));
  const QDateTime before = QFileInfo(f.PathOf("Anna.gol")).lastModified();
  const qint64 inode = QFileInfo(f.PathOf("Anna.gol")).fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch();
  QTest::qWait(20);
  // The same lines, as a page holds them while shown: nothing to write, no copy to keep.
  f.session.Store().ReplaceAll({});
  f.pending = {"[G]Run", "[S][Run]smartl"};
  QCOMPARE(f.session.Save().status, SaveOutcome::Status::Unchanged);
  QCOMPARE(QFileInfo(f.PathOf("Anna.gol")).lastModified(), before);
  QCOMPARE(QFileInfo(f.PathOf("Anna.gol")).fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch(), inode);
  QVERIFY(!QFileInfo::exists(f.dataDir + "Backups"));
  // A file gone behind the program's back is written again although nothing changed here.
  QVERIFY(QFile::remove(f.PathOf("Anna.gol")));
  QCOMPARE(f.session.Save().status, SaveOutcome::Status::Saved);
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), QByteArray("[G]Run\r\n[S][Run]smartl\r\n"));
}

void TestSession::aSaveOfTheSameSizeComparesTheBytes() {
  // Long enough that a save hands stretches of the file as read straight from where they lie.
  Fixture f;
  QStringList lines;
  QByteArray bytes;
  for (int i = 0; i < 2000; ++i) {
    lines << QStringLiteral("[V][Run]a vision that takes a line, number %1").arg(i, 4, 10, QChar(u'0'));
    bytes += lines.last().toLatin1() + "\r\n";
  }
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), bytes));
  QVERIFY(f.Open("Anna"));
  // The same lines, held otherwise: nothing to write.
  f.session.Store().ReplaceAll(lines);
  QCOMPARE(f.session.Save().status, SaveOutcome::Status::Unchanged);
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), bytes);
  // A line from the middle moved to the end: the same size, and the stretch after it still
  // lies where it did in the file as read, though not where it goes in the new file.
  QVERIFY(f.Open("Anna"));
  const QString moved = lines.takeAt(1000);
  lines << moved;
  f.session.Store().RemoveLinesIf([&](const StoredLine &line) { return line == moved; });
  f.session.Store().AppendLine(moved);
  QCOMPARE(f.session.Save().status, SaveOutcome::Status::Saved);
  QByteArray wanted;
  for (const QString &line : lines)
    wanted += line.toLatin1() + "\r\n";
  QCOMPARE(wanted.size(), bytes.size());
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), wanted);
  // One letter changed in place at the end, as a page's line: written too.
  QVERIFY(f.Open("Anna"));
  f.session.Store().RemoveLinesIf([&](const StoredLine &line) { return line == moved; });
  f.pending = {QString(moved).replace(QStringLiteral("vision"), QStringLiteral("Vision"))};
  QCOMPARE(f.session.Save().status, SaveOutcome::Status::Saved);
  wanted.replace("a vision that takes a line, number 1000", "a Vision that takes a line, number 1000");
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), wanted);
}

void TestSession::textTheFileCannotHoldIsRefusedAndTheFileKept() {
  Fixture f;
  const QByteArray original("[G]Caf\xe9\n[V][Caf\xe9]\x80 5\n");
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), original));
  QVERIFY(f.Open("Anna"));
  ProfileStore &store = f.session.Store();
  QCOMPARE(store.Lines(), QStringList({QString::fromUtf16(u"[G]Caf\u00e9"),
                                       QString::fromUtf16(u"[V][Caf\u00e9]\u20ac 5")}));
  const QStringList filesBefore = FilesIn(f.dataDir);
  store.AppendLine(QString::fromUtf16(u"[U][Caf\u00e9]snow \u2603"));
  SaveOutcome out = f.session.Save();
  QCOMPARE(out.status, SaveOutcome::Status::Failed);
  QVERIFY2(out.write.reason.contains("line 3") && out.write.reason.contains("U+2603"),
           qPrintable(out.write.error));
  store.DeleteLine(2);
  f.pending = {"[U][x]one", "[U][x]two\nthree"};
  out = f.session.Save();
  QCOMPARE(out.status, SaveOutcome::Status::Failed);
  QVERIFY2(out.write.reason.contains("line 4") && out.write.reason.contains("line break"),
           qPrintable(out.write.error));
  // Neither attempt touched the file or left anything beside it.
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), original);
  QCOMPARE(FilesIn(f.dataDir), filesBefore);
  f.pending = {"[U][x]one"};
  QCOMPARE(f.session.Save().status, SaveOutcome::Status::Saved);
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")),
           QByteArray("[G]Caf\xe9\r\n[V][Caf\xe9]\x80 5\r\n[U][x]one\r\n"));
}

void TestSession::limitsOfTheReaderHoldForWriting_data() {
  // The store holds one line, "[G]Run"; the shown page holds the rest, as a long text would.
  QTest::addColumn<qsizetype>("pageLines");
  QTest::addColumn<qsizetype>("lineLength");
  QTest::addColumn<bool>("refused");
  QTest::addColumn<bool>("tooManyLines");
  QTest::newRow("at the line limit") << kMaxProfileLines - 1 << qsizetype(0) << false << false;
  QTest::newRow("one line past it") << kMaxProfileLines << qsizetype(0) << true << true;
  // 64 MiB and 24 bytes with the line ends and the store's line.
  QTest::newRow("past the size limit")
      << qsizetype(8) << qsizetype(kMaxReadFileBytes / 8) << true << false;
  // 8 bytes under it.
  QTest::newRow("just under it")
      << qsizetype(8) << qsizetype(kMaxReadFileBytes / 8 - 3) << false << false;
}

void TestSession::limitsOfTheReaderHoldForWriting() {
  QFETCH(qsizetype, pageLines);
  QFETCH(qsizetype, lineLength);
  QFETCH(bool, refused);
  QFETCH(bool, tooManyLines);
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n"));
  QVERIFY(f.Open("Anna"));
  f.pending = QStringList(pageLines, QString(lineLength, u'x'));
  const SaveOutcome saved = f.session.Save();
  if (!refused) {
    QCOMPARE(saved.status, SaveOutcome::Status::Saved);
    // What was written reads back.
    QCOMPARE(ReadProfileFile(f.PathOf("Anna.gol")).status, ReadStatus::Ok);
    return;
  }
  QCOMPARE(saved.status, SaveOutcome::Status::TooLarge);
  QCOMPARE(saved.TooManyLines(), tooManyLines);
  QCOMPARE(saved.lines, pageLines + 1);
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), QByteArray("[G]Run\r\n")); // the old file stays
}

// Cancel holds saves back, and says so, until a save goes through; the question comes back
// at the next change, never without one.
void TestSession::changedOnDiskAsksAgainAtTheNextChange() {
  Fixture f;
  int turns = 0;
  f.session.savesHeldBackChanged = [&] { ++turns; };
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n"));
  QVERIFY(f.Open("Anna"));
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Swim\r\n")); // another machine's copy
  Autosave autosave(f.session);
  qint64 ms = 0;
  autosave.clockMs = [&ms] { return ms; };
  const auto lookFor = [&](qint64 span) {
    for (const qint64 until = ms + span; ms <= until; ms += Autosave::kLookMs)
      autosave.Look();
  };
  f.session.Store().AppendLine("[G]Walk");
  lookFor(5000);
  QCOMPARE(f.diskQuestions, 1);
  QVERIFY(f.session.SavesHeldBack());
  QCOMPARE(turns, 1);
  lookFor(20000); // no change: no question
  QCOMPARE(f.diskQuestions, 1);
  f.session.Store().AppendLine("[G]Ride");
  lookFor(5000);
  QCOMPARE(f.diskQuestions, 2);
  QVERIFY(f.session.SavesHeldBack());
  QCOMPARE(turns, 1); // still held: not told again
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), QByteArray("[G]Swim\r\n"));
  // Keeping both writes the file found beside the profile, and the hold ends.
  f.diskAnswer = DiskChoice::KeepBoth;
  f.session.Store().AppendLine("[G]Hike");
  lookFor(5000);
  QCOMPARE(f.diskQuestions, 3);
  QVERIFY(!f.session.SavesHeldBack());
  QCOMPARE(turns, 2);
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")),
           QByteArray("[G]Run\r\n[G]Walk\r\n[G]Ride\r\n[G]Hike\r\n"));
  const QStringList kept = QDir(f.dataDir).entryList({"Anna.gol.*.kept"}, QDir::Files);
  QCOMPARE(kept.size(), 1);
  QCOMPARE(ReadBytes(f.PathOf(kept.first())), QByteArray("[G]Swim\r\n"));
}

// A hold ends with the profile it was about: another user chosen, or the same one read again.
void TestSession::heldBackEndsWithALoad() {
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n"));
  QVERIFY(WriteBytes(f.PathOf("Ben.gol"), "[G]Ski\r\n"));
  QVERIFY(f.Open("Anna"));
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Swim\r\n"));
  f.session.Store().AppendLine("[G]Walk");
  QCOMPARE(f.session.Save(SaveReason::Command).status, SaveOutcome::Status::HeldBack);
  QVERIFY(f.session.SavesHeldBack());
  // Choosing another user saves Anna first: that is asked too, and cancelling stays with Anna.
  QVERIFY(!f.Open("Ben"));
  QVERIFY(f.session.SavesHeldBack());
  QCOMPARE(f.session.User(), QString("Anna"));
  QVERIFY(f.session.Reload().Ok());
  QVERIFY(!f.session.SavesHeldBack());
  QCOMPARE(f.session.Store().Lines(), QStringList({"[G]Swim"}));
}

// Chosen again in the moment after its own save, a profile's next save trusts the file's stamp
// (no read back), yet a change made behind the program's back after that is still caught.
void TestSession::chosenAgainAtOnceAfterItsOwnSave() {
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n"));
  QVERIFY(WriteBytes(f.PathOf("Ben.gol"), "[G]Ski\r\n"));
  QVERIFY(f.Open("Anna"));
  f.session.Store().AppendLine("[G]Walk");
  QCOMPARE(f.session.Save().status, SaveOutcome::Status::Saved);
  QVERIFY(f.Open("Ben"));
  QVERIFY(f.Open("Anna"));
  f.session.Store().AppendLine("[G]Ride");
  QCOMPARE(f.session.Save(SaveReason::Autosave).status, SaveOutcome::Status::Saved);
  QCOMPARE(f.diskQuestions, 0);
  QVERIFY(f.Open("Ben"));
  QVERIFY(f.Open("Anna"));
  // Another machine's copy of the same size, written at once.
  const QByteArray theirs("[G]Run\r\n[G]Walk\r\n[G]Hike\r\n");
  QCOMPARE(theirs.size(), ReadBytes(f.PathOf("Anna.gol")).size());
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), theirs));
  f.session.Store().AppendLine("[G]Swim");
  QCOMPARE(f.session.Save(SaveReason::Autosave).status, SaveOutcome::Status::HeldBack);
  QCOMPARE(f.diskQuestions, 1);
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), theirs);
}

void TestSession::filesBesideTheProfilesAreLeftAlone() {
  Fixture f;
  const QStringList persons = {"Anna.gol.250101", "Anna.gol.copy12", "Anna.gol.backup",
                               "Ben.gol.aBcDeF", "notes.txt"};
  for (const QString &name : persons)
    QVERIFY(WriteBytes(f.PathOf(name), "mine\r\n"));
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n"));
  QVERIFY(WriteBytes(f.PathOf("Ben.gol"), "[G]Swim\r\n"));
  QVERIFY(f.Open("Anna"));
  f.session.Store().AppendLine("[G]Walk");
  QVERIFY(f.session.Save().Ok());
  QCOMPARE(f.session.DeleteUser("Anna").status, DeleteOutcome::Status::Deleted);
  QVERIFY(f.Open("Ben"));
  QVERIFY(!f.session.ClearAll().cancelled);
  QStringList expected = persons;
  expected.sort();
  QCOMPARE(FilesIn(f.dataDir), expected);
  for (const QString &name : persons)
    QCOMPARE(ReadBytes(f.PathOf(name)), QByteArray("mine\r\n"));
}

// What a save cut short leaves goes at the profile's first load in a run, and again when the
// profile comes back from another copy that died holding it.
void TestSession::leftoversGoAtTheFirstLoadAndAfterACopyThatDied() {
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n"));
  QVERIFY(WriteBytes(f.PathOf("Ben.gol"), "[G]Swim\r\n"));
  QVERIFY(WriteBytes(f.PathOf(".Anna.gol.aimwright-save-AbCdEf"), "[G]Run\r\n"));
  QVERIFY(f.Open("Anna"));
  QCOMPARE(FilesIn(f.dataDir), QStringList({"Anna.gol", "Anna.gol.lock", "Ben.gol"}));
  QVERIFY(f.Open("Ben"));
  // Another copy on this machine took Anna and was killed in the middle of a save.
  const pid_t dead = fork();
  if (dead == 0)
    _exit(0);
  int status = 0;
  waitpid(dead, &status, 0);
  const QByteArray program =
      QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
  QVERIFY(WriteBytes(f.PathOf("Anna.gol.lock"),
                     QByteArray::number(dead) + '\n' + program + '\n' +
                         QSysInfo::machineHostName().toUtf8() + '\n' +
                         QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n'));
  QVERIFY(WriteBytes(f.PathOf(".Anna.gol.aimwright-save-QwErTy"), "[G]Run\r\n[G]Walk\r\n"));
  QVERIFY(f.Open("Anna"));
  QCOMPARE(FilesIn(f.dataDir), QStringList({"Anna.gol", "Anna.gol.lock", "Ben.gol"}));
  QVERIFY(ReadBytes(f.PathOf("Anna.gol.lock")).startsWith(QByteArray::number(getpid()) + '\n'));
}

void TestSession::deleteKeepsTheProfileAsItStands() {
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n"));
  QVERIFY(f.Open("Anna"));
  f.session.Store().ReplaceAll({});
  f.pending = {"[G]Run", "[G]Typed a moment ago"};
  QCOMPARE(f.session.DeleteUser("Anna").status, DeleteOutcome::Status::Deleted);
  QVERIFY(!f.session.Loaded());
  const QList<DeletedUser> deleted = ListDeletedUsers(f.dataDir, f.now);
  QCOMPARE(deleted.size(), 1);
  QCOMPARE(ReadBytes(deleted.first().ProfilePath()),
           QByteArray("[G]Run\r\n[G]Typed a moment ago\r\n"));
  QVERIFY(f.noCopyQuestions.isEmpty());
}

void TestSession::deleteThatCannotKeepACopyAsksFirst_data() {
  QTest::addColumn<NoCopyChoice>("answer");
  QTest::newRow("keep the user") << NoCopyChoice::KeepUser;
  QTest::newRow("delete without a copy") << NoCopyChoice::DeleteWithoutCopy;
}

void TestSession::deleteThatCannotKeepACopyAsksFirst() {
  QFETCH(NoCopyChoice, answer);
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n"));
  // A file where the backups' folder should be: no copy can be kept.
  QVERIFY(WriteBytes(f.PathOf("Backups"), "in the way"));
  QVERIFY(f.Open("Anna"));
  f.session.Store().AppendLine("[G]Walk");
  f.noCopyAnswer = answer;
  const DeleteOutcome outcome = f.session.DeleteUser("Anna");
  QCOMPARE(f.noCopyQuestions.size(), 1);
  QCOMPARE(f.noCopyQuestions.first().user, QString("Anna"));
  QVERIFY(!f.noCopyQuestions.first().keeping.ok);
  if (answer == NoCopyChoice::KeepUser) {
    QCOMPARE(outcome.status, DeleteOutcome::Status::KeptByChoice);
    QVERIFY(f.session.Loaded());
    // Asked before anything went: the file holds what was on screen (saved first).
    QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), QByteArray("[G]Run\r\n[G]Walk\r\n"));
  } else {
    QCOMPARE(outcome.status, DeleteOutcome::Status::Deleted);
    QVERIFY(!QFileInfo::exists(f.PathOf("Anna.gol")));
    QVERIFY(!f.session.Loaded());
  }
}

void TestSession::clearAllAsksForTheOneWithoutACopy() {
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n"));
  QVERIFY(WriteBytes(f.PathOf("Ben.gol"), "[G]Swim\r\n"));
  // Ben's backup folder cannot be made: a file holds its name.
  QVERIFY(QDir().mkpath(f.dataDir + "Backups"));
  QVERIFY(WriteBytes(f.dataDir + "Backups/Ben", "in the way"));
  QVERIFY(f.Open("Anna"));
  const ClearOutcome cleared = f.session.ClearAll();
  QVERIFY(!cleared.cancelled);
  QCOMPARE(f.noCopyQuestions.size(), 1);
  QCOMPARE(f.noCopyQuestions.first().user, QString("Ben"));
  QCOMPARE(cleared.keptByChoice, QStringList{"Ben"});
  QCOMPARE(FilesIn(f.dataDir), QStringList{"Ben.gol"});
  QCOMPARE(ListDeletedUsers(f.dataDir, f.now).size(), 1); // Anna, among the backups
}

void TestSession::restoreKeepsTheCopyItRestores() {
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), "[G]Run\r\n"));
  QVERIFY(f.Open("Anna"));
  // 25 copies, one a day; the oldest is past keeping once a new copy comes.
  const QString folder = BackupFolderOf(f.dataDir, "Anna.gol");
  QVERIFY(QDir().mkpath(folder));
  for (int i = 0; i < 45; ++i) {
    const QDateTime taken = f.now.addDays(-45 + i);
    QVERIFY(WriteBytes(folder + BackupFileName("Anna.gol", taken),
                       QByteArray("[G]Day ") + QByteArray::number(i) + "\r\n"));
  }
  const QList<BackupCopy> copies = ListBackups(f.dataDir, "Anna.gol");
  const BackupCopy oldest = copies.last();
  const OpenOutcome restored = f.session.RestoreCopy(oldest);
  QVERIFY(restored.Ok());
  QVERIFY(QFileInfo::exists(oldest.path));
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), QByteArray("[G]Day 0\r\n"));
  QCOMPARE(f.session.Store().Lines(), QStringList{"[G]Day 0"});
}

void TestSession::autosaveTiming_data() {
  QTest::addColumn<QList<int>>("changesAt"); // ms
  QTest::addColumn<int>("lookUntil");
  QTest::addColumn<int>("savedBy"); // -1: never
  QTest::newRow("one change, then quiet") << QList<int>{0} << 3000 << Autosave::kQuietMs + Autosave::kLookMs;
  QTest::newRow("no change") << QList<int>{} << 20000 << -1;
  QList<int> typing;
  for (int t = 0; t < 12000; t += 500)
    typing << t;
  QTest::newRow("typing without a pause") << typing << 12000 << Autosave::kLongestMs + Autosave::kLookMs;
}

void TestSession::autosaveTiming() {
  QFETCH(QList<int>, changesAt);
  QFETCH(int, lookUntil);
  QFETCH(int, savedBy);
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), ""));
  QVERIFY(f.Open("Anna"));
  Autosave autosave(f.session);
  qint64 ms = 0;
  autosave.clockMs = [&ms] { return ms; };
  int saves = 0;
  int firstSaveAt = -1;
  autosave.report = [&](const SaveOutcome &outcome) {
    if (outcome.status == SaveOutcome::Status::Saved && firstSaveAt < 0)
      firstSaveAt = int(ms);
    ++saves;
  };
  for (; ms <= lookUntil; ms += Autosave::kLookMs) {
    for (int at : changesAt)
      if (at > ms - Autosave::kLookMs && at <= ms)
        f.pending << QStringLiteral("[V][Run]line %1").arg(at);
    autosave.Look();
  }
  if (savedBy < 0) {
    QCOMPARE(saves, 0);
    QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), QByteArray());
    return;
  }
  QVERIFY2(firstSaveAt >= 0 && firstSaveAt <= savedBy, qPrintable(QString::number(firstSaveAt)));
  // The file holds what the page held at the last save.
  QVERIFY(ReadBytes(f.PathOf("Anna.gol")).startsWith("[V][Run]line 0\r\n"));
}

void TestSession::autosaveTriesAFailedSaveAgainOnlyAfterAChange() {
  Fixture f;
  QVERIFY(WriteBytes(f.PathOf("Anna.gol"), ""));
  QVERIFY(f.Open("Anna"));
  Autosave autosave(f.session);
  qint64 ms = 0;
  autosave.clockMs = [&ms] { return ms; };
  QList<SaveOutcome::Status> reported;
  autosave.report = [&](const SaveOutcome &o) { reported << o.status; };
  // A file where the profile's folder should be: nothing can be written there.
  QVERIFY(WriteBytes(f.dataDir + "blocked", "a file"));
  f.session.SetPathForTesting(f.dataDir + "blocked/Anna.gol");
  f.pending = {"[V][Run]one"};
  for (; ms <= 10000; ms += Autosave::kLookMs)
    autosave.Look();
  QCOMPARE(reported, QList<SaveOutcome::Status>{SaveOutcome::Status::Failed});
  f.session.SetPathForTesting(f.PathOf("Anna.gol"));
  f.pending << "[V][Run]two";
  for (; ms <= 20000; ms += Autosave::kLookMs)
    autosave.Look();
  QCOMPARE(reported,
           (QList<SaveOutcome::Status>{SaveOutcome::Status::Failed, SaveOutcome::Status::Saved}));
  QCOMPARE(ReadBytes(f.PathOf("Anna.gol")), QByteArray("[V][Run]one\r\n[V][Run]two\r\n"));
}

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
