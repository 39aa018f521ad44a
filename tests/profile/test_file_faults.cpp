// Saves and reads on a failing device. Runs with the fault shim preloaded (tests/support/
// fault_shim.c): AIMWRIGHT_FAULT chooses which system call fails, on which paths, with which
// errno, or kills the process at that call.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

#include "profile/backup_copies.h"
#include "profile/data_directory.h"
#include "profile/file_reading.h"
#include "profile/file_replacement.h"
#include "profile/profile.h"
#include "profile/settings_file.h"
#include "tests/support/file_helpers.h"

using namespace aimwright;
using namespace aimwright::testing;

namespace {

QStringList FilesIn(const QString &dir) {
  // Hidden files are listed too, so dot-named save leftovers count; names are sorted, so results
  // compare directly with sorted lists.
  return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Makes the named calls fail while it lives.
class Fault {
public:
  // The preloaded shim reads AIMWRIGHT_FAULT; the tests' specs take the form "call:code:path",
  // joined by ';', where the code may be "kill". The destructor clears the variable, so the braces
  // around each use confine the fault to the save inside them.
  explicit Fault(const QByteArray &spec) { qputenv("AIMWRIGHT_FAULT", spec); }
  ~Fault() { qunsetenv("AIMWRIGHT_FAULT"); }
};

QString Reason(int code) {
  // The system's text for an errno is what the error messages are expected to contain.
  return QString::fromLocal8Bit(std::strerror(code));
}

QStringList VisionLines(int count) {
  // This gives count + 1 lines: a group line followed by vision lines, each numbered so that no
  // two are alike.
  QStringList lines{"[G]Swim"};
  for (int i = 0; i < count; ++i)
    lines << QStringLiteral("[V][Swim]a vision line long enough to matter %1").arg(i);
  return lines;
}

// As a child process: saves `count` lines to `path`, so a fault may kill it on the way.
int SaveAndExit(const QString &path, int count) {
  // Exit code 0 means the save worked; a kill fault ends the child before it returns, which the
  // parent sees as a crash.
  return WriteProfileFile(path, VisionLines(count)).ok ? 0 : 1;
}

} // namespace

class TestFileFaults : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void failingCallKeepsTheOldFile_data();
  void failingCallKeepsTheOldFile();
  void folderSyncFailureIsReported();
  void backupCopyUnderFaults_data();
  void backupCopyUnderFaults();
  void dataFolderErrorsGiveTheSystemsReason_data();
  void dataFolderErrorsGiveTheSystemsReason();
  void killedSaveLeavesACopyThatTheNextLoadRemoves_data();
  void killedSaveLeavesACopyThatTheNextLoadRemoves();
  void newFilesGetTheUsualModeAndOldOnesKeepTheirs_data();
  void newFilesGetTheUsualModeAndOldOnesKeepTheirs();
  void fullTmpfsWithoutAnonymousFiles();
};

void TestFileFaults::initTestCase() {
  // The marker symbol resolves only when the shim is loaded; without the shim, AIMWRIGHT_FAULT
  // would have no effect and the fault rows would not test anything.
  QVERIFY2(dlsym(RTLD_DEFAULT, "aimwright_fault_shim_loaded"),
           "the fault shim is not preloaded: run this test through ctest");
}

void TestFileFaults::failingCallKeepsTheOldFile_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("call");
  QTest::addColumn<int>("code");
  QTest::addColumn<bool>("namedTemporary"); // as on file systems without anonymous files
  // Every call and errno pair runs once through the anonymous temporary and once through the named
  // one.
  for (const bool named : {false, true}) {
    const char *how = named ? "named temporary" : "anonymous temporary";
    const auto row = [&](const char *call, int code, const char *file = "Anna.gol") {
      QTest::addRow("%s %s %s, %s", file, call, std::strerror(code), how)
          << QString(file) << QByteArray(call) << code << named;
    };
    row("open", EACCES);
    row("write", ENOSPC);
    row("write", EDQUOT);
    row("fsync", EIO);
    row("fsync", ENOSPC);
    row("close", EIO);
    row("close", EDQUOT);
    row("rename", EIO);
    // The qor.ini rows take the settings-file save path instead of the profile path.
    row("fsync", EIO, "qor.ini");
    row("close", ENOSPC, "qor.ini");
  }
  // Linking the anonymous file to its temporary name.
  QTest::addRow("Anna.gol link ENOSPC, anonymous temporary")
      << QString("Anna.gol") << QByteArray("link") << ENOSPC << false;
  // A name so long that the temporary one holds only its start.
  const QString longName = QString(125, QChar(0xE9)) + ".gol";
  for (const bool named : {false, true})
    QTest::addRow("long name rename EIO, %s", named ? "named temporary" : "anonymous temporary")
        << longName << QByteArray("rename") << EIO << named;
}

