/*
 * Checks the settings file and the data directory against real files, using a new QTemporaryDir in
 * each test so no state carries over between them. Table rows feed raw bytes to the code reader,
 * and others round-trip codes through the RTF writer. PrepareDataDirectoryAndSettings is run on
 * fresh, existing, blocked and oversized setups, and its StartupSettings result is compared with
 * what is left on disk. The last tests fix the XDG default location and which names count as
 * profile files.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "profile/data_directory.h"
#include "profile/file_reading.h"
#include "profile/rtf_text.h"
#include "profile/settings_file.h"
#include "tests/support/file_helpers.h"

using namespace aimwright;
using namespace aimwright::testing;

namespace {

// Reads a code back the way startup does. A failed read gives a marker that no table code equals,
// so it fails the comparison loudly instead of passing as an empty code.
QString CodeInFile(const QString &path) {
  QString code;
  return ReadSettingsFile(path, code) ? code : QStringLiteral("<unreadable>");
}

} // namespace

class TestSettings : public QObject {
  Q_OBJECT

private slots:
  void codeFromBytes_data();
  void codeFromBytes();
  void writtenFileIsOneRtfParagraph_data();
  void writtenFileIsOneRtfParagraph();
  void firstRunCreatesDirectoryAndWritesEnglish();
  void laterRuns_data();
  void laterRuns();
  void unwritableDirectoryIsReported();
  void oversizedSettingsFileIsRefused();
  void defaultDataDirectoryFollowsXdg();
  void listsOnlyVisibleProfileFiles();
};

// Plain bytes give the text up to the first CR or LF, with case and trailing blanks kept, so
// "S\rE" gives "S". RTF gives its first paragraph, even when braces never close. A brace without
// \rtf1 is plain text.
void TestSettings::codeFromBytes_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("code");
  QTest::newRow("plain F") << QByteArray("F") << "F";
  QTest::newRow("plain F CR LF more") << QByteArray("F\r\nE\r\n") << "F";
  QTest::newRow("plain lone CR") << QByteArray("S\rE") << "S";
  QTest::newRow("trailing blank kept") << QByteArray("E \r\n") << "E ";
  QTest::newRow("lower case kept") << QByteArray("f\n") << "f";
  QTest::newRow("empty file") << QByteArray() << "";
  QTest::newRow("rtf paragraph")
      << QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil MS Sans Serif;}}\r\n"
                    "\\viewkind4\\uc1\\pard\\f0\\fs16 F\\par\r\n}\r\n")
      << "F";
  QTest::newRow("rtf two paragraphs") << QByteArray("{\\rtf1 S\\par E\\par}") << "S";
  QTest::newRow("broken rtf still gives text") << QByteArray("{\\rtf1{{{\\b E") << "E";
  QTest::newRow("not rtf: brace only") << QByteArray("{E}") << "{E}";
}

void TestSettings::codeFromBytes() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, code);
  QCOMPARE(SettingsCodeFromBytes(bytes), code);
}

// The codes include RTF control characters, blanks, an empty code and non-ASCII letters, so the
// writer's escaping and encoding must give back exactly what went in.
void TestSettings::writtenFileIsOneRtfParagraph_data() {
  QTest::addColumn<QString>("code");
  QTest::newRow("E") << "E";
  QTest::newRow("F") << "F";
  QTest::newRow("unknown code kept") << "x y ";
  QTest::newRow("empty") << "";
  QTest::newRow("rtf specials") << "{\\}";
  QTest::newRow("accented") << QString::fromUtf16(u"\u00C9t\u00E9");
}

void TestSettings::writtenFileIsOneRtfParagraph() {
  QFETCH(QString, code);
  QTemporaryDir dir;
  const QString path = dir.filePath(kSettingsFileName);
  QVERIFY(WriteSettingsFile(path, code).ok);
  const QByteArray bytes = ReadBytes(path);
  QVERIFY(bytes.startsWith("{\\rtf1"));
  QString text;
  QVERIFY(RtfToPlainText(bytes, text));
  QCOMPARE(text, code + "\n"); // the code and one paragraph end, nothing else
  QCOMPARE(CodeInFile(path), code);
}

// The path has two missing levels and a space, so creation must make the parents too. A second
// call on the same directory then reads back the E that the first call wrote.
void TestSettings::firstRunCreatesDirectoryAndWritesEnglish() {
  QTemporaryDir root;
  const QString data = root.path() + "/deeper/Aimwright Data/";
  const StartupSettings s = PrepareDataDirectoryAndSettings(data);
  QVERIFY(s.firstRun);
  QCOMPARE(s.languageCode, QString("E"));
  QVERIFY(s.errors.isEmpty());
  QVERIFY(QFileInfo(data).isDir());
  QVERIFY(ReadBytes(data + "qor.ini").startsWith("{\\rtf1"));
  QCOMPARE(CodeInFile(data + "qor.ini"), QString("E"));

  const StartupSettings again = PrepareDataDirectoryAndSettings(data);
  QVERIFY(!again.firstRun);
  QCOMPARE(again.languageCode, QString("E"));
}

void TestSettings::laterRuns_data() {
  QTest::addColumn<QByteArray>("settings"); // "<none>" for no file
  QTest::addColumn<QString>("code");
  QTest::addColumn<bool>("rewritten");
  // Only a missing file makes the code fall back to E and get written. An unknown code or an empty
  // file is returned as found and left as it is.
  QTest::newRow("no settings file") << QByteArray("<none>") << "E" << true;
  QTest::newRow("plain F") << QByteArray("F\r\n") << "F" << false;
  QTest::newRow("unknown kept") << QByteArray("Q") << "Q" << false;
  QTest::newRow("empty file") << QByteArray() << "" << false;
}

void TestSettings::laterRuns() {
  QFETCH(QByteArray, settings);
  QFETCH(QString, code);
  QFETCH(bool, rewritten);
  QTemporaryDir dir;
  const QString data = dir.path() + "/";
  const QString path = data + "qor.ini";
  if (settings != "<none>")
    QVERIFY(WriteBytes(path, settings));
  // What a save killed before its rename left behind goes; other names stay, the person's
  // "qor.ini.AbCdEf" too.
  QVERIFY(WriteBytes(data + ".qor.ini.aimwright-save-AbCdEf", "{\\rtf1 S\\par}"));
  QVERIFY(WriteBytes(data + "qor.ini.AbCdEf", "{\\rtf1 S\\par}"));
  QVERIFY(WriteBytes(data + "qor.ini.backup.1", "F"));
  // All three stray names are made before the call, so the checks below show that cleanup matches
  // the save prefix exactly and not any name that merely starts with qor.ini.
  const StartupSettings s = PrepareDataDirectoryAndSettings(data);
  QVERIFY(!QFile::exists(data + ".qor.ini.aimwright-save-AbCdEf"));
  QVERIFY(QFile::exists(data + "qor.ini.AbCdEf"));
  QVERIFY(QFile::exists(data + "qor.ini.backup.1"));
  QVERIFY(!s.firstRun);
  QVERIFY(!s.settingsTooLarge);
  QCOMPARE(s.languageCode, code);
  QVERIFY(s.errors.isEmpty());
  if (rewritten)
    QCOMPARE(CodeInFile(path), QString("E"));
  else
    QCOMPARE(ReadBytes(path), settings); // reading never rewrites a readable file
}

void TestSettings::unwritableDirectoryIsReported() {
  QTemporaryDir dir;
  // A regular file where the data directory's parent should be: nothing can be created.
  QVERIFY(WriteBytes(dir.filePath("blocker"), "x"));
  const StartupSettings s = PrepareDataDirectoryAndSettings(dir.filePath("blocker") + "/Data/");
  QVERIFY(s.firstRun);
  QCOMPARE(s.languageCode, QString("E"));
  // The system's reason, once: no second error about the settings file that cannot be there.
  QCOMPARE(s.dataDirError, QString("Not a directory"));
  QVERIFY2(s.errors.isEmpty(), qPrintable(s.errors.isEmpty() ? QString() : s.errors.first().error));
  QCOMPARE(ReadBytes(dir.filePath("blocker")), QByteArray("x"));

  // Settings path taken by a folder: unreadable, recovery write fails with a reason.
  const QString data = dir.path() + "/ok/";
  // A directory now sits at the settings path. Reading fails, the fallback write of E is tried and
  // fails, and that failure is the single error, carrying the path and the system's reason.
  QVERIFY(QDir().mkpath(data + "qor.ini"));
  const StartupSettings t = PrepareDataDirectoryAndSettings(data);
  QCOMPARE(t.languageCode, QString("E"));
  QCOMPARE(t.errors.size(), 1);
  QVERIFY(t.errors.first().error.contains("qor.ini"));
  QVERIFY(t.errors.first().path.endsWith("qor.ini"));
  QVERIFY(!t.errors.first().reason.isEmpty());
}

// The file is one byte past kMaxReadFileBytes. The reader refuses it, and startup sets
// settingsTooLarge, uses E and writes the file again, adding no error entry.
void TestSettings::oversizedSettingsFileIsRefused() {
  QTemporaryDir dir;
  const QString data = dir.path() + "/";
  QFile big(data + "qor.ini");
  QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(kMaxReadFileBytes + 1));
  big.close();
  QString code;
  QVERIFY(!ReadSettingsFile(data + "qor.ini", code));
  const StartupSettings s = PrepareDataDirectoryAndSettings(data);
  QVERIFY(s.settingsTooLarge);
  QCOMPARE(s.languageCode, QString("E"));
  QVERIFY(s.errors.isEmpty());
  QCOMPARE(CodeInFile(data + "qor.ini"), QString("E")); // written again, as when unreadable
}

// The old value is put back before QCOMPARE, because a failing QCOMPARE returns from the slot and
// would otherwise leave the variable changed for later tests.
void TestSettings::defaultDataDirectoryFollowsXdg() {
  QTemporaryDir dir;
  const QByteArray old = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
  const QString path = DefaultDataDirectory();
  qputenv("XDG_DATA_HOME", old);
  QCOMPARE(path, dir.path() + "/Aimwright Data/");
}

// Only regular files named with a stem and a lower-case .gol, and not starting with a dot, are
// listed. Caps.GOL, Anna.gol.bak, .gol and the Folder.gol directory are all left out. The names
// are sorted before comparing, so the listing order does not matter.
void TestSettings::listsOnlyVisibleProfileFiles() {
  QTemporaryDir dir;
  const QString data = dir.path() + "/";
  for (const char *name : {"Anna.gol", "Ben.gol", ".Hidden.gol", "Notes.txt", "Caps.GOL",
                           "Anna.gol.bak", "qor.ini", "Two words.gol", ".gol"})
    QVERIFY(WriteBytes(data + name, ""));
  QVERIFY(QDir(data).mkdir("Folder.gol"));
  QStringList names = ListProfileFiles(data);
  names.sort();
  QCOMPARE(names, QStringList({"Anna.gol", "Ben.gol", "Two words.gol"}));
  // The extension is dropped and the inner space is kept.
  QCOMPARE(UserNameOfProfileFile("Two words.gol"), QString("Two words"));
  // A directory that does not exist gives an empty list, not a failure.
  QVERIFY(ListProfileFiles(data + "missing/").isEmpty());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
