/*
 * Tests reading and writing profile files on disk. This covers splitting bytes into lines and
 * joining them with CR LF, and Windows-1252 checks. It covers saves that leave the old file in
 * place when they fail, refusals of special and oversized files, and removal of leftover save
 * files named "." + target + ".aimwright-save-" + six characters. Profile pairs a ProfileStore
 * with a file path: LoadProfile fills the store, and SaveProfile writes the store's lines followed
 * by its page lines. Tests that lower process limits or set an alarm restore them before
 * returning, so later tests run normally.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "profile/data_directory.h"
#include "profile/file_reading.h"
#include "profile/file_replacement.h"
#include "profile/profile.h"
#include "profile/settings_file.h"
#include "profile/user_names.h"
#include "profile/windows1252.h"
#include "tests/support/file_helpers.h"

using namespace aimwright;
using namespace aimwright::testing;

namespace {

// Every byte value except CR and LF, in a scrambled order, cut into lines.
QByteArray EveryByteFixture() {
  // 113 is odd and so coprime with 256, which makes (i * 113 + 7) % 256 visit every value 0 to 255
  // once; i = 0 gives 7 and i = 1 gives 120. Dropping CR and LF leaves 254 bytes. A CR LF follows
  // every 40th step and one more ends the data, giving seven lines.
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) {
    const int b = (i * 113 + 7) % 256;
    if (b != '\r' && b != '\n')
      bytes.append(char(b));
    if (i % 40 == 39)
      bytes.append("\r\n");
  }
  bytes.append("\r\n");
  return bytes;
}

// Limits the size of any file this process writes, as a full disk would.
class FileSizeLimit {
public:
  // The old limit and SIGXFSZ handler are saved first. With SIGXFSZ ignored, a write past the
  // limit fails with EFBIG instead of killing the process. Only the soft limit is lowered, so the
  // hard limit still allows restoring it.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Restores the limit before the handler, so no write between the two can raise a signal that
  // would kill the process.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// Ends the test process if a read blocks, rather than letting it hang until the suite's timeout.
class Watchdog {
public:
  // Once the alarm fires, SIGALRM's default action ends the process; alarm(0) in the destructor
  // cancels it when the read returns in time.
  explicit Watchdog(unsigned seconds) { alarm(seconds); }
  ~Watchdog() { alarm(0); }
};

// The largest resident size this process has had, in bytes.
// A file of `size` bytes that takes no room on the disk.
bool SparseFile(const QString &path, qint64 size) {
  // Resizing the new empty file extends it with zeros without writing them, so no data is written.
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.resize(size);
}

constexpr qint64 MiB = 1024 * 1024;

} // namespace

class TestProfileFile : public QObject {
  Q_OBJECT

private slots:
  void splitLines_data();
  void splitLines();
  void writesCrLfAndEmptyStoreIsEmptyFile_data();
  void writesCrLfAndEmptyStoreIsEmptyFile();
  void everyByteRoundTrips();
  void fixtureFilesRoundTrip_data();
  void fixtureFilesRoundTrip();
  void unstorableCharacterIsAnError();
  void saveFailureKeepsOldFileAndStore_data();
  void saveFailureKeepsOldFileAndStore();
  void fullDiskKeepsOldFile();
  void fullTmpfsKeepsOldFile();
  void loadStatuses();
  void saveWritesPageLinesAfterTheOthers();
  void saveWithoutPathDoesNothing();
  void refusesWhatIsNotARegularFile_data();
  void refusesWhatIsNotARegularFile();
  void sizeLimits_data();
  void sizeLimits();
  void readStopsAtTheLimitItWasGiven();
  void runningOutOfMemoryIsAReadFailure();
  void loadRemovesOnlyItsOwnLeftovers();
  void temporaryNamesFitOneFileName_data();
  void temporaryNamesFitOneFileName();
  void saveThroughALinkKeepsTheLink();
  void readOnlyFileIsNotReplaced();
};

void TestProfileFile::splitLines_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("LF, no final end") << QByteArray("A\nB") << QStringList{"A", "B"};
  QTest::newRow("CR LF with final end") << QByteArray("A\r\nB\r\n") << QStringList{"A", "B"};
  QTest::newRow("lone CR") << QByteArray("A\rB\r") << QStringList{"A", "B"};
  QTest::newRow("mixed") << QByteArray("A\r\nB\nC\rD") << QStringList{"A", "B", "C", "D"};
  // LF followed by CR is two line ends with an empty line between them; only CR LF counts as one.
  QTest::newRow("LF CR is two ends") << QByteArray("A\n\rB") << QStringList{"A", "", "B"};
  // A final line end adds no empty line, but a second final end yields an empty last line.
  QTest::newRow("two final ends") << QByteArray("A\r\n\r\n") << QStringList{"A", ""};
  QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
  // An empty file has no lines, whereas "\r\n" alone has one empty line.
  QTest::newRow("empty file") << QByteArray() << QStringList{};
  QTest::newRow("blank lines kept") << QByteArray("\n\nA\n") << QStringList{"", "", "A"};
  // The length 4 is passed so that the NUL byte is kept inside the array rather than ending the
  // literal.
  QTest::newRow("NUL kept") << QByteArray("A\0B\n", 4)
                            << QStringList{QString("A") + QChar(0) + "B"};
  // Bytes decode as Windows-1252: 0x80 is the euro sign and 0xE9 is é. The undefined 0x81 passes
  // through as U+0081.
  QTest::newRow("high bytes") << QByteArray("\x80\x81\xE9\n")
                              << QStringList{QString::fromUtf16(u"\u20AC\u0081\u00E9")};
}

void TestProfileFile::splitLines() {
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, lines);
  QCOMPARE(SplitProfileBytes(bytes), lines);
}

void TestProfileFile::writesCrLfAndEmptyStoreIsEmptyFile_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QByteArray>("bytes");
  // An empty store writes a zero-byte file and one empty line writes a single CR LF. Every line,
  // the last included, ends in CR LF.
  QTest::newRow("empty store") << QStringList{} << QByteArray();
  QTest::newRow("one empty line") << QStringList{""} << QByteArray("\r\n");
  QTest::newRow("two lines") << QStringList{"[G]A", "[S][A]SM----"}
                             << QByteArray("[G]A\r\n[S][A]SM----\r\n");
  QTest::newRow("last line empty") << QStringList{"A", ""} << QByteArray("A\r\n\r\n");
}

void TestProfileFile::writesCrLfAndEmptyStoreIsEmptyFile() {
  QFETCH(QStringList, lines);
  QFETCH(QByteArray, bytes);
  QTemporaryDir dir;
  const QString path = dir.filePath("Anna.gol");
  QVERIFY(WriteProfileFile(path, lines).ok);
  QCOMPARE(ReadBytes(path), bytes);
  // Reading back must give the same lines, so writing and reading stay inverse for these cases.
  const ProfileReadResult back = ReadProfileFile(path);
  QCOMPARE(back.status, ReadStatus::Ok);
  QCOMPARE(back.lines, lines);
}

void TestProfileFile::everyByteRoundTrips() {
  QTemporaryDir dir;
  const QString path = dir.filePath("Bytes.gol");
  const QByteArray original = EveryByteFixture();
  QVERIFY(WriteBytes(path, original));

  Profile profile;
  // LoadProfile takes the data folder with its trailing "/" and the profile name, and reads name +
  // ".gol" there.
  QCOMPARE(profile.LoadProfile(dir.path() + "/", "Bytes").status, ReadStatus::Ok);
  QVERIFY(profile.SaveProfile().ok);
  QCOMPARE(ReadBytes(path), original);
  // The loop confirms the saved bytes include the undefined Windows-1252 bytes, the euro byte,
  // 0xFF and NUL, so the round trip really covered them.
  for (const char b : {'\x81', '\x8D', '\x8F', '\x90', '\x9D', '\x80', '\xFF', '\0'})
    QVERIFY(ReadBytes(path).contains(b));
}

void TestProfileFile::fixtureFilesRoundTrip_data() {
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<int>("lineCount");
  QTest::addColumn<QByteArray>("saved");
  QTest::newRow("mixed endings") << "mixed-endings.gol" << 5
                                 << QByteArray("[G]A\r\n[V][A]x\r\n\r\n[G]B\r\n[V][B]y\r\n");
  QTest::newRow("two final ends") << "two-final-ends.gol" << 2 << QByteArray("[G]A\r\n\r\n");
}

void TestProfileFile::fixtureFilesRoundTrip() {
  QFETCH(QString, fixture);
  QFETCH(int, lineCount);
  QFETCH(QByteArray, saved);
  const ProfileReadResult read =
      ReadProfileFile(QStringLiteral(AIMWRIGHT_TEST_DATA "/profile/") + fixture);
  QCOMPARE(read.status, ReadStatus::Ok);
  QCOMPARE(read.lines.size(), lineCount);
  QByteArray bytes;
  // The empty second argument means no page lines. Joining rewrites every line end as CR LF,
  // whatever the fixture used.
  QVERIFY(JoinProfileLines(read.lines, {}, bytes).ok);
  QCOMPARE(bytes, saved);
}

void TestProfileFile::unstorableCharacterIsAnError() {
  QTemporaryDir dir;
  const QString path = dir.filePath("Anna.gol");
  QVERIFY(WriteBytes(path, "old\r\n"));
  // One character outside Windows-1252 fails the whole write. The error names the line counted
  // from 1 and the code point, and the old bytes stay.
  const FileResult result =
      WriteProfileFile(path, {"[G]fine", QString::fromUtf16(u"[G]snow \u2603 man")});
  QVERIFY(!result.ok);
  QVERIFY2(result.error.contains("line 2") && result.error.contains("U+2603"),
           qPrintable(result.error));
  QCOMPARE(ReadBytes(path), QByteArray("old\r\n"));

  // A line break inside a line would come back as two lines: refused, old file kept.
  for (const QString &broken : {QString("[V][Run]one\ntwo"), QString("[V][Run]one\rtwo")}) {
    const FileResult split = WriteProfileFile(path, {"[G]Run"}, {broken});
    QVERIFY(!split.ok);
    QVERIFY2(split.error.contains("line 2") && split.error.contains("line break"),
             qPrintable(split.error));
    QCOMPARE(ReadBytes(path), QByteArray("old\r\n"));
  }

  // The C1 characters other than the five undefined bytes have no byte of their own.
  QVERIFY(!IsWindows1252Text(QString(QChar(0x80))));
  QVERIFY(IsWindows1252Text(QString(QChar(0x81))));
}

void TestProfileFile::saveFailureKeepsOldFileAndStore_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("reason");
  QTest::newRow("parent is a file") << "blocker/Anna.gol"
                                    << "Not a directory";
  QTest::newRow("name too long") << QString(300, u'n') + ".gol"
                                 << "too long";
  // An empty reason matches any error text, so this row only requires that the save fails.
  QTest::newRow("target is a directory") << "Dir.gol"
                                         << "";
}

void TestProfileFile::saveFailureKeepsOldFileAndStore() {
  QFETCH(QString, name);
  QFETCH(QString, reason);
  QTemporaryDir dir;
  // The file "blocker" makes "blocker/Anna.gol" impossible, and the folder "Dir.gol" stands where
  // a file would be written.
  QVERIFY(WriteBytes(dir.filePath("blocker"), "x"));
  QVERIFY(QDir(dir.path()).mkdir("Dir.gol"));

  Profile profile;
  profile.SetProfilePath(dir.filePath(name));
  profile.Store().AppendLine("[G]Run");
  ProfileStore &store = profile.Store();
  QVERIFY(store.SetPageLines(store.StartPage(), {"[S][Run]SM----"}));
  // A copy of the store taken before the save shows that a failed SaveProfile leaves the store
  // unchanged.
  const ProfileStore before = profile.Store();
  const FileResult result = profile.SaveProfile();
  QVERIFY(!result.ok);
  QVERIFY2(result.error.contains(reason, Qt::CaseInsensitive), qPrintable(result.error));
  // The error must name the target. Checking its first 20 characters works for every row, the
  // 300-character name included.
  QVERIFY(result.error.contains(name.left(20)));
  QCOMPARE(profile.Store(), before);
  QCOMPARE(ReadBytes(dir.filePath("blocker")), QByteArray("x"));
  QVERIFY(QFileInfo(dir.filePath("Dir.gol")).isDir());
  // Nothing half-written is left beside the files.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"blocker"});
}

void TestProfileFile::fullDiskKeepsOldFile() {
  QTemporaryDir dir;
  const QString path = dir.filePath("Anna.gol");
  const QByteArray old = "[G]old goal\r\n";
  QVERIFY(WriteBytes(path, old));
  QStringList lines;
  // 500 lines of about 30 bytes each are far beyond the 1024-byte limit set only around the write
  // below.
  for (int i = 0; i < 500; ++i)
    lines << QStringLiteral("[V][old goal]vision line %1").arg(i);

  FileResult result;
  {
    FileSizeLimit limit(1024);
    // The limit object is scoped to this block, so the limit is lifted again before any check can
    // return early.
    result = WriteProfileFile(path, lines);
  }
  QVERIFY(!result.ok);
  QVERIFY2(result.error.contains("too large", Qt::CaseInsensitive), qPrintable(result.error));
  QCOMPARE(ReadBytes(path), old);
  // Only the old file is left, so the partly written temporary was removed.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Anna.gol"});
  // The next save goes through once there is room again.
  QVERIFY(WriteProfileFile(path, lines).ok);
  QCOMPARE(ReadProfileFile(path).lines, lines);
}

void TestProfileFile::fullTmpfsKeepsOldFile() {
  QTemporaryDir dir;
  const QString mountPoint = dir.filePath("small");
  QVERIFY(QDir().mkpath(mountPoint));
  TmpfsMount tmpfs(mountPoint, "size=16k");
  // The test is skipped when the mount fails, since the file size limit test already covers a
  // write that runs out of room.
  if (!tmpfs.mounted)
    QSKIP("cannot mount a small tmpfs here; the file size limit test covers a full disk");

  const QString path = mountPoint + "/Anna.gol";
  QVERIFY(WriteProfileFile(path, {"[G]keep me"}).ok);
  QStringList lines;
  for (int i = 0; i < 2000; ++i)
    lines << QStringLiteral("[V][keep me]a vision line that fills the disk %1").arg(i);
  // 2000 lines of about 60 bytes cannot fit on the 16 KiB file system, so the write runs out of
  // space.
  const FileResult result = WriteProfileFile(path, lines);
  QVERIFY(!result.ok);
  QVERIFY2(result.error.contains("space", Qt::CaseInsensitive), qPrintable(result.error));
  QCOMPARE(ReadBytes(path), QByteArray("[G]keep me\r\n"));
}

void TestProfileFile::loadStatuses() {
  QTemporaryDir dir;
  const QString data = dir.path() + "/";
  Profile profile;
  profile.Store().AppendLine("stale");

  // A missing file still records the path and clears the stale store line.
  QCOMPARE(profile.LoadProfile(data, "Nobody").status, ReadStatus::Missing);
  QCOMPARE(profile.ProfilePath(), data + "Nobody.gol");
  QVERIFY(profile.Store().IsEmpty());

  QVERIFY(QDir(dir.path()).mkdir("Folder.gol"));
  const ProfileReadResult folder = profile.LoadProfile(data, "Folder");
  // A folder named like the profile is reported as unreadable, with an error text, not as missing.
  QCOMPARE(folder.status, ReadStatus::Unreadable);
  QVERIFY(!folder.error.isEmpty());

  // The last line has no line end and still loads as a line.
  QVERIFY(WriteBytes(data + "Anna.gol", "[G]A\r\n[G]B"));
  QCOMPARE(profile.LoadProfile(data, "Anna").status, ReadStatus::Ok);
  QCOMPARE(profile.Store().Lines(), QStringList({"[G]A", "[G]B"}));
}

void TestProfileFile::saveWritesPageLinesAfterTheOthers() {
  QTemporaryDir dir;
  Profile profile;
  profile.SetProfilePath(dir.filePath("Anna.gol"));
  ProfileStore &store = profile.Store();
  QVERIFY(store.SetPageLines(store.StartPage(), {"[S][A]SM----", "[G]A"}));
  store.AppendLine("[V][A]x");
  QVERIFY(profile.SaveProfile().ok);
  // The store's other line is written first and the page lines follow it.
  QCOMPARE(ReadBytes(dir.filePath("Anna.gol")), QByteArray("[V][A]x\r\n[S][A]SM----\r\n[G]A\r\n"));
  // Count stays 1 and the page lines are unchanged, so saving does not fold the page lines into
  // the store's other lines.
  QCOMPARE(store.Count(), 1);
  QCOMPARE(store.PageLines(), QStringList({"[S][A]SM----", "[G]A"}));
}

void TestProfileFile::saveWithoutPathDoesNothing() {
  Profile profile;
  profile.Store().AppendLine("[G]A");
  // With no path set, SaveProfile reports success, writes nothing and keeps the store.
  QVERIFY(profile.SaveProfile().ok);
  QCOMPARE(profile.Store().Count(), 1);
}

void TestProfileFile::refusesWhatIsNotARegularFile_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("pipe") << "fifo";
  QTest::newRow("folder") << "dir";
  QTest::newRow("link to /dev/zero") << "zero";
  QTest::newRow("link to a pipe") << "fifo link";
}

void TestProfileFile::refusesWhatIsNotARegularFile() {
  QFETCH(QString, kind);
  QTemporaryDir dir;
  const QString data = dir.path() + "/";
  const QString path = data + "Anna.gol";
  const QByteArray native = QFile::encodeName(path);
  const QByteArray pipe = QFile::encodeName(data + "pipe");
  if (kind == "fifo")
    QCOMPARE(mkfifo(native.constData(), 0600), 0);
  if (kind == "dir")
    QVERIFY(QDir(data).mkdir("Anna.gol"));
  if (kind == "zero")
    QVERIFY(QFile::link("/dev/zero", path));
  if (kind == "fifo link") {
    QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
    QVERIFY(QFile::link(data + "pipe", path));
  }
  // A file named like a save leftover sits beside the target and must survive, since a refused
  // load removes nothing.
  QVERIFY(WriteBytes(data + ".Anna.gol.aimwright-save-aBcDeF", "[G]copy\r\n"));

  Watchdog watchdog(20); // a pipe without a writer blocks an ordinary open for ever
  const ProfileReadResult read = ReadProfileFile(path);
  QCOMPARE(read.status, ReadStatus::Unreadable);
  QCOMPARE(read.refusal, ReadRefusal::NotRegular);
  QVERIFY(read.lines.isEmpty());
  QString code;
  // The settings reader refuses the same special files.
  QVERIFY(!ReadSettingsFile(path, code));
  Profile profile;
  profile.Store().AppendLine("stale");
  // A refused load still clears the stale store line.
  QCOMPARE(profile.LoadProfile(data, "Anna").refusal, ReadRefusal::NotRegular);
  QVERIFY(profile.Store().IsEmpty());

  // Left as it was, and so is what a save left beside it: nothing was loaded.
  struct stat st {};
  // lstat inspects the name itself rather than what a link points to, so this checks the target is
  // still the same kind of thing.
  QCOMPARE(lstat(native.constData(), &st), 0);
  QCOMPARE(S_ISFIFO(st.st_mode), kind == "fifo");
  QCOMPARE(S_ISDIR(st.st_mode), kind == "dir");
  QCOMPARE(S_ISLNK(st.st_mode), kind == "zero" || kind == "fifo link");
  QVERIFY(QFile::exists(data + ".Anna.gol.aimwright-save-aBcDeF"));
}

void TestProfileFile::sizeLimits_data() {
  QTest::addColumn<QByteArray>("bytes"); // the file's content, unless `sparse`
  QTest::addColumn<qint64>("sparse");    // a file of this many zero bytes, unless 0
  QTest::addColumn<int>("lines");        // -1: refused as too large
  // kMaxProfileLines bytes of LF make exactly that many empty lines, because a final line end adds
  // none.
  const int most = int(kMaxProfileLines);
  // The 100 MiB row uses a sparse file, so it takes no room on the disk.
  QTest::newRow("100 MB") << QByteArray() << 100 * MiB << -1;
  QTest::newRow("one byte over the size limit") << QByteArray() << kMaxReadFileBytes + 1 << -1;
  QTest::newRow("the most lines, LF") << QByteArray(most, '\n') << qint64(0) << most;
  QTest::newRow("the most lines, CR LF") << QByteArray("\r\n").repeated(most) << qint64(0) << most;
  // The extra "x" after the last CR is one more line, so this row is one line over the limit.
  QTest::newRow("one line more, CR") << QByteArray(most, '\r') + "x" << qint64(0) << -1;
  QTest::newRow("one line more, LF") << QByteArray(most + 1, '\n') << qint64(0) << -1;
}

void TestProfileFile::sizeLimits() {
  QFETCH(QByteArray, bytes);
  QFETCH(qint64, sparse);
  QFETCH(int, lines);
  QTemporaryDir dir;
  const QString path = dir.filePath("Anna.gol");
  QVERIFY(sparse ? SparseFile(path, sparse) : WriteBytes(path, bytes));
  const qint64 size = QFileInfo(path).size();

  // Peak resident size is read before the read. For the sparse files, growth under 16 MiB shows
  // they were refused without being loaded into memory.
  const qint64 peakBefore = PeakResidentBytes();
  const ProfileReadResult read = ReadProfileFile(path);
  if (lines < 0) {
    QCOMPARE(read.status, ReadStatus::Unreadable);
    QCOMPARE(read.refusal, ReadRefusal::TooLarge);
    QVERIFY(read.lines.isEmpty());
    if (sparse) // refused before a byte of it was read
      QVERIFY2(PeakResidentBytes() - peakBefore < 16 * MiB,
               qPrintable(QString::number(PeakResidentBytes() - peakBefore)));
    QString code;
    // The settings reader refuses the files too large in bytes but accepts the files with too many
    // lines, so it applies the size limit without the line limit.
    QCOMPARE(ReadSettingsFile(path, code), !sparse);
  } else {
    QCOMPARE(read.status, ReadStatus::Ok);
    QCOMPARE(read.lines.size(), lines);
  }
  // Reading, accepted or refused, never changes the file's size.
  QCOMPARE(QFileInfo(path).size(), size);
}

void TestProfileFile::readStopsAtTheLimitItWasGiven() {
  QTemporaryDir dir;
  const QString path = dir.filePath("f");
  QVERIFY(WriteBytes(path, "0123456789"));
  // A limit equal to the file's size is allowed; one byte less is refused as TooLarge with no
  // bytes kept.
  FileReadResult read = ReadWholeFile(path, 10);
  QCOMPARE(read.status, ReadStatus::Ok);
  QCOMPARE(read.bytes, QByteArray("0123456789"));
  // What was read is named by the file it came from, so a later look can tell it is still there.
  struct stat st {};
  QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
  QVERIFY(read.opened.valid);
  QCOMPARE(read.opened.inode, quint64(st.st_ino));
  QCOMPARE(read.opened.size, qint64(10));
  // The modification time is compared in whole nanoseconds: seconds times 10^9 plus the nanosecond
  // part.
  QCOMPARE(read.opened.modifiedNs, qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec);
  read = ReadWholeFile(path, 9);
  QCOMPARE(read.status, ReadStatus::Unreadable);
  QCOMPARE(read.refusal, ReadRefusal::TooLarge);
  QVERIFY(read.bytes.isEmpty());
  QCOMPARE(ReadWholeFile(dir.filePath("none")).status, ReadStatus::Missing);
  // A path below a regular file counts as missing, not as an error.
  QCOMPARE(ReadWholeFile(dir.filePath("f/under a file")).status, ReadStatus::Missing);
  // A limit of 0 refuses even a file of 10 bytes.
  QCOMPARE(ReadWholeFile(path, 0).refusal, ReadRefusal::TooLarge);
  // A file of nothing whose size the system does not know up front still reads whole.
  const FileReadResult proc = ReadWholeFile("/proc/self/status");
  QCOMPARE(proc.status, ReadStatus::Ok);
  QVERIFY(proc.bytes.contains("VmPeak"));
}

void TestProfileFile::runningOutOfMemoryIsAReadFailure() {
  if (UnderAddressSanitizer())
    QSKIP("the address sanitizer reserves more address space than the limit this test sets");
  QTemporaryDir dir;
  const QString path = dir.filePath("Anna.gol");
  // One line of 48 MiB: under the size limit, but its text needs twice that once decoded.
  QVERIFY(SparseFile(path, 48 * MiB));
  // The current address-space limit is saved so it can be put back right after the read.
  rlimit old{};
  QCOMPARE(getrlimit(RLIMIT_AS, &old), 0);
  QFile status("/proc/self/status");
  QVERIFY(status.open(QIODevice::ReadOnly));
  qint64 used = 0;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmSize:"))
      used = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
  QVERIFY(used > 0);
  rlimit tight = old;
  // An extra 80 MiB over current use fits the 48 MiB of bytes but not the 96 MiB of decoded text
  // as well.
  tight.rlim_cur = rlim_t(used + 80 * MiB);
  QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
  const ProfileReadResult read = ReadProfileFile(path);
  // The limit is restored before any QCOMPARE, since a failed comparison returns at once and would
  // leave the limit in place.
  setrlimit(RLIMIT_AS, &old);
  QCOMPARE(read.status, ReadStatus::Unreadable);
  QCOMPARE(read.refusal, ReadRefusal::None);
  // Running out of memory is reported with the system's ENOMEM text and no refusal kind.
  QCOMPARE(read.error, QString::fromLocal8Bit(std::strerror(ENOMEM)));
  QVERIFY(read.lines.isEmpty());
}

void TestProfileFile::loadRemovesOnlyItsOwnLeftovers() {
  QTemporaryDir dir;
  const QString data = dir.path() + "/";
  // These are the only names shaped exactly as "." + "Anna.gol" + ".aimwright-save-" + six ASCII
  // letters or digits.
  const QStringList own{".Anna.gol.aimwright-save-aBcDeF", ".Anna.gol.aimwright-save-Q1w2E3"};
  // A person's own files beside the profile, and names that only look like Anna's leftovers:
  // the old temporary form, other lengths, other characters, no leading ".", another user
  // whose name holds ".gol." and that user's leftover, the settings file's, a hidden target's.
  const QStringList others{"Anna.gol",
                           "Anna.gol.250101",
                           "Anna.gol.copy12",
                           "Anna.gol.aBcDeF",
                           "Anna.gol.aimwright-save-aBcDeF",
                           ".Anna.gol.aimwright-save-abcde",
                           ".Anna.gol.aimwright-save-abcdefg",
                           ".Anna.gol.aimwright-save-ab-cde",
                           ".Anna.gol.aimwright-save-abcd\u00e9f",
                           ".Anna.gol.aimwright-sav-aBcDeF",
                           ".Anna.gol-aimwright-save-aBcDeF",
                           "..Anna.gol.aimwright-save-aBcDeF",
                           "Anna.gol.xy.gol",
                           ".Anna.gol.xy.gol.aimwright-save-QwErTy",
                           ".anna.gol.aimwright-save-ABCDEF",
                           "Bob.gol",
                           ".Bob.gol.aimwright-save-ZZZZZZ",
                           ".Anna.aimwright-save-ABCDEF",
                           ".qor.ini.aimwright-save-ABCDEF",
                           ".Gone.gol.aimwright-save-AbCdEf",
                           ".notes.txt.aimwright-save-ABCDEF",
                           ".aimwright-save-ABCDEF",
                           ".gol.aimwright-save-ABCDEF"};
  for (const QString &name : own + others)
    QVERIFY(WriteBytes(data + name, "[G]x\r\n"));
  // A folder and a symlink with Anna's leftover form are kept, so only regular files are removed.
  QVERIFY(QDir(data).mkdir(".Anna.gol.aimwright-save-FOLDER"));
  QVERIFY(QFile::link(data + "Bob.gol", data + ".Anna.gol.aimwright-save-LINKED"));
  QVERIFY(QFile::link(data + "Bob.gol", data + ".Gone.gol.aimwright-save-LINKED"));
  QStringList expected =
      others + QStringList{".Anna.gol.aimwright-save-LINKED", ".Gone.gol.aimwright-save-LINKED"};
  // Another user's file of a leftover's name is theirs, not something this user's saves left.
  if (geteuid() == 0) {
    for (const QString name :
         {".Anna.gol.aimwright-save-NotMe1", ".Bob.gol.aimwright-save-NotMe2"}) {
      QVERIFY(WriteBytes(data + name, "[G]x\r\n"));
      QCOMPARE(chown(QFile::encodeName(data + name).constData(), 65534, 65534), 0);
      expected << name;
    }
  }

  Profile profile;
  // Loading Anna removes exactly the two own leftovers and nothing else.
  QCOMPARE(profile.LoadProfile(data, "Anna").status, ReadStatus::Ok);
  expected.sort();
  QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
  QVERIFY(QFileInfo(data + ".Anna.gol.aimwright-save-FOLDER").isDir());
  // A second call has nothing to remove and reports nothing.
  QVERIFY(RemoveSaveLeftovers(data, "Anna.gol").isEmpty());
  QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);

  // Clearing every profile takes every visible profile's leftovers, its own file or not.
  QVERIFY(RemoveAllProfileLeftovers(data).isEmpty());
  for (const char *gone :
       {".Anna.gol.xy.gol.aimwright-save-QwErTy", ".Bob.gol.aimwright-save-ZZZZZZ",
        ".Gone.gol.aimwright-save-AbCdEf", ".anna.gol.aimwright-save-ABCDEF"})
    QVERIFY2(expected.removeOne(gone), gone);
  QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
  QVERIFY(QFileInfo(data + ".Anna.gol.aimwright-save-FOLDER").isDir());
  // Removing the link does not touch the file it pointed to.
  QCOMPARE(ReadBytes(data + "Bob.gol"), QByteArray("[G]x\r\n"));
}

void TestProfileFile::temporaryNamesFitOneFileName_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("part"); // of the target, in its temporary name
  // Whether clearing all profiles takes the leftover: a profile's, or cut so short that it may
  // be one's.
  QTest::addColumn<bool>("profiles");
  const QString fits(232, u'a');     // "." + 232 + ".aimwright-save-" + 6: 255 bytes exactly
  // 125 two-byte é letters plus ".gol" are 254 bytes. The kept 116 letters are 232 bytes, so the
  // temporary name is exactly 255 bytes.
  const QString e(125, QChar(0xE9)); // two bytes each
  // 62 four-byte faces plus ".gol" are 252 bytes. Each face is two UTF-16 units, so left(2 * 58)
  // keeps 58 whole faces, 232 bytes.
  const QString faces = QString::fromUtf16(u"\U0001F600").repeated(62); // four bytes each
  QTest::newRow("profile") << "Anna.gol"
                           << "Anna.gol" << true;
  // The settings file is not a profile, so clearing all profiles leaves its leftover.
  QTest::newRow("settings") << "qor.ini"
                            << "qor.ini" << false;
  QTest::newRow("just fits") << fits << fits << true;
  // A target one byte too long is cut to the same 232 characters, and cut names count as possibly
  // a profile's.
  QTest::newRow("one byte over") << fits + "b" << fits << true;
  QTest::newRow("254-byte profile name, two-byte letters") << e + ".gol" << e.left(116) << true;
  QTest::newRow("four-byte characters are never split")
      << faces + ".gol" << faces.left(2 * 58) << true;
}

void TestProfileFile::temporaryNamesFitOneFileName() {
  QFETCH(QString, target);
  QFETCH(QString, part);
  QFETCH(bool, profiles);
  // The six random characters are passed in, so the expected name can be built exactly.
  const QString name = SaveTemporaryName(target, u"aB3dE6");
  QCOMPARE(name, "." + part + ".aimwright-save-aB3dE6");
  QVERIFY(QFile::encodeName(name).size() <= kMaxFileNameBytes);
  QVERIFY(IsSaveLeftoverOf(name, target));
  // Matching uses the whole target. A leftover of the target does not count for half of its name,
  // and a half name's leftover does not count for the full target.
  QVERIFY(!IsSaveLeftoverOf(name, target.left(target.size() / 2)));
  QVERIFY(!IsSaveLeftoverOf(SaveTemporaryName(target.left(target.size() / 2), u"aB3dE6"), target));

  // A save under that name leaves only the file; a leftover of that name goes with the target's
  // leftovers and, when it may be a profile's, with all profiles' leftovers.
  QTemporaryDir dir;
  const QString data = dir.path() + "/";
  QVERIFY(WriteProfileFile(data + target, {"[G]Swim"}).ok);
  // A successful save leaves only the target, with no temporary beside it.
  QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList{target});
  QVERIFY(WriteBytes(data + name, "[G]x\r\n"));
  QVERIFY(RemoveSaveLeftovers(data, target).isEmpty());
  QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList{target});
  QVERIFY(WriteBytes(data + name, "[G]x\r\n"));
  QVERIFY(RemoveAllProfileLeftovers(data).isEmpty());
  // The leftover survives clearing all profiles only when it cannot belong to a profile.
  QCOMPARE(QFileInfo::exists(data + name), !profiles);
}

void TestProfileFile::saveThroughALinkKeepsTheLink() {
  QTemporaryDir dir;
  QTemporaryDir synced;
  const QString path = dir.filePath("Anna.gol");
  const QString real = synced.filePath("Anna.gol");
  QVERIFY(WriteBytes(real, "[G]old\r\n"));
  QVERIFY(QFile::link(real, path));
  QVERIFY(WriteProfileFile(path, {"[G]new"}).ok);
  // The save writes through the link: the link stays a link and the file it points to gets the new
  // bytes.
  QVERIFY(QFileInfo(path).isSymLink());
  QCOMPARE(ReadBytes(real), QByteArray("[G]new\r\n"));
  // Neither folder keeps a temporary file.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
           QStringList{"Anna.gol"});
  QCOMPARE(QDir(synced.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Anna.gol"});
}

void TestProfileFile::readOnlyFileIsNotReplaced() {
  if (geteuid() == 0)
    QSKIP("the superuser may write any file");
  QTemporaryDir dir;
  const QString path = dir.filePath("Anna.gol");
  QVERIFY(WriteBytes(path, "[G]old\r\n"));
  // Renaming over a file needs only write access to its folder, so this checks that a save still
  // refuses a file its owner made read-only.
  QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
  const FileResult result = WriteProfileFile(path, {"[G]new"});
  QVERIFY(!result.ok);
  QVERIFY2(result.error.contains(QString::fromLocal8Bit(std::strerror(EACCES))),
           qPrintable(result.error));
  QCOMPARE(ReadBytes(path), QByteArray("[G]old\r\n"));
  // The old bytes stay and no temporary is left beside the file.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Anna.gol"});
}

// The GUI-less main creates a core application object for the tests.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "test_profile_file.moc"