void TestFileFaults::failingCallKeepsTheOldFile() {
  QFETCH(QString, file);
  QFETCH(QByteArray, call);
  QFETCH(int, code);
  QFETCH(bool, namedTemporary);
  QTemporaryDir dir;
  const QString path = dir.filePath(file);
  // A row that names the settings file saves the text "F" through WriteSettingsFile; any other
  // name saves 200 vision lines as a profile.
  const bool settings = file == QLatin1String(kSettingsFileName);
  const auto save = [&] {
    return settings ? WriteSettingsFile(path, "F") : WriteProfileFile(path, VisionLines(200));
  };
  // The old content differs from the new one, so the later comparison shows the old file survived
  // the failed save.
  const QByteArray old = settings ? QByteArray("E") : QByteArray("[G]old\r\n");
  QVERIFY(WriteBytes(path, old));

  FileResult result;
  {
    // The directory part ties the fault to the test's own folder, so files outside it are
    // unaffected.
    QByteArray spec = call + ':' + QByteArray::number(code) + ':' + dir.path().toLocal8Bit();
    if (namedTemporary)
      spec += ";tmpfile:" + QByteArray::number(EOPNOTSUPP) + ':' + dir.path().toLocal8Bit();
    Fault fault(spec);
    // The result is taken inside the block, so the fault is gone before the checks and the retry.
    result = save();
  }
  QVERIFY(!result.ok);
  // The message must carry both the system's reason and the file's name.
  QVERIFY2(result.error.contains(Reason(code)) && result.error.contains(file),
           qPrintable(result.error));
  QCOMPARE(ReadBytes(path), old);
  QCOMPARE(FilesIn(dir.path()), QStringList{file}); // no temporary file left behind

  // The device works again: the next save goes through.
  QVERIFY(save().ok);
  if (settings) {
    QString saved;
    QVERIFY(ReadSettingsFile(path, saved));
    QCOMPARE(saved, QString("F"));
  } else {
    QCOMPARE(ReadProfileFile(path).lines, VisionLines(200));
  }
}

void TestFileFaults::backupCopyUnderFaults_data() {
  QTest::addColumn<QByteArray>("call");
  QTest::addColumn<int>("code");
  QTest::addColumn<bool>("made");
  // An empty call sets no fault at all. The EXDEV row expects the copy to be made anyway, by
  // another route.
  QTest::newRow("copied by the system") << QByteArray() << 0 << true;
  QTest::newRow("the system cannot copy: copied through a buffer")
      << QByteArray("copy_file_range") << EXDEV << true;
  QTest::newRow("write ENOSPC") << QByteArray("write") << ENOSPC << false;
  QTest::newRow("fsync EIO") << QByteArray("fsync") << EIO << false;
  QTest::newRow("open EACCES") << QByteArray("open") << EACCES << false;
}

