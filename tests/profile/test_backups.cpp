// Dated copies of a profile: which are made, which are kept, the "much smaller" guard, deleted
// users, and names in the backup folder that are not ours.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "profile/backup_copies.h"
#include "profile/data_directory.h"
#include "profile/deleted_users.h"
#include "profile/file_replacement.h"
#include "profile/user_names.h"
#include "tests/support/file_helpers.h"

using namespace aimwright;
using namespace aimwright::testing;

namespace {

using Times = QList<QDateTime>;

QDateTime At(int month, int day, int hour, int minute = 0, int second = 0) {
  return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

// A profile of `records` record lines (goal, marks and visions of one goal).
QStringList Profile(int records) {
  QStringList lines{"[S][Swim]SM----", "[G]Swim"};
  while (lines.size() < records)
    lines << QStringLiteral("[V][Swim]vision %1").arg(lines.size());
  return lines.mid(0, records);
}

Times CopyTimes(const QString &dataDir, const QString &file = QStringLiteral("Anna.gol")) {
  Times out;
  for (const BackupCopy &copy : ListBackups(dataDir, file))
    out << copy.taken;
  return out;
}

// Every save at `times` (a copy first, then the save, as the program does), each profile of
// `records` record lines.
void SaveAt(const QString &dataDir, const Times &times, int records = 10) {
  const QString path = dataDir + QStringLiteral("Anna.gol");
  for (const QDateTime &t : times) {
    const BackupOutcome kept = KeepBackupBeforeSave(path, t, [records] { return records; });
    QVERIFY2(kept.copying.ok, qPrintable(kept.copying.error));
    QVERIFY(WriteProfileFile(path, Profile(records)).ok);
  }
}

Times Every(QDateTime from, int count, qint64 seconds) {
  Times out;
  for (int i = 0; i < count; ++i)
    out << from.addSecs(seconds * i);
  return out;
}

Times NewestFirst(Times times) {
  std::sort(times.begin(), times.end(), std::greater<>());
  return times;
}

} // namespace

class TestBackups : public QObject {
  Q_OBJECT

private slots:
  void rotation_data();
  void rotation();
  void daysAreCountedAmongTheCopies_data();
  void daysAreCountedAmongTheCopies();
  void oldCopiesKeepTheirDaysThroughASave();
  void clockBehindTheCopiesRemovesNone_data();
  void clockBehindTheCopiesRemovesNone();
  void protectedCopySurvivesRotation_data();
  void protectedCopySurvivesRotation();
  void emptyOrMissingProfileGivesNoCopy();
  void copyHoldsTheFileAsItWasBeforeTheSave();
  void rememberedCopyDecidesAsTheListingDoes();
  void muchSmallerProfileKeepsTheCopies_data();
  void muchSmallerProfileKeepsTheCopies();
  void hostileNamesAreIgnored();
  void linkedFoldersAreNeverWrittenThrough();
  void longUserNameStillFitsOneFileName();
  void namesThatCannotNameAFolder();
  void deletedUserComesBackWithItsCopies();
  void deletedUsersExpireAfterThirtyDays();
  void clockPlausible_data();
  void clockPlausible();
  void newestStampSeesCopiesAndDeletions();
  void deletedUsersExpireOnlyByAPlausibleClock_data();
  void deletedUsersExpireOnlyByAPlausibleClock();
  void bringingBackOverAnExistingUserMovesNothing();
  void userListNeverShowsBackups();
};

void TestBackups::rotation_data() {
  QTest::addColumn<Times>("saves");
  QTest::addColumn<Times>("kept"); // newest first

  // The first save already finds the profile on disk (written before), so it makes a copy.
  QTest::newRow("ten minutes apart")
      << Times{At(12, 12, 10, 0),  At(12, 12, 10, 5),      At(12, 12, 10, 9, 59),
               At(12, 12, 10, 10), At(12, 12, 10, 19, 59), At(12, 12, 10, 20)}
      << Times{At(12, 12, 10, 20), At(12, 12, 10, 10), At(12, 12, 10, 0)};

  // The latest 20 and the day's first.
  const Times quarterHours = Every(At(12, 12, 0, 0), 25, 15 * 60);
  Times latest = NewestFirst(quarterHours).mid(0, 20);
  QTest::newRow("25 copies in a day: latest 20 and the first")
      << quarterHours << (latest << At(12, 12, 0, 0));

  // Twice a day for 42 days: the latest 20 (the last ten days) and the morning copy of each of
  // the twenty days before within the last thirty days; older days go.
  Times twiceADay;
  for (int d = 0; d < 42; ++d) {
    const QDate day = QDate(2026, 11, 1).addDays(d);
    twiceADay << QDateTime(day, QTime(9, 0)) << QDateTime(day, QTime(21, 0));
  }
  Times expected;
  for (QDate day(2026, 12, 12); day >= QDate(2026, 12, 3); day = day.addDays(-1))
    expected << QDateTime(day, QTime(21, 0)) << QDateTime(day, QTime(9, 0));
  for (QDate day(2026, 12, 2); day >= QDate(2026, 11, 13); day = day.addDays(-1))
    expected << QDateTime(day, QTime(9, 0));
  QTest::newRow("42 days twice a day") << twiceADay << expected;

  // A clock set back: within ten minutes of any copy, before or after, no new copy.
  QTest::newRow("clock set back") << Times{At(12, 12, 12, 0), At(12, 12, 11, 55), At(12, 12, 9, 0),
                                           At(12, 12, 9, 5)}
                                  << Times{At(12, 12, 12, 0), At(12, 12, 9, 0)};

  // A gap of weeks: the old copies stay while they are among the latest 20.
  QTest::newRow("long gap") << Times{At(10, 1, 8, 0), At(10, 2, 8, 0), At(12, 12, 8, 0)}
                            << Times{At(12, 12, 8, 0), At(10, 2, 8, 0), At(10, 1, 8, 0)};
}

void TestBackups::rotation() {
  QFETCH(Times, saves);
  QFETCH(Times, kept);
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  QVERIFY(WriteProfileFile(dataDir + "Anna.gol", Profile(10)).ok);
  SaveAt(dataDir, saves);
  QCOMPARE(CopyTimes(dataDir), kept);
}

void TestBackups::daysAreCountedAmongTheCopies_data() {
  QTest::addColumn<Times>("taken"); // newest first
  QTest::addColumn<Times>("kept");  // newest first

  // Two copies a day on 45 days a week apart, long before any clock: the latest 20 (the ten
  // newest days) and the morning copy of each of the 20 days before them.
  Times weekly;
  Times weeklyKept;
  for (int d = 44; d >= 0; --d) {
    const QDate day = QDate(2024, 1, 1).addDays(7 * d);
    weekly << QDateTime(day, QTime(20, 0)) << QDateTime(day, QTime(8, 0));
    if (d >= 35)
      weeklyKept << QDateTime(day, QTime(20, 0));
    if (d >= 15)
      weeklyKept << QDateTime(day, QTime(8, 0));
  }
  QTest::newRow("45 old days, two copies each") << weekly << weeklyKept;

  // Years apart: the thirty newest days, whatever their distance.
  Times yearly;
  for (int y = 30; y >= 0; --y)
    yearly << QDateTime(QDate(1990 + y, 6, 1), QTime(12, 0));
  QTest::newRow("31 days years apart") << yearly << yearly.mid(0, 30);

  // One busy day beside a few quiet ones: its first copy stays besides the latest 20.
  Times busy = NewestFirst(Every(At(12, 12, 0), 25, 15 * 60));
  busy << At(12, 1, 9) << At(11, 1, 9) << At(1, 1, 9);
  Times busyKept = busy.mid(0, 20);
  busyKept << At(12, 12, 0) << At(12, 1, 9) << At(11, 1, 9) << At(1, 1, 9);
  QTest::newRow("a busy day and quiet ones") << busy << busyKept;

  QTest::newRow("fewer than the latest 20")
      << NewestFirst(Every(At(3, 1, 9), 5, 3600)) << NewestFirst(Every(At(3, 1, 9), 5, 3600));
  QTest::newRow("none") << Times{} << Times{};
}

void TestBackups::daysAreCountedAmongTheCopies() {
  QFETCH(Times, taken);
  QFETCH(Times, kept);
  const QList<qsizetype> past = CopiesPastKeeping(taken);
  Times left;
  for (qsizetype i = 0; i < taken.size(); ++i) {
    if (!past.contains(i))
      left << taken[i];
  }
  QCOMPARE(left, kept);
}

void TestBackups::oldCopiesKeepTheirDaysThroughASave() {
  // Two copies a day on 45 days a week apart, two years before the save: the clock's last
  // thirty days hold none of them, yet the first copy of each of the 30 newest days stays.
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  const QString folder = dataDir + "Backups/Anna/";
  QVERIFY(QDir().mkpath(folder));
  Times expected;
  const QDateTime now = At(12, 20, 9);
  expected << now;
  for (int d = 44; d >= 0; --d) {
    const QDate day = QDate(2024, 1, 1).addDays(7 * d);
    for (const int hour : {20, 8})
      QVERIFY(WriteBytes(folder + BackupFileName("Anna.gol", QDateTime(day, QTime(hour, 0))),
                         "[G]Swim\r\n"));
    // The latest 20 are the new copy and the 19 before it; the new copy's day is one of the 30.
    if (d >= 35)
      expected << QDateTime(day, QTime(20, 0));
    if (d >= 16)
      expected << QDateTime(day, QTime(8, 0));
  }
  QVERIFY(WriteProfileFile(dataDir + "Anna.gol", Profile(10)).ok);
  QVERIFY(KeepBackupBeforeSave(dataDir + "Anna.gol", now, [] { return 10; }).made);
  QCOMPARE(CopyTimes(dataDir), expected);
}

void TestBackups::clockBehindTheCopiesRemovesNone_data() {
  QTest::addColumn<QDateTime>("now");
  QTest::addColumn<int>("kept");
  // 40 copies, one a day at 09:00 from November 1st to December 10th, then one save. A clock
  // past them rotates: the ten oldest days go. A clock before the newest copy removes none.
  QTest::newRow("an hour after the newest copy") << At(12, 10, 10) << 31;
  QTest::newRow("an hour before the newest copy") << At(12, 10, 8) << 41;
  QTest::newRow("a clock set back to the year 2000")
      << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << 41;
  QTest::newRow("a week before the oldest copy") << At(10, 25, 9) << 41;
}

void TestBackups::clockBehindTheCopiesRemovesNone() {
  QFETCH(QDateTime, now);
  QFETCH(int, kept);
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  const QString folder = dataDir + "Backups/Anna/";
  QVERIFY(QDir().mkpath(folder));
  Times days;
  for (int d = 0; d < 40; ++d)
    days << At(11, 1, 9).addDays(d);
  for (const QDateTime &t : days)
    QVERIFY(WriteBytes(folder + BackupFileName("Anna.gol", t), "[G]Swim\r\n"));
  QVERIFY(WriteProfileFile(dataDir + "Anna.gol", Profile(10)).ok);
  const BackupOutcome outcome = KeepBackupBeforeSave(dataDir + "Anna.gol", now, [] { return 10; });
  QVERIFY2(outcome.made, qPrintable(outcome.copying.error));
  const Times left = CopyTimes(dataDir);
  QCOMPARE(left.size(), kept);
  QVERIFY(left.contains(now));
  // What goes is only ever the oldest days.
  for (const QDateTime &t : days)
    QCOMPARE(left.contains(t), kept == 41 || t >= At(11, 11, 9));
}

void TestBackups::protectedCopySurvivesRotation_data() {
  QTest::addColumn<bool>("protect");
  QTest::addColumn<QString>("spelling"); // how the caller writes the protected path
  QTest::newRow("not protected") << false << QString();
  QTest::newRow("protected") << true << QString("%1Backups/Anna/%2");
  QTest::newRow("protected, spelled otherwise") << true << QString("%1/Backups/./Anna/%2");
}

void TestBackups::protectedCopySurvivesRotation() {
  QFETCH(bool, protect);
  QFETCH(QString, spelling);
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  QVERIFY(WriteProfileFile(dataDir + "Anna.gol", Profile(10)).ok);
  // 22 copies of one day; with one more, the latest 20 and the day's first stay, the second and
  // third are past keeping.
  const Times quarterHours = Every(At(12, 12, 0, 0), 22, 15 * 60);
  QVERIFY(QDir().mkpath(dataDir + "Backups/Anna"));
  for (const QDateTime &t : quarterHours)
    QVERIFY(WriteBytes(dataDir + "Backups/Anna/" + BackupFileName("Anna.gol", t), "[G]Swim\r\n"));
  const QDateTime second = At(12, 12, 0, 15);
  const QString restored =
      spelling.isEmpty() ? QString() : spelling.arg(dataDir, BackupFileName("Anna.gol", second));

  // A restore of that copy: the profile as it is now is kept first, in any case.
  const BackupOutcome outcome = KeepBackupBeforeSave(
      dataDir + "Anna.gol", At(12, 12, 9), [] { return 10; }, /*always=*/true, restored);
  QVERIFY(outcome.made);
  Times expected = NewestFirst(Times(quarterHours) << At(12, 12, 9));
  expected.removeOne(At(12, 12, 0, 30)); // past keeping as well, never protected
  if (!protect)
    expected.removeOne(second);
  QCOMPARE(CopyTimes(dataDir), expected);
}

void TestBackups::emptyOrMissingProfileGivesNoCopy() {
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  const QString path = dataDir + "Anna.gol";
  BackupOutcome kept = KeepBackupBeforeSave(path, At(12, 12, 10), {});
  QVERIFY(!kept.made && kept.copying.ok);
  QVERIFY(WriteProfileFile(path, {}).ok); // a user just created: an empty file
  kept = KeepBackupBeforeSave(path, At(12, 12, 10), {});
  QVERIFY(!kept.made && kept.copying.ok);
  QVERIFY(!QFileInfo::exists(BackupRoot(dataDir))); // not even the folder
}

void TestBackups::copyHoldsTheFileAsItWasBeforeTheSave() {
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  const QString path = dataDir + "Anna.gol";
  // Bytes a round trip through text could change: a lone LF, no final line end, 0x81.
  const QByteArray before("[G]Swim\n[V][Swim]caf\xe9 \x81\r\n[G]Run");
  QVERIFY(WriteBytes(path, before));
  const BackupOutcome kept = KeepBackupBeforeSave(path, At(12, 12, 14, 3, 5), {});
  QVERIFY(kept.made);
  QVERIFY(WriteProfileFile(path, {"[G]Other"}).ok);
  const QString copy = dataDir + "Backups/Anna/Anna 2026-12-12 14-03-05.gol";
  QCOMPARE(ReadBytes(copy), before);
  QCOMPARE(ListBackups(dataDir, "Anna.gol").size(), 1);
}

// A save that remembers the copy it found or made decides as one that lists the folder each
// time: side by side over the same saves, with copies removed by hand, a clock set back a little
// and a lot, a linked folder put in place, and another profile handed the same memory.
void TestBackups::rememberedCopyDecidesAsTheListingDoes() {
  QTemporaryDir listedDir;
  QTemporaryDir rememberedDir;
  const QString listed = listedDir.path() + u'/';
  const QString remembered = rememberedDir.path() + u'/';
  QTemporaryDir elsewhereListed;
  QTemporaryDir elsewhereRemembered;
  RecentBackup recent;
  enum class Before { Nothing, RemoveCopies, LinkFolder, OtherProfile };
  const QList<std::pair<QDateTime, Before>> saves{
      {At(12, 12, 10), Before::Nothing},
      {At(12, 12, 10, 4), Before::Nothing},
      {At(12, 12, 10, 9, 59), Before::Nothing},
      {At(12, 12, 10, 10), Before::Nothing},           // ten minutes on: a copy
      {At(12, 12, 10, 12), Before::RemoveCopies},      // the remembered copy is gone
      {At(12, 12, 10, 13), Before::Nothing},
      {At(12, 12, 10, 5), Before::Nothing},            // the clock set back a little
      {At(12, 12, 9, 50), Before::Nothing},            // and a lot
      {At(12, 12, 9, 51), Before::OtherProfile},       // another user saved meanwhile
      {At(12, 12, 9, 52), Before::LinkFolder},         // the copies' folder moved, linked to
      {At(12, 12, 9, 53), Before::Nothing},
  };
  int n = 0;
  for (const auto &[at, before] : saves) {
    for (const QString &dataDir : {listed, remembered}) {
      const QString folder = QDir::cleanPath(BackupFolderOf(dataDir, "Anna.gol"));
      if (before == Before::RemoveCopies)
        QVERIFY(QDir(folder).removeRecursively());
      if (before == Before::LinkFolder) {
        const QString moved =
            (dataDir == listed ? elsewhereListed : elsewhereRemembered).filePath("Anna");
        QVERIFY(QDir().rename(folder, moved));
        QVERIFY(QFile::link(moved, folder));
      }
      QVERIFY(WriteProfileFile(dataDir + "Anna.gol", Profile(10 + ++n)).ok);
    }
    if (before == Before::OtherProfile) {
      QVERIFY(WriteProfileFile(remembered + "Ben.gol", Profile(10)).ok);
      QVERIFY(KeepBackupBeforeSave(remembered + "Ben.gol", at, {}, false, {}, &recent).made);
    }
    const BackupOutcome byList = KeepBackupBeforeSave(listed + "Anna.gol", at, {});
    const BackupOutcome byMemory =
        KeepBackupBeforeSave(remembered + "Anna.gol", at, {}, false, {}, &recent);
    const QByteArray step = at.toString(Qt::ISODate).toLatin1();
    QVERIFY2(byList.made == byMemory.made, step.constData());
    QCOMPARE(byMemory.copying.ok, byList.copying.ok);
    QCOMPARE(CopyTimes(remembered), CopyTimes(listed));
  }
  // Neither wrote through the link.
  QCOMPARE(QDir(elsewhereRemembered.filePath("Anna")).entryList(QDir::Files),
           QDir(elsewhereListed.filePath("Anna")).entryList(QDir::Files));
}

void TestBackups::muchSmallerProfileKeepsTheCopies_data() {
  QTest::addColumn<int>("newRecords");
  QTest::addColumn<int>("kept");
  // 30 old copies of 100 record lines, two a day on 15 days, then one new copy: the latest 20
  // and the first of each day would stay (26), the evening copies of the five oldest days go.
  QTest::newRow("empty profile") << 0 << 31;
  QTest::newRow("49 of 100 lines") << 49 << 31;
  QTest::newRow("half exactly") << 50 << 26;
  QTest::newRow("as large") << 100 << 26;
}

void TestBackups::muchSmallerProfileKeepsTheCopies() {
  QFETCH(int, newRecords);
  QFETCH(int, kept);
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  const QString folder = dataDir + "Backups/Anna/";
  QVERIFY(QDir().mkpath(folder));
  const QByteArray large = [] {
    QByteArray b;
    for (const QString &line : Profile(100))
      b += line.toLatin1() + "\r\n";
    return b + "a line with no tag\r\n";
  }();
  for (int i = 0; i < 15; ++i) {
    for (const int hour : {8, 20})
      QVERIFY(WriteBytes(folder + BackupFileName("Anna.gol", At(9, 1, hour).addDays(i)), large));
  }
  QVERIFY(WriteBytes(dataDir + "Anna.gol", large));
  const BackupOutcome outcome =
      KeepBackupBeforeSave(dataDir + "Anna.gol", At(12, 12, 8), [=] { return newRecords; });
  QVERIFY(outcome.made);
  QCOMPARE(ListBackups(dataDir, "Anna.gol").size(), kept);
}

void TestBackups::hostileNamesAreIgnored() {
  QTemporaryDir dir;
  QTemporaryDir outside;
  const QString dataDir = dir.path() + u'/';
  const QString folder = dataDir + "Backups/Anna/";
  QVERIFY(QDir().mkpath(folder));
  const QString target = outside.path() + "/precious.gol";
  QVERIFY(WriteBytes(target, "[G]Not ours\r\n"));
  const QStringList files = {"notes.gol",
                             "Anna 2026-13-45 10-00-00.gol",
                             ".Anna 2020-01-01 10-00-00.gol",
                             "Anna 2020-01-01 1a-00-00.gol",
                             "Anna 2020-01-01 +1-00-00.gol",
                             "Anna 2020-01-01 10-00-00.gol.tmp",
                             "Anna 2020-01-01 10-00-00.GOL",
                             "2020-01-01 10-00-00.gol"};
  for (const QString &name : files)
    QVERIFY(WriteBytes(folder + name, "x"));
  QVERIFY(QDir().mkpath(folder + "Anna 2020-01-02 10-00-00.gol")); // a folder
  QVERIFY(QFile::link(target, folder + "Anna 2020-01-03 10-00-00.gol"));
  QVERIFY(QDir().mkpath(folder + "Deleted 2026-12-12 10-00-00")); // holds no profile
  QVERIFY(QFile::link(outside.path(), folder + "Deleted 2026-12-11 10-00-00"));
  QVERIFY(WriteBytes(outside.path() + "/Anna.gol", "[G]Not ours\r\n"));

  QVERIFY(ListBackups(dataDir, "Anna.gol").isEmpty());
  QVERIFY(ListDeletedUsers(dataDir, At(12, 12, 12)).isEmpty());
  // Thirty rotations later everything not ours is still there, and the link's target is as it
  // was; the real copies are 20 plus the first of each day.
  QVERIFY(WriteProfileFile(dataDir + "Anna.gol", Profile(10)).ok);
  SaveAt(dataDir, Every(At(12, 12, 0), 30, 15 * 60));
  QCOMPARE(ListBackups(dataDir, "Anna.gol").size(), 21);
  for (const QString &name : files)
    QVERIFY2(QFileInfo::exists(folder + name), qPrintable(name));
  QVERIFY(QFileInfo(folder + "Anna 2020-01-03 10-00-00.gol").isSymLink());
  QCOMPARE(ReadBytes(target), QByteArray("[G]Not ours\r\n"));
  // The newest time seen is the empty "Deleted" folder's: the link's name and the names that are
  // not ours count for nothing. Thirty days on, the linked "deleted user" would be expired if it
  // were followed.
  const QDateTime newest = NewestBackupStamp(dataDir);
  QCOMPARE(newest, At(12, 12, 10));
  RemoveExpiredDeletedUsers(dataDir, newest.addDays(kDeletedUserDaysKept), newest);
  QCOMPARE(ReadBytes(outside.path() + "/Anna.gol"), QByteArray("[G]Not ours\r\n"));
  QVERIFY(QFileInfo(folder + "Deleted 2026-12-11 10-00-00").isSymLink());
}

void TestBackups::linkedFoldersAreNeverWrittenThrough() {
  for (const QString &linked : {QStringLiteral("Backups"), QStringLiteral("Backups/Anna")}) {
    QTemporaryDir dir;
    QTemporaryDir outside;
    const QString dataDir = dir.path() + u'/';
    QVERIFY(QDir().mkpath(QFileInfo(dataDir + linked).absolutePath()));
    QVERIFY(QFile::link(outside.path(), dataDir + linked));
    QVERIFY(WriteProfileFile(dataDir + "Anna.gol", Profile(10)).ok);
    const BackupOutcome kept = KeepBackupBeforeSave(dataDir + "Anna.gol", At(12, 12, 10), {});
    QVERIFY(!kept.made);
    QVERIFY(!kept.copying.ok); // said, not silently skipped
    QVERIFY(!MoveToDeleted(dataDir, "Anna.gol", At(12, 12, 10)).ok);
    QVERIFY(QFileInfo::exists(dataDir + "Anna.gol"));
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
  }
}

void TestBackups::longUserNameStillFitsOneFileName() {
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  // 125 two-byte letters: the profile's name takes 254 bytes.
  const QString user(125, QChar(0xE9));
  const QString file = user + ".gol";
  QVERIFY(IsSafeUserName(user));
  QVERIFY(WriteProfileFile(dataDir + file, Profile(10)).ok);
  const BackupOutcome kept = KeepBackupBeforeSave(dataDir + file, At(12, 12, 10), {});
  QVERIFY2(kept.made, qPrintable(kept.copying.error));
  const QList<BackupCopy> copies = ListBackups(dataDir, file);
  QCOMPARE(copies.size(), 1);
  QCOMPARE(copies[0].taken, At(12, 12, 10));
  QVERIFY(QFile::encodeName(QFileInfo(copies[0].path).fileName()).size() <= kMaxFileNameBytes);
}

void TestBackups::namesThatCannotNameAFolder() {
  for (const QString &file : {QStringLiteral("..gol"), QStringLiteral("...gol"),
                              QStringLiteral(".gol"), QStringLiteral("Anna.txt")})
    QVERIFY2(BackupFolderOf("/data/", file).isEmpty(), qPrintable(file));
  QCOMPARE(BackupFolderOf("/data/", "Anna.gol"), QStringLiteral("/data/Backups/Anna/"));
}

void TestBackups::deletedUserComesBackWithItsCopies() {
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  QVERIFY(WriteProfileFile(dataDir + "Anna.gol", Profile(10)).ok);
  SaveAt(dataDir, {At(12, 1, 9), At(12, 2, 9), At(12, 3, 9)});
  const QByteArray profile = ReadBytes(dataDir + "Anna.gol");

  QVERIFY(MoveToDeleted(dataDir, "Anna.gol", At(12, 5, 9)).ok);
  QVERIFY(!QFileInfo::exists(dataDir + "Anna.gol"));
  QVERIFY(ListBackups(dataDir, "Anna.gol").isEmpty()); // the copies went with the profile
  const QList<DeletedUser> deleted = ListDeletedUsers(dataDir, At(12, 12, 9));
  QCOMPARE(deleted.size(), 1);
  QCOMPARE(deleted[0].user, QStringLiteral("Anna"));
  QCOMPARE(deleted[0].deleted, At(12, 5, 9));
  QCOMPARE(DeletedUserCopies(deleted[0]).size(), 3);

  QVERIFY(RestoreDeletedUser(dataDir, deleted[0]).ok);
  QCOMPARE(ReadBytes(dataDir + "Anna.gol"), profile);
  QCOMPARE(CopyTimes(dataDir), (Times{At(12, 3, 9), At(12, 2, 9), At(12, 1, 9)}));
  QVERIFY(ListDeletedUsers(dataDir, At(12, 12, 9)).isEmpty());
  QVERIFY(!QFileInfo::exists(deleted[0].folder));
}

void TestBackups::deletedUsersExpireAfterThirtyDays() {
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  for (const QString user : {"Anna", "Ben"})
    QVERIFY(WriteProfileFile(dataDir + user + ".gol", Profile(10)).ok);
  QVERIFY(MoveToDeleted(dataDir, "Anna.gol", At(11, 1, 9)).ok);
  QVERIFY(MoveToDeleted(dataDir, "Ben.gol", At(11, 20, 9)).ok);
  const QDateTime now = At(12, 1, 9); // Anna 30 days ago exactly, Ben 11 days ago
  const QDateTime newest = NewestBackupStamp(dataDir);
  QCOMPARE(newest, At(11, 20, 9));
  RemoveExpiredDeletedUsers(dataDir, now, newest);
  QCOMPARE(ListDeletedUsers(dataDir, now).size(), 2);
  // Listed whatever their age: the restore dialog hides nothing.
  QCOMPARE(ListDeletedUsers(dataDir, now.addYears(5)).size(), 2);
  RemoveExpiredDeletedUsers(dataDir, now.addSecs(1), newest);
  QVERIFY(!QFileInfo::exists(dataDir + "Backups/Anna/Deleted 2026-11-01 09-00-00"));
  QVERIFY(QFileInfo::exists(dataDir + "Backups/Ben/Deleted 2026-11-20 09-00-00/Ben.gol"));
  QCOMPARE(ListDeletedUsers(dataDir, now).size(), 1);
  QCOMPARE(ListDeletedUsers(dataDir, now)[0].user, QStringLiteral("Ben"));
}

void TestBackups::clockPlausible_data() {
  QTest::addColumn<QDateTime>("now");
  QTest::addColumn<QDateTime>("newest");
  QTest::addColumn<bool>("plausible");
  const QDateTime newest = At(6, 1, 12);
  QTest::newRow("no time seen") << newest << QDateTime() << false;
  QTest::newRow("the newest time itself") << newest << newest << true;
  QTest::newRow("a second before it") << newest.addSecs(-1) << newest << false;
  QTest::newRow("a year before it") << newest.addYears(-1) << newest << false;
  QTest::newRow("a week after it") << newest.addDays(7) << newest << true;
  QTest::newRow("thirty days after it") << newest.addDays(kDeletedUserDaysKept) << newest << true;
  QTest::newRow("a second more") << newest.addDays(kDeletedUserDaysKept).addSecs(1) << newest
                                 << false;
  QTest::newRow("years ahead") << newest.addYears(10) << newest << false;
  QTest::newRow("no clock") << QDateTime() << newest << false;
}

void TestBackups::clockPlausible() {
  QFETCH(QDateTime, now);
  QFETCH(QDateTime, newest);
  QFETCH(bool, plausible);
  QCOMPARE(ClockPlausible(now, newest), plausible);
}

void TestBackups::newestStampSeesCopiesAndDeletions() {
  QTemporaryDir dir;
  QTemporaryDir outside;
  const QString dataDir = dir.path() + u'/';
  QVERIFY(!NewestBackupStamp(dataDir).isValid()); // no Backups folder
  QVERIFY(WriteProfileFile(dataDir + "Anna.gol", Profile(10)).ok);
  QVERIFY(WriteProfileFile(dataDir + "Ben.gol", Profile(10)).ok);
  SaveAt(dataDir, {At(3, 1, 9), At(3, 2, 9)});
  QCOMPARE(NewestBackupStamp(dataDir), At(3, 2, 9));
  QVERIFY(KeepBackupBeforeSave(dataDir + "Ben.gol", At(3, 5, 9), {}).made);
  QCOMPARE(NewestBackupStamp(dataDir), At(3, 5, 9));
  // A deletion, and a copy dated later that went along with the deleted user.
  QVERIFY(MoveToDeleted(dataDir, "Ben.gol", At(4, 1, 9)).ok);
  QCOMPARE(NewestBackupStamp(dataDir), At(4, 1, 9));
  QVERIFY(WriteBytes(dataDir + "Backups/Ben/Deleted 2026-04-01 09-00-00/" +
                         BackupFileName("Ben.gol", At(5, 1, 9)),
                     "[G]x\r\n"));
  QCOMPARE(NewestBackupStamp(dataDir), At(5, 1, 9));
  // Names that are not ours, and links, say nothing.
  const QString folder = dataDir + "Backups/Anna/";
  QVERIFY(WriteBytes(folder + "Anna 2030-01-01 10-00-00.gol.tmp", "x"));
  QVERIFY(WriteBytes(folder + ".Anna 2030-01-01 10-00-00.gol", "x"));
  QVERIFY(QFile::link(folder + "Anna 2026-03-01 09-00-00.gol",
                      folder + "Anna 2030-01-02 10-00-00.gol"));
  QVERIFY(QDir().mkpath(outside.path() + "/Deleted 2030-01-01 10-00-00"));
  QVERIFY(QFile::link(outside.path() + "/Deleted 2030-01-01 10-00-00",
                      folder + "Deleted 2030-01-03 10-00-00"));
  QVERIFY(QFile::link(outside.path(), dataDir + "Backups/Linked"));
  QVERIFY(WriteBytes(outside.path() + "/Linked 2030-01-04 10-00-00.gol", "x"));
  QCOMPARE(NewestBackupStamp(dataDir), At(5, 1, 9));
}

void TestBackups::deletedUsersExpireOnlyByAPlausibleClock_data() {
  QTest::addColumn<QDateTime>("now");
  QTest::addColumn<QDateTime>("futureCopy"); // a copy a wrong clock once dated, or none
  QTest::addColumn<QStringList>("left");     // deleted users left after the expiry
  // Anna was deleted on November 1st, Ben on November 20th: the newest time seen.
  const QStringList both{"Ben", "Anna"};
  QTest::newRow("a month after Anna") << At(12, 1, 9, 0, 1) << QDateTime() << QStringList{"Ben"};
  QTest::newRow("thirty days after Ben, the last trusted moment")
      << At(12, 20, 9) << QDateTime() << QStringList{"Ben"};
  QTest::newRow("a clock just past the trusted span") << At(12, 20, 9, 0, 1) << QDateTime() << both;
  QTest::newRow("a clock a year ahead") << At(11, 20, 9).addYears(1) << QDateTime() << both;
  QTest::newRow("a clock behind a copy it once dated") << At(12, 10, 9) << At(12, 15, 9) << both;
}

void TestBackups::deletedUsersExpireOnlyByAPlausibleClock() {
  QFETCH(QDateTime, now);
  QFETCH(QDateTime, futureCopy);
  QFETCH(QStringList, left);
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  for (const QString user : {"Anna", "Ben", "Cara"})
    QVERIFY(WriteProfileFile(dataDir + user + ".gol", Profile(10)).ok);
  QVERIFY(MoveToDeleted(dataDir, "Anna.gol", At(11, 1, 9)).ok);
  QVERIFY(MoveToDeleted(dataDir, "Ben.gol", At(11, 20, 9)).ok);
  if (futureCopy.isValid())
    QVERIFY(KeepBackupBeforeSave(dataDir + "Cara.gol", futureCopy, {}).made);

  const QDateTime newest = NewestBackupStamp(dataDir);
  QCOMPARE(newest, futureCopy.isValid() ? futureCopy : At(11, 20, 9));
  // Whatever the clock says, the list offers every deleted user.
  QCOMPARE(ListDeletedUsers(dataDir, now).size(), 2);
  RemoveExpiredDeletedUsers(dataDir, now, newest);
  QStringList users;
  for (const DeletedUser &deleted : ListDeletedUsers(dataDir, now))
    users << deleted.user;
  QCOMPARE(users, left);
  QCOMPARE(QFileInfo::exists(dataDir + "Backups/Anna/Deleted 2026-11-01 09-00-00/Anna.gol"),
           left.contains("Anna"));
}

void TestBackups::bringingBackOverAnExistingUserMovesNothing() {
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  QVERIFY(WriteProfileFile(dataDir + "Anna.gol", Profile(10)).ok);
  QVERIFY(MoveToDeleted(dataDir, "Anna.gol", At(12, 1, 9)).ok);
  QVERIFY(WriteProfileFile(dataDir + "Anna.gol", {"[G]New Anna"}).ok);
  const DeletedUser deleted = ListDeletedUsers(dataDir, At(12, 2, 9)).value(0);
  QVERIFY(!RestoreDeletedUser(dataDir, deleted).ok);
  QCOMPARE(ReadBytes(dataDir + "Anna.gol"), QByteArray("[G]New Anna\r\n"));
  QVERIFY(QFileInfo::exists(deleted.ProfilePath()));
}

void TestBackups::userListNeverShowsBackups() {
  QTemporaryDir dir;
  const QString dataDir = dir.path() + u'/';
  for (const QString user : {"Anna", "Ben", "Backups"})
    QVERIFY(WriteProfileFile(dataDir + user + ".gol", Profile(10)).ok);
  SaveAt(dataDir, {At(12, 1, 9), At(12, 2, 9)});
  QVERIFY(MoveToDeleted(dataDir, "Ben.gol", At(12, 3, 9)).ok);
  QVERIFY(KeepBackupBeforeSave(dataDir + "Backups.gol", At(12, 3, 9), {}).made);
  QStringList listed = ListProfileFiles(dataDir);
  listed.sort();
  QCOMPARE(listed, (QStringList{"Anna.gol", "Backups.gol"}));
}

QTEST_GUILESS_MAIN(TestBackups)
#include "test_backups.moc"
