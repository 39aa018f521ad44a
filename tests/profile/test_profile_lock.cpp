// The profile lock between processes, and what a save compares the file with.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "profile/data_directory.h"
#include "profile/disk_state.h"
#include "profile/file_replacement.h"
#include "profile/profile_lock.h"

using namespace aimwright;

namespace {

using Outcome = ProfileLock::Outcome;

bool Write(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool SetTime(const QString &path, const QDateTime &when) {
  QFile f(path);
  return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

// Another copy of the program: takes the lock, tells the parent, and waits to be killed. With
// `qtLock` the copy is one that locks with Qt's QLockFile instead.
pid_t HoldInAnotherProcess(const QString &profilePath, bool qtLock = false) {
  int ready[2];
  if (pipe(ready) != 0)
    return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    ProfileLock lock;
    QLockFile qt(ProfileLock::LockPathFor(profilePath));
    qt.setStaleLockTime(0);
    const bool locked =
        qtLock ? qt.tryLock(0) : lock.Lock(profilePath).outcome == Outcome::Locked;
    const char ok = locked ? '1' : '0';
    if (write(ready[1], &ok, 1) != 1)
      _exit(1);
    for (;;)
      pause();
  }
  close(ready[1]);
  char ok = '0';
  const bool told = read(ready[0], &ok, 1) == 1;
  close(ready[0]);
  return told && ok == '1' ? child : -1;
}

void KillAndReap(pid_t child) {
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

// The id of a process that ran and is gone.
qint64 DeadProcessId() {
  const pid_t child = fork();
  if (child == 0)
    _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

QByteArray ThisProgram() {
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
}

} // namespace

class TestProfileLock : public QObject {
  Q_OBJECT

private slots:
  void oneHolderAtATime();
  void heldByALivingProcessUntilItIsKilled();
  void lockWithoutAHolder_data();
  void lockWithoutAHolder();
  void staleByWhatTheLockSays_data();
  void staleByWhatTheLockSays();
  void qtLocksAndOursKnowEachOther();
  void lockReplacedMeanwhileIsNotRemoved();
  void readOnlyFolderStopsNothing();
  void diskCheck_data();
  void diskCheck();
  void stampVouches_data();
  void stampVouches();
  void stampSparesTheReadOnlyWhileItCan();
  void ownWriteVouchesAtOnce_data();
  void ownWriteVouchesAtOnce();
  void keptCopies();
  void locksAndKeptCopiesAreNotProfilesNorLeftovers();
};

void TestProfileLock::oneHolderAtATime() {
  QTemporaryDir dir;
  const QString anna = dir.filePath("Anna.gol");
  ProfileLock first;
  ProfileLock second;
  QCOMPARE(first.Lock(anna).outcome, Outcome::Locked);
  QVERIFY(first.Holds(anna));
  QVERIFY(QFileInfo::exists(anna + ".lock"));
  const ProfileLock::Result refused = second.Lock(anna);
  QCOMPARE(refused.outcome, Outcome::HeldElsewhere);
  QVERIFY2(refused.holder.contains(QString::number(QCoreApplication::applicationPid())),
           qPrintable(refused.holder));
  QVERIFY(!second.Holds(anna));

  // Moving a lock keeps it held; locking another profile lets go of the first.
  ProfileLock moved = std::move(first);
  QVERIFY(moved.Holds(anna));
  QCOMPARE(second.Lock(anna).outcome, Outcome::HeldElsewhere);
  QCOMPARE(moved.Lock(dir.filePath("Ben.gol")).outcome, Outcome::Locked);
  QVERIFY(!QFileInfo::exists(anna + ".lock"));
  QCOMPARE(second.Lock(anna).outcome, Outcome::Locked);
  second.Unlock();
  QVERIFY(!QFileInfo::exists(anna + ".lock"));
}

void TestProfileLock::heldByALivingProcessUntilItIsKilled() {
  QTemporaryDir dir;
  const QString anna = dir.filePath("Anna.gol");
  const pid_t child = HoldInAnotherProcess(anna);
  QVERIFY(child > 0);
  ProfileLock lock;
  const ProfileLock::Result held = lock.Lock(anna);
  QCOMPARE(held.outcome, Outcome::HeldElsewhere);
  QVERIFY2(held.holder.contains(QString::number(child)), qPrintable(held.holder));
  KillAndReap(child);
  QVERIFY(QFileInfo::exists(anna + ".lock")); // it died holding it
  QCOMPARE(lock.Lock(anna).outcome, Outcome::Locked);
}

void TestProfileLock::lockWithoutAHolder_data() {
  QTest::addColumn<qint64>("ageSeconds");
  QTest::addColumn<Outcome>("expected");
  // A lock file being written this very moment has no holder yet; an old one never will.
  QTest::newRow("fresh") << qint64(0) << Outcome::HeldElsewhere;
  QTest::newRow("two minutes old") << qint64(120) << Outcome::Locked;
}

void TestProfileLock::lockWithoutAHolder() {
  QFETCH(qint64, ageSeconds);
  QFETCH(Outcome, expected);
  QTemporaryDir dir;
  const QString anna = dir.filePath("Anna.gol");
  QVERIFY(Write(anna + ".lock", ""));
  QVERIFY(SetTime(anna + ".lock", QDateTime::currentDateTime().addSecs(-ageSeconds)));
  ProfileLock lock;
  QCOMPARE(lock.Lock(anna).outcome, expected);
}

void TestProfileLock::staleByWhatTheLockSays_data() {
  QTest::addColumn<QByteArray>("contents"); // lines of the lock file, "\n"-separated
  QTest::addColumn<Outcome>("expected");
  const QByteArray dead = QByteArray::number(DeadProcessId());
  const QByteArray self = QByteArray::number(qint64(getpid()));
  const QByteArray parent = QByteArray::number(qint64(getppid()));
  const QByteArray host = QSysInfo::machineHostName().toUtf8();
  const QByteArray machine = QSysInfo::machineUniqueId();
  const QByteArray boot = QSysInfo::bootUniqueId();
  const QByteArray program = ThisProgram();
  const auto lines = [](const QList<QByteArray> &parts) { return parts.join('\n') + '\n'; };
  QTest::newRow("its process is gone") << lines({dead, program, host, machine, boot})
                                       << Outcome::Locked;
  QTest::newRow("its process runs") << lines({self, program, host, machine, boot})
                                    << Outcome::HeldElsewhere;
  QTest::newRow("its id now belongs to another program")
      << lines({parent, "no-such-program", host, machine, boot}) << Outcome::Locked;
  QTest::newRow("written before the machine last started")
      << lines({self, program, host, machine, "an-earlier-boot"}) << Outcome::Locked;
  QTest::newRow("another machine, gone or not")
      << lines({dead, program, "elsewhere", "another-machine", "another-boot"})
      << Outcome::HeldElsewhere;
  QTest::newRow("renamed machine, same machine id")
      << lines({dead, program, "old-name", machine, boot}) << Outcome::Locked;
  QTest::newRow("older format: id, program, host") << lines({dead, program, host})
                                                  << Outcome::Locked;
  QTest::newRow("older format, its process runs") << lines({self, program, host})
                                                  << Outcome::HeldElsewhere;
  QTest::newRow("id only, its process runs") << lines({self}) << Outcome::HeldElsewhere;
  QTest::newRow("no process id") << lines({"0", program, host}) << Outcome::HeldElsewhere;
}

// What a lock file left behind says decides: a copy on this machine that no longer runs (or ran
// before the last start) has left it; any other is respected. Written just now, so age alone
// never decides.
void TestProfileLock::staleByWhatTheLockSays() {
  QFETCH(QByteArray, contents);
  QFETCH(Outcome, expected);
  QTemporaryDir dir;
  const QString anna = dir.filePath("Anna.gol");
  QVERIFY(Write(anna + ".lock", contents));
  ProfileLock lock;
  const ProfileLock::Result result = lock.Lock(anna);
  QCOMPARE(result.outcome, expected);
  QFile file(anna + ".lock");
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray now = file.readAll();
  if (expected == Outcome::Locked) {
    QCOMPARE(now.left(now.indexOf('\n')), QByteArray::number(qint64(getpid())));
    QVERIFY(!QFileInfo::exists(anna + ".lock.rmlock"));
  } else {
    QCOMPARE(now, contents); // left exactly as it was
  }
}

// Copies built on Qt's lock and copies built on this one keep off each other's profile, and
// each takes over what the other left when it died.
void TestProfileLock::qtLocksAndOursKnowEachOther() {
  QTemporaryDir dir;
  const QString anna = dir.filePath("Anna.gol");
  const QString lockPath = ProfileLock::LockPathFor(anna);

  const pid_t qtHolder = HoldInAnotherProcess(anna, true);
  QVERIFY(qtHolder > 0);
  ProfileLock ours;
  const ProfileLock::Result refused = ours.Lock(anna);
  QCOMPARE(refused.outcome, Outcome::HeldElsewhere);
  QVERIFY2(refused.holder.contains(QString::number(qtHolder)), qPrintable(refused.holder));
  KillAndReap(qtHolder);
  QCOMPARE(ours.Lock(anna).outcome, Outcome::Locked);
  ours.Unlock();

  const pid_t ourHolder = HoldInAnotherProcess(anna);
  QVERIFY(ourHolder > 0);
  QLockFile qt(lockPath);
  qt.setStaleLockTime(0);
  QVERIFY(!qt.tryLock(0));
  qint64 pid = 0;
  QString host;
  QString program;
  QVERIFY(qt.getLockInfo(&pid, &host, &program));
  QCOMPARE(pid, qint64(ourHolder));
  QCOMPARE(host, QSysInfo::machineHostName());
  QCOMPARE(program.toUtf8(), ThisProgram());
  KillAndReap(ourHolder);
  QVERIFY(qt.tryLock(0));
  qt.unlock();
  QVERIFY(!QFileInfo::exists(lockPath));
}

// A lock file removed by hand while held, and another made in its place, belongs to someone
// else: letting go of ours leaves it.
void TestProfileLock::lockReplacedMeanwhileIsNotRemoved() {
  QTemporaryDir dir;
  const QString anna = dir.filePath("Anna.gol");
  ProfileLock lock;
  QCOMPARE(lock.Lock(anna).outcome, Outcome::Locked);
  QVERIFY(QFile::remove(anna + ".lock"));
  QVERIFY(Write(anna + ".lock", "12\nsomeone\nelsewhere\n"));
  lock.Unlock();
  QVERIFY(QFileInfo::exists(anna + ".lock"));
  QVERIFY(!lock.Holds(anna));
}

void TestProfileLock::readOnlyFolderStopsNothing() {
  if (geteuid() == 0)
    QSKIP("root writes into read-only folders");
  QTemporaryDir dir;
  QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  ProfileLock lock;
  const ProfileLock::Result result = lock.Lock(dir.filePath("Anna.gol"));
  QFile::setPermissions(dir.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QCOMPARE(result.outcome, Outcome::Failed);
  QVERIFY(!result.reason.isEmpty());
}

void TestProfileLock::diskCheck_data() {
  QTest::addColumn<QByteArray>("now"); // what the file holds at the save; "-" removed, "/" a folder
  QTest::addColumn<int>("timeShift");  // seconds the file's time is moved from the recorded one
  QTest::addColumn<bool>("changed");
  const QByteArray ours = "[G]Run\r\n[G]Swim\r\n";
  QTest::newRow("untouched") << ours << 0 << false;
  QTest::newRow("same bytes, new time") << ours << 3600 << false;
  QTest::newRow("other bytes, same size and time")
      << QByteArray("[G]Run\r\n[G]Swam\r\n") << 0 << true;
  QTest::newRow("longer") << QByteArray(ours + "[G]Fly\r\n") << 5 << true;
  QTest::newRow("emptied") << QByteArray() << 5 << true;
  QTest::newRow("removed") << QByteArray("-") << 0 << false;
  QTest::newRow("a folder in its place") << QByteArray("/") << 0 << true;
}

void TestProfileLock::diskCheck() {
  QFETCH(QByteArray, now);
  QFETCH(int, timeShift);
  QFETCH(bool, changed);
  QTemporaryDir dir;
  const QString anna = dir.filePath("Anna.gol");
  const QByteArray ours = "[G]Run\r\n[G]Swim\r\n";
  QVERIFY(Write(anna, ours));
  const DiskState recorded = DiskStateOf(anna, ours);
  QVERIFY(recorded.known);
  if (now == "-" || now == "/") {
    QVERIFY(QFile::remove(anna));
    if (now == "/")
      QVERIFY(QDir().mkdir(anna));
  } else {
    QVERIFY(Write(anna, now));
    QVERIFY(SetTime(anna, recorded.modified.addSecs(timeShift)));
  }
  const DiskCheck check = CheckDiskState(anna, recorded);
  QCOMPARE(check.changed, changed);
  QCOMPARE(check.readable, now != "/");
  if (changed && check.readable)
    QCOMPARE(check.bytes, now);
  // Nothing recorded (no profile loaded): never a change.
  QVERIFY(!CheckDiskState(anna, DiskState()).changed);
}

void TestProfileLock::stampVouches_data() {
  QTest::addColumn<QString>("what");
  QTest::addColumn<bool>("vouches");
  QTest::newRow("unchanged, looked at long after its last change") << "same" << true;
  // On a file system that keeps times to two seconds, a second write of the same size in the
  // same granule would show nothing: looked at that soon, only the content can tell.
  QTest::newRow("whole-second times, looked at within two seconds") << "racy" << false;
  QTest::newRow("fine times, looked at 50 ms after") << "fine" << true;
  QTest::newRow("fine times, looked at within 20 ms") << "fine racy" << false;
  QTest::newRow("on a network file system") << "network" << false;
  QTest::newRow("another size") << "size" << false;
  QTest::newRow("another time") << "mtime" << false;
  QTest::newRow("written, its time put back by a tool") << "ctime" << false;
  QTest::newRow("another file renamed into its place") << "inode" << false;
  QTest::newRow("the clock set back since") << "clock" << false;
  QTest::newRow("gone") << "invalid" << false;
  // Our own write, its time dated back a granule, looked at just after the rename: any later
  // write would set a later time, so the fresh change time does not matter.
  QTest::newRow("our write dated back, looked at at once") << "own" << true;
  QTest::newRow("the same time, not set by us") << "own, not marked" << false;
  QTest::newRow("our write dated back, looked at within its granule") << "own racy" << false;
  QTest::newRow("our write dated back, written since") << "own, written" << false;
}

void TestProfileLock::stampVouches() {
  QFETCH(QString, what);
  QFETCH(bool, vouches);
  const qint64 t = qint64(1'800'000'000) * 1'000'000'000;
  FileStamp recorded{true, 7, 42, 100, t, t, t + 3 * kCoarsestFileTimeNs / 2, true};
  FileStamp now = recorded;
  now.seenNs += 60'000'000'000;
  if (what == "racy")
    recorded.seenNs = t + kCoarsestFileTimeNs / 4;
  else if (what == "fine" || what == "fine racy") {
    recorded.modifiedNs = recorded.changedNs = now.modifiedNs = now.changedNs = t + 123'456'789;
    recorded.seenNs = recorded.modifiedNs + (what == "fine" ? 50'000'000 : 10'000'000);
  } else if (what == "network")
    recorded.local = now.local = false;
  else if (what == "size")
    now.size += 1;
  else if (what == "mtime")
    now.modifiedNs += 1;
  else if (what == "ctime")
    now.changedNs += 1;
  else if (what == "inode")
    now.inode += 1;
  else if (what == "clock")
    now.seenNs = recorded.seenNs - 1;
  else if (what == "invalid")
    now = FileStamp();
  else if (what.startsWith("own")) {
    recorded.modifiedNs = now.modifiedNs = t + 100'000'000;
    recorded.changedNs = now.changedNs = recorded.modifiedNs + kFineFileTimeNs + 1'000'000;
    recorded.seenNs = recorded.changedNs + 100'000;
    recorded.ownTime = what != "own, not marked";
    if (what == "own racy")
      recorded.modifiedNs = now.modifiedNs = recorded.seenNs - kFineFileTimeNs / 2;
    if (what == "own, written")
      now.modifiedNs = recorded.seenNs + 1'000'000;
  }
  QCOMPARE(StampVouches(recorded, now), vouches);
}

void TestProfileLock::stampSparesTheReadOnlyWhileItCan() {
  QTemporaryDir dir;
  const QString anna = dir.filePath("Anna.gol");
  const QByteArray ours = "[G]Run\r\n";
  QVERIFY(Write(anna, ours));
  DiskState recorded = DiskStateOf(anna, ours);
  QVERIFY(recorded.stamp.valid);
  // Just written: too soon for the stamp alone, so the check reads, and the fresh stamp it
  // brings back comes from a later look.
  DiskCheck check = CheckDiskState(anna, recorded);
  QVERIFY(!check.changed);
  QVERIFY(check.now.stamp.seenNs > recorded.stamp.seenNs);
  // Looked at long enough after its last change, the stamp alone vouches: nothing is read.
  QTest::qWait(int((recorded.stamp.modifiedNs % 1'000'000'000 == 0 ? kCoarsestFileTimeNs
                                                                     : kFineFileTimeNs) /
                   1'000'000) +
               100);
  recorded = DiskStateOf(anna, ours);
  check = CheckDiskState(anna, recorded);
  QVERIFY(!check.changed);
  QCOMPARE(check.now.stamp.seenNs, recorded.stamp.seenNs);
  // The same size, in the same second, its time put back as a copying tool would: caught.
  QVERIFY(Write(anna, "[G]Ski\r\n"));
  QVERIFY(SetTime(anna, recorded.modified));
  check = CheckDiskState(anna, recorded);
  QVERIFY(check.changed);
  QCOMPARE(check.bytes, QByteArray("[G]Ski\r\n"));
}

void TestProfileLock::ownWriteVouchesAtOnce_data() {
  QTest::addColumn<QString>("after"); // what happens to the file after our write
  QTest::addColumn<bool>("reloaded"); // read again at once before that
  QTest::addColumn<bool>("changed");
  for (const bool reloaded : {false, true}) {
    const char *const read = reloaded ? ", read again first" : "";
    QTest::addRow("nothing%s", read) << "" << reloaded << false;
    QTest::addRow("the same size written at once%s", read) << "same size" << reloaded << true;
    QTest::addRow("the same size, another file's time put on it%s", read)
        << "time put back" << reloaded << true;
    QTest::addRow("another file renamed into its place%s", read) << "renamed" << reloaded << true;
  }
}

// A save dates its file back, so that the next save's check trusts the stamp at once instead of
// reading the file back; a change made in the moment after is still caught.
void TestProfileLock::ownWriteVouchesAtOnce() {
  QFETCH(QString, after);
  QFETCH(bool, reloaded);
  QFETCH(bool, changed);
  QTemporaryDir dir;
  const QString anna = dir.filePath("Anna.gol");
  const QByteArray ours = "[G]Run\r\n";
  FileReplacement file(anna);
  QVERIFY(file.Open().ok);
  QVERIFY(file.Write(ours).ok);
  const qint64 ownTime = file.BackdateModification();
  QVERIFY(ownTime != 0);
  QVERIFY(file.Commit().ok);
  DiskState recorded = DiskStateOf(anna, ours);
  QCOMPARE(recorded.stamp.modifiedNs, ownTime);
  recorded.stamp.ownTime = true;
  QVERIFY(recorded.stamp.seenNs - ownTime >= kFineFileTimeNs);
  if (reloaded) {
    // Loaded again (the user chosen again) within the granule of the rename: the load finds the
    // file as our write left it, and its own stamp vouches from then on.
    const FileStamp written = recorded.stamp;
    recorded = ReadProfileSnapshot(anna).state;
    QVERIFY(!recorded.stamp.ownTime);
    QVERIFY(StillOwnWrite(recorded.stamp, written));
    recorded.stamp.ownTime = true;
    // Not so for a file written meanwhile, nor for a time that was never marked ours.
    FileStamp other = recorded.stamp;
    other.changedNs += 1;
    QVERIFY(!StillOwnWrite(other, written));
    FileStamp unmarked = written;
    unmarked.ownTime = false;
    QVERIFY(!StillOwnWrite(recorded.stamp, unmarked));
  }
  if (after == "same size" || after == "time put back") {
    QVERIFY(Write(anna, "[G]Ski\r\n"));
    if (after == "time put back")
      QVERIFY(SetTime(anna, recorded.modified.addSecs(-60)));
  } else if (after == "renamed") {
    QVERIFY(Write(anna + ".new", "[G]Ski\r\n"));
    QVERIFY(QFile::remove(anna));
    QVERIFY(QFile::rename(anna + ".new", anna));
  }
  const DiskCheck check = CheckDiskState(anna, recorded);
  QCOMPARE(check.changed, changed);
  if (!changed) // vouched for by its stamp: nothing read
    QCOMPARE(check.now.stamp.seenNs, recorded.stamp.seenNs);
  else
    QCOMPARE(check.bytes, QByteArray("[G]Ski\r\n"));
}

void TestProfileLock::keptCopies() {
  QTemporaryDir dir;
  const QString anna = dir.filePath("Anna.gol");
  const QDateTime when(QDate(2026, 12, 12), QTime(18, 30, 5));
  const QString first = KeptCopyPath(anna, when);
  QCOMPARE(first, anna + ".2026-12-12_18-30-05.kept");
  QVERIFY(Write(first, "x"));
  QCOMPARE(KeptCopyPath(anna, when), anna + ".2026-12-12_18-30-05-2.kept");

  // The bytes found on disk are kept exactly, 0x81 and lone CRs too.
  const QByteArray theirs("[G]\x81\rRun\n", 10);
  QVERIFY(Write(anna, theirs));
  DiskCheck check = CheckDiskState(anna, DiskStateOf(anna, "other"));
  QVERIFY(check.changed);
  const QString second = KeptCopyPath(anna, check.now.modified);
  QVERIFY(KeepDiskCopy(anna, second, check).ok);
  QFile kept(second);
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QCOMPARE(kept.readAll(), theirs);
  QVERIFY(QFileInfo::exists(anna)); // the profile itself stays until the save replaces it

  // What is refused unread is moved aside whole.
  QVERIFY(QFile::remove(anna));
  QVERIFY(QDir().mkdir(anna));
  check = CheckDiskState(anna, DiskStateOf(anna, "other"));
  QVERIFY(check.changed && !check.readable);
  const QString third = KeptCopyPath(anna, check.now.modified);
  QVERIFY(KeepDiskCopy(anna, third, check).ok);
  QVERIFY(QFileInfo(third).isDir());
  QVERIFY(!QFileInfo::exists(anna));
}

void TestProfileLock::locksAndKeptCopiesAreNotProfilesNorLeftovers() {
  QTemporaryDir dir;
  const QString data = dir.path() + '/';
  const QStringList others = {"Anna.gol.lock", "Anna.gol.lock.rmlock",
                              "Anna.gol.2026-12-12_18-30-05.kept",
                              "Anna.gol.2026-12-12_18-30-05-2.kept"};
  for (const QString &name : others + QStringList{"Anna.gol"})
    QVERIFY(Write(data + name, ""));
  QCOMPARE(ListProfileFiles(data), QStringList({"Anna.gol"}));
  for (const QString &name : others)
    QVERIFY2(!IsSaveLeftoverOf(name, "Anna.gol"), qPrintable(name));
  QVERIFY(RemoveAllProfileLeftovers(data).isEmpty());
  QVERIFY(RemoveSaveLeftovers(data, "Anna.gol").isEmpty());
  for (const QString &name : others)
    QVERIFY2(QFileInfo::exists(data + name), qPrintable(name));
}

QTEST_GUILESS_MAIN(TestProfileLock)
#include "test_profile_lock.moc"