// The copy kept before a save goes file to file; a fault on the way leaves no copy and the
// profile as it was.
void TestFileFaults::backupCopyUnderFaults() {
  QFETCH(QByteArray, call);
  QFETCH(int, code);
  QFETCH(bool, made);
  QTemporaryDir dir;
  const QString dataDir = dir.path() + "/";
  const QString path = dataDir + "Anna.gol";
  // At 20000 lines the file passes a megabyte, so the copy takes more than one buffer.
  QVERIFY(WriteProfileFile(path, VisionLines(20000)).ok); // over a megabyte
  const QByteArray before = ReadBytes(path);
  const QDateTime now(QDate(2026, 12, 13), QTime(9, 0));
  BackupOutcome out;
  {
    // Only paths containing "/Backups/" fail, so the fault hits the copy and leaves the profile
    // alone.
    Fault fault(call.isEmpty() ? QByteArray()
                               : call + ':' + QByteArray::number(code) + ":/Backups/");
    out = KeepBackupBeforeSave(path, now, [] { return qsizetype(20001); });
  }
  QCOMPARE(out.made, made);
  QCOMPARE(ReadBytes(path), before);
  const QList<BackupCopy> copies = ListBackups(dataDir, "Anna.gol");
  if (made) {
    QVERIFY(out.copying.ok);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(ReadBytes(copies.first().path), before);
  } else {
    QVERIFY2(!out.copying.ok && out.copying.error.contains(Reason(code)),
             qPrintable(out.copying.error));
    QVERIFY(copies.isEmpty());
    const QString folder = BackupFolderOf(dataDir, "Anna.gol");
    // A failed copy must leave the backups folder empty, with no partial file.
    QVERIFY(FilesIn(folder).isEmpty()); // nothing half-written left in the copies' folder
  }
}

void TestFileFaults::folderSyncFailureIsReported() {
  // The file has replaced the old one, but it is not known to be on the disk: that is no save.
  QTemporaryDir dir;
  const QString path = dir.filePath("Anna.gol");
  QVERIFY(WriteBytes(path, "[G]old\r\n"));
  FileResult result;
  {
    // Only syncing the folder fails; the file's own writes succeed.
    Fault fault("dirsync:" + QByteArray::number(EIO) + ':' + dir.path().toLocal8Bit());
    result = WriteProfileFile(path, VisionLines(3));
  }
  QVERIFY(!result.ok);
  QVERIFY2(result.error.contains(Reason(EIO)), qPrintable(result.error));
  // The failed sync still leaves no temporary file beside the profile.
  QCOMPARE(FilesIn(dir.path()), QStringList{"Anna.gol"});
}

void TestFileFaults::dataFolderErrorsGiveTheSystemsReason_data() {
  QTest::addColumn<int>("code");
  QTest::newRow("no space") << ENOSPC;
  QTest::newRow("read-only file system") << EROFS;
  QTest::newRow("permission denied") << EACCES;
}

void TestFileFaults::dataFolderErrorsGiveTheSystemsReason() {
  QFETCH(int, code);
  QTemporaryDir root;
  // The folder lies two levels below the root, and the fault matches only the last level.
  const QString data = root.path() + "/deeper/Aimwright Data/";
  StartupSettings s;
  {
    Fault fault("mkdir:" + QByteArray::number(code) + ":/Aimwright Data");
    s = PrepareDataDirectoryAndSettings(data);
  }
  // The folder error holds exactly the system's reason, and no settings error repeats it.
  QCOMPARE(s.dataDirError, Reason(code));
  QVERIFY2(s.errors.isEmpty(),
           qPrintable(s.errors.isEmpty() ? QString()
                                         : s.errors.first().error)); // said once, by the folder
  // Startup carries on with defaults, first run and language "E", without creating the folder.
  QVERIFY(s.firstRun);
  QCOMPARE(s.languageCode, QString("E"));
  QVERIFY(!QFileInfo::exists(data));

  // The next start creates it.
  const StartupSettings next = PrepareDataDirectoryAndSettings(data);
  QVERIFY(next.dataDirError.isEmpty());
  QVERIFY(next.firstRun);
  QVERIFY(QFileInfo(data + "qor.ini").isFile());
}

void TestFileFaults::killedSaveLeavesACopyThatTheNextLoadRemoves_data() {
  QTest::addColumn<QByteArray>("fault");
  QTest::addColumn<bool>("leftover");
  // Killed just before the rename: the new content is complete under its temporary name.
  QTest::newRow("anonymous temporary, killed at rename") << QByteArray("rename:kill:%1") << true;
  QTest::newRow("named temporary, killed at rename")
      << QByteArray("rename:kill:%1;tmpfile:95:%1") << true;
  QTest::newRow("named temporary, killed at the sync")
      << QByteArray("fsync:kill:%1;tmpfile:95:%1") << true;
  // An anonymous file that has no name yet goes with the process.
  QTest::newRow("anonymous temporary, killed at the sync") << QByteArray("fsync:kill:%1") << false;
  QTest::newRow("anonymous temporary, killed at the link") << QByteArray("link:kill:%1") << false;
}

void TestFileFaults::killedSaveLeavesACopyThatTheNextLoadRemoves() {
  QFETCH(QByteArray, fault);
  QFETCH(bool, leftover);
  QTemporaryDir dir;
  const QString data = dir.path() + "/";
  QVERIFY(WriteBytes(data + "Anna.gol", "[G]old\r\n"));
  // Another user's profile, and the person's own files whose names a save once might have made.
  const QStringList theirs{"Anna.gol.xy.gol", "Anna.gol.250101", "Anna.gol.copy12",
                           "Anna.gol.aBcDeF"};
  for (const QString &name : theirs)
    QVERIFY(WriteBytes(data + name, "[G]someone's\r\n"));

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("AIMWRIGHT_FAULT", QString::fromLatin1(fault).arg(dir.path()));
  child.setProcessEnvironment(env);
  // The child reruns this same binary with --save, which main handles before any test runs.
  child.start(QCoreApplication::applicationFilePath(), {"--save", data + "Anna.gol", "1000"});
  QVERIFY(child.waitForFinished(60000));
  // A crash exit confirms that the kill fault fired.
  QCOMPARE(child.exitStatus(), QProcess::CrashExit);

  QCOMPARE(ReadBytes(data + "Anna.gol"), QByteArray("[G]old\r\n"));
  QStringList leftovers;
  for (const QString &name : FilesIn(data))
    if (IsSaveLeftoverOf(name, "Anna.gol"))
      leftovers << name;
  QCOMPARE(leftovers.size(), leftover ? 1 : 0);
  if (leftover) {
    // Hidden, marked as a save's, and a full copy of what was being saved.
    static const QRegularExpression form("^\\.Anna\\.gol\\.aimwright-save-[A-Za-z0-9]{6}$");
    QVERIFY2(form.match(leftovers[0]).hasMatch(), qPrintable(leftovers[0]));
    // The leftover holds all 1000 lines being saved, not a partial write.
    QCOMPARE(ReadProfileFile(data + leftovers[0]).lines, VisionLines(1000));
  }

  QStringList expected = theirs + QStringList{"Anna.gol"};
  expected.sort();
  Profile profile;
  // Loading removes the save's leftover and keeps the old content; other people's files with
  // look-alike names stay.
  QCOMPARE(profile.LoadProfile(data, "Anna").status, ReadStatus::Ok);
  QCOMPARE(profile.Store().Lines(), QStringList{"[G]old"});
  QCOMPARE(FilesIn(data), expected);
  // Once the load has cleaned up, both removal calls find nothing and still touch none of the
  // look-alike files.
  QVERIFY(RemoveSaveLeftovers(data, "Anna.gol").isEmpty());
  QVERIFY(RemoveAllProfileLeftovers(data).isEmpty());
  QCOMPARE(FilesIn(data), expected);
  for (const QString &name : theirs)
    QCOMPARE(ReadBytes(data + name), QByteArray("[G]someone's\r\n"));
}

void TestFileFaults::newFilesGetTheUsualModeAndOldOnesKeepTheirs_data() {
  QTest::addColumn<bool>("namedTemporary");
  QTest::addColumn<int>("umask");
  // This column gives the mode the file is expected to end with.
  QTest::addColumn<int>("oldMode"); // -1: no file before
  QTest::addColumn<int>("mode");
  for (const bool named : {false, true}) {
    const char *how = named ? "named temporary" : "anonymous temporary";
    // A new file's mode is 0666 without the umask bits: 022 gives 0644, 077 gives 0600, and 002
    // gives 0664.
    QTest::addRow("new file, umask 022, %s", how) << named << 022 << -1 << 0644;
    QTest::addRow("new file, umask 077, %s", how) << named << 077 << -1 << 0600;
    QTest::addRow("new file, umask 002, %s", how) << named << 002 << -1 << 0664;
    // An existing file keeps its own mode whatever the umask is.
    QTest::addRow("old file 0600, umask 022, %s", how) << named << 022 << 0600 << 0600;
    QTest::addRow("old file 0664, umask 077, %s", how) << named << 077 << 0664 << 0664;
    QTest::addRow("old file 0640, umask 022, %s", how) << named << 022 << 0640 << 0640;
  }
}

void TestFileFaults::newFilesGetTheUsualModeAndOldOnesKeepTheirs() {
  QFETCH(bool, namedTemporary);
  QFETCH(int, umask);
  QFETCH(int, oldMode);
  QFETCH(int, mode);
  QTemporaryDir dir;
  const QString path = dir.filePath("Anna.gol");
  const QByteArray native = QFile::encodeName(path);
  if (oldMode >= 0) {
    QVERIFY(WriteBytes(path, "[G]old\r\n"));
    // chmod sets the old mode exactly, whatever the umask was when the file was written.
    QCOMPARE(::chmod(native.constData(), mode_t(oldMode)), 0);
  }
  // The umask applies to the whole process, so it is restored before any check that might stop the
  // test early.
  const mode_t before = ::umask(mode_t(umask));
  FileResult result;
  {
    Fault fault(namedTemporary ? "tmpfile:95:" + dir.path().toLocal8Bit() : QByteArray());
    result = WriteProfileFile(path, VisionLines(3));
  }
  ::umask(before);
  QVERIFY2(result.ok, qPrintable(result.error));
  struct stat st {};
  // lstat does not follow a link, so the S_ISREG check shows a plain file now sits at the path.
  QCOMPARE(::lstat(native.constData(), &st), 0);
  QVERIFY(S_ISREG(st.st_mode));
  // The 07777 mask keeps the permission bits along with setuid, setgid and sticky, so stray
  // special bits would also fail the comparison.
  QCOMPARE(int(st.st_mode & 07777), mode);
  QCOMPARE(ReadProfileFile(path).lines, VisionLines(3));
}

void TestFileFaults::fullTmpfsWithoutAnonymousFiles() {
  QTemporaryDir dir;
  const QString mountPoint = dir.filePath("small");
  QVERIFY(QDir().mkpath(mountPoint));
  TmpfsMount tmpfs(mountPoint, "size=64k");
  if (!tmpfs.mounted)
    QSKIP("cannot mount a small tmpfs here; the failing-write rows cover a full disk");

  const QString path = mountPoint + "/Anna.gol";
  QVERIFY(WriteProfileFile(path, {"[G]keep me"}).ok);
  FileResult result;
  {
    // A named temporary file fills the disk beside the profile and must go again.
    Fault fault("tmpfile:95:" + mountPoint.toLocal8Bit());
    // 3000 lines cannot fit in 64k, so the named temporary runs out of space.
    result = WriteProfileFile(path, VisionLines(3000));
  }
  QVERIFY(!result.ok);
  QVERIFY2(result.error.contains(Reason(ENOSPC)), qPrintable(result.error));
  // The expected bytes show that WriteProfileFile ends each line with CRLF.
  QCOMPARE(ReadBytes(path), QByteArray("[G]keep me\r\n"));
  // The temporary that filled the disk must be gone afterwards.
  QCOMPARE(FilesIn(mountPoint), QStringList{"Anna.gol"});
}

int main(int argc, char **argv) {
  // With exactly "--save path count", the binary acts as the child for the kill tests and runs no
  // tests itself.
  if (argc == 4 && std::strcmp(argv[1], "--save") == 0) {
    QCoreApplication app(argc, argv);
    return SaveAndExit(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
  }
  QCoreApplication app(argc, argv);
  TestFileFaults test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "test_file_faults.moc"
