// The program as a command: what it prints, how it ends, and which data directory it uses.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/command_line.h"
#include "tests/support/file_helpers.h"

using namespace aimwright;
using aimwright::testing::Snapshot;

namespace {

// Holds the result of one run; the defaults of -1 and CrashExit stay when the program did not
// finish in time, so a run that hangs fails every check that expects a normal exit.
struct Run {
  int exitCode = -1;
  QProcess::ExitStatus status = QProcess::CrashExit;
  QString out;
  QString err;
};

// Runs the program with `args`. Without `offscreen` there is no display at all: a GUI
// application would fail to start, so an answer proves none was made. Home and the XDG folders
// point into `home`.
Run RunProgram(const QStringList &args, const QString &home, const QString &workDir,
               bool offscreen) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With both display variables gone, the xcb platform has nothing to connect to, so any attempt
  // to open a window makes the program fail instead of showing one.
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // Offscreen lets a window open without a display; xcb with no display cannot, which is how the
  // tests that pass false prove that the program answered before building any GUI.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"),
             offscreen ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
  env.insert(QStringLiteral("HOME"), home);
  // Pointing the XDG data folder into the temporary home keeps the user's real data directory
  // untouched; the tests look for "data/Aimwright Data" under it to prove that nothing was made
  // there.
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  process.setProcessEnvironment(env);
  if (!workDir.isEmpty())
    process.setWorkingDirectory(workDir);
  process.start(QStringLiteral(AIMWRIGHT_EXE), args);
  Run run;
  // Twenty seconds is the limit; past it the process is killed and the default Run is returned,
  // which the status and exit-code checks then reject.
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitCode();
  run.status = process.exitStatus();
  // Output is decoded with the local 8-bit codec, since these tests only look for plain ASCII text
  // in it.
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

// Starts the program offscreen on `args` and waits until `file` exists (the first activation
// wrote it), then stops it. True when the file appeared.
bool StartUntilFileExists(const QStringList &args, const QString &home, const QString &workDir,
                          const QString &file) {
  // Unlike RunProgram, the display variables are left as they are, because offscreen needs none
  // and this run is expected to reach its first activation.
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(workDir);
  process.start(QStringLiteral(AIMWRIGHT_EXE), args);
  if (!process.waitForStarted(10000))
    return false;
  bool appeared = false;
  // Polls every 50 ms for at most 200 rounds, about ten seconds, and stops early when the file
  // shows up or the process has already ended on its own.
  for (int i = 0; i < 200 && process.state() == QProcess::Running; ++i) {
    if (QFile::exists(file)) {
      appeared = true;
      break;
    }
    QTest::qWait(50);
  }
  // The program is killed whether or not the file appeared, since a started window keeps running;
  // waiting for it afterwards lets the temporary folders be removed.
  process.kill();
  process.waitForFinished();
  return appeared;
}

// Runs the program as a script would, with no display and no platform named at all. Standard
// output goes to `stdoutFile` when one is given.
struct RawRun {
  // Output stays as raw bytes so that exports can be compared byte for byte, including the UTF-8
  // byte-order mark and the CRLF line ends.
  int exitCode = -1;
  QProcess::ExitStatus status = QProcess::CrashExit;
  QByteArray out;
  QByteArray err;
};

// Removing QT_QPA_PLATFORM as well means no platform is forced, so an export has to succeed
// without any GUI platform at all.
RawRun RunWithoutDisplay(const QStringList &args, const QString &home,
                         const QString &stdoutFile = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(name));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  process.setProcessEnvironment(env);
  // When standard output goes to a file, readAllStandardOutput later returns nothing; the exports
  // test uses this only for /dev/full, where every write fails.
  if (!stdoutFile.isEmpty())
    process.setStandardOutputFile(stdoutFile);
  process.start(QStringLiteral(AIMWRIGHT_EXE), args);
  RawRun run;
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitCode();
  run.status = process.exitStatus();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

} // namespace

// Each slot below has a _data partner that fills the rows; QtTest runs the slot once per row,
// fetching the columns by name.
class TestCommandLine : public QObject {
  Q_OBJECT

private slots:
  void printsAndEnds_data();
  void printsAndEnds();
  void refusesWhatItDoesNotKnow_data();
  void refusesWhatItDoesNotKnow();
  void dataDirectoryOption_data();
  void dataDirectoryOption();
  void startsOnAnotherDataDirectory_data();
  void startsOnAnotherDataDirectory();
  void exports_data();
  void exports();
  void exportNamesUnreadDates_data();
  void exportNamesUnreadDates();
  void exportNeverReplacesTheProgramsFiles_data();
  void exportNeverReplacesTheProgramsFiles();
};

// When the expected text ends in a newline it must be the whole of standard output; otherwise it
// only has to appear somewhere in it.
void TestCommandLine::printsAndEnds_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("expected");
  const QString version = QStringLiteral("Aimwright " AIMWRIGHT_VERSION "\n");
  QTest::newRow("--version") << QStringList{"--version"} << version;
  QTest::newRow("-v") << QStringList{"-v"} << version;
  QTest::newRow("--help") << QStringList{"--help"} << QStringLiteral("--data-dir <DIR>");
  QTest::newRow("-h") << QStringList{"-h"} << QStringLiteral("--data-dir <DIR>");
  QTest::newRow("--help-all") << QStringList{"--help-all"} << QStringLiteral("--data-dir <DIR>");
  // Qt's own options such as -platform and -reverse must be accepted next to the program's own,
  // and must not stop --version from printing.
  QTest::newRow("beside Qt's own options")
      << QStringList{"-platform", "offscreen", "-reverse", "--version"} << version;
  QTest::newRow("help with a data directory")
      << QStringList{"--data-dir", "elsewhere", "--help"} << QStringLiteral("Usage:");
}

void TestCommandLine::printsAndEnds() {
  QFETCH(QStringList, args);
  QFETCH(QString, expected);
  QTemporaryDir home;
  QVERIFY(home.isValid());
  // No offscreen platform and no display: a zero exit with the expected text shows these options
  // are handled without starting a GUI.
  const Run run = RunProgram(args, home.path(), home.path(), false);
  QCOMPARE(run.status, QProcess::NormalExit);
  QCOMPARE(run.exitCode, 0);
  // For example, "--version" must print exactly "Aimwright " plus the version and a newline, while
  // "--help" only has to mention "--data-dir <DIR>".
  if (expected.endsWith(u'\n'))
    QCOMPARE(run.out, expected);
  else
    QVERIFY2(run.out.contains(expected), qPrintable(run.out));
  // Nothing may go to standard error, not even a Qt warning about the missing display.
  QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
  // Nothing was created: neither the usual data directory nor the one named.
  QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList());
}

void TestCommandLine::refusesWhatItDoesNotKnow_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("reason");
  QTest::newRow("unknown long option")
      << QStringList{"--frobnicate"} << QStringLiteral("Unknown option 'frobnicate'");
  QTest::newRow("unknown with --help")
      << QStringList{"--help", "--frobnicate"} << QStringLiteral("Unknown option 'frobnicate'");
  QTest::newRow("missing value") << QStringList{"--data-dir"}
                                 << QStringLiteral("Missing value after '--data-dir'");
  QTest::newRow("empty value") << QStringList{"--data-dir", ""}
                               << QStringLiteral("--data-dir needs a directory");
  QTest::newRow("stray argument") << QStringList{"Anna.gol"}
                                  << QStringLiteral("unexpected argument 'Anna.gol'");
}

// Each refusal must end normally with a nonzero code and give its reason on standard error.
void TestCommandLine::refusesWhatItDoesNotKnow() {
  QFETCH(QStringList, args);
  QFETCH(QString, reason);
  QTemporaryDir home;
  QVERIFY(home.isValid());
  // No display: the refusal comes before the program would need one.
  const Run run = RunProgram(args, home.path(), home.path(), false);
  QCOMPARE(run.status, QProcess::NormalExit);
  QVERIFY(run.exitCode != 0);
  QVERIFY2(run.err.contains(reason), qPrintable(run.err));
  // A refused run must not create the usual data directory either.
  QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/data/Aimwright Data")));
}

// The expected value has a trailing separator in every row but the empty one, which must come back
// empty.
void TestCommandLine::dataDirectoryOption_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("expected"); // "~" stands for the current directory
  QTest::newRow("absolute") << "/media/stick/Goals"
                            << "/media/stick/Goals/";
  QTest::newRow("trailing separator") << "/media/stick/Goals/"
                                      << "/media/stick/Goals/";
  QTest::newRow("relative") << "goals"
                            << "~/goals/";
  QTest::newRow("dots cleaned") << "/a/./b/../c"
                                << "/a/c/";
  QTest::newRow("root") << "/"
                        << "/";
  QTest::newRow("blank in name") << "/tmp/Aimwright Data"
                                 << "/tmp/Aimwright Data/";
  QTest::newRow("empty") << ""
                         << "";
}

void TestCommandLine::dataDirectoryOption() {
  QFETCH(QString, value);
  QFETCH(QString, expected);
  // Turns "~/goals/" into the current directory plus "/goals/", matching how a relative value is
  // resolved, for example "goals" giving "<cwd>/goals/".
  expected.replace(QStringLiteral("~"), QDir::currentPath());
  // DataDirectoryFromOption is called in this process, so no program run is needed for these rows.
  QCOMPARE(DataDirectoryFromOption(value), expected);
}

void TestCommandLine::startsOnAnotherDataDirectory_data() {
  QTest::addColumn<bool>("relative");
  QTest::newRow("absolute") << false;
  QTest::newRow("relative to the working directory") << true;
}

// The relative row passes "stick/Goals", which must be resolved against the working directory
// `work`, giving the same folder as the absolute row.
void TestCommandLine::startsOnAnotherDataDirectory() {
  QFETCH(bool, relative);
  QTemporaryDir home;
  QTemporaryDir work;
  QVERIFY(home.isValid() && work.isValid());
  const QString dir = work.path() + QStringLiteral("/stick/Goals");
  // The settings file qor.ini is what the first activation writes, so its appearance marks that
  // the program started on this folder.
  const QString settings = dir + QStringLiteral("/qor.ini");
  QVERIFY(StartUntilFileExists(
      {QStringLiteral("--data-dir"), relative ? QStringLiteral("stick/Goals") : dir}, home.path(),
      work.path(), settings));
  // The first run's rules hold there: the folder is made and holds the settings file with "E".
  QFile file(settings);
  // The file must open and hold "E", which these tests take as the first-run default.
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains("E"));
  // The usual data directory is left alone.
  QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/data/Aimwright Data")));
}

void TestCommandLine::exports_data() {
  // Arguments after --data-dir: "%" stands for the data directory, "@" for a folder beside it
  // that holds old.txt. `output` is where the export is expected ("-": standard output, "":
  // nowhere); `expected` is in it, or in the one line on standard error when the run fails.
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("output");
  QTest::addColumn<QByteArray>("expected");
  // The goal text in UTF-8; exports() writes the same text in Windows-1252, so each matching row
  // shows that the export converts the encoding.
  const QByteArray goal = "Caf\xC3\xA9 \xE2\x82\xAC 5, \"quoted\""; // as UTF-8
  QTest::newRow("Markdown to standard output")
      << QStringList{"--export", "md", "--user", "Anna"} << 0 << "-"
      << "# Anna\n\n## 1. " + goal + "\n";
  // The CSV starts with the UTF-8 byte-order mark, ends lines with CRLF, and quotes the goal
  // because it holds a comma, doubling each inner quote.
  QTest::newRow("CSV to a file")
      << QStringList{"--export", "csv", "--user", "Anna", "--output", "@/Anna.csv"} << 0
      << "@/Anna.csv"
      << QByteArray("\xEF\xBB\xBFGoal,Record,Session,Text,Done,Date\r\n"
                    "\"Caf\xC3\xA9 \xE2\x82\xAC 5, \"\"quoted\"\"\",goal,,,,\r\n");
  // The "[D]" line of the profile holds 2024-02-29, which must become an all-day event starting on
  // 20240229.
  QTest::newRow("iCalendar to standard output by -")
      << QStringList{"--export", "ics", "--user", "Anna", "--output", "-"} << 0 << "-"
      << QByteArray("DTSTART;VALUE=DATE:20240229\r\n");
  // An existing file that is not a profile is overwritten: old.txt must start with the Markdown
  // header afterwards.
  QTest::newRow("over an existing file")
      << QStringList{"--export", "md", "--user", "Anna", "--output", "@/old.txt"} << 0
      << "@/old.txt" << QByteArray("# Anna\n");
  QTest::newRow("unknown user")
      << QStringList{"--export", "md", "--user", "Bob"} << 1 << ""
      << QByteArray("aimwright: no user named 'Bob' in ");
  // A path is looked up as a plain name and refused like any unknown user, so no profile outside
  // the data directory is reached.
  QTest::newRow("a path for a user")
      << QStringList{"--export", "md", "--user", "../data/Anna"} << 1 << ""
      << QByteArray("no user named '../data/Anna'");
  // Names must match in letter case: "anna" does not find Anna.gol.
  QTest::newRow("a user in another letter case")
      << QStringList{"--export", "md", "--user", "anna"} << 1 << "" << QByteArray("no user named 'anna'");
  QTest::newRow("unknown format")
      << QStringList{"--export", "pdf", "--user", "Anna"} << 1 << ""
      << QByteArray("aimwright: unknown export format 'pdf': use md, csv or ics.");
  QTest::newRow("no user") << QStringList{"--export", "csv"} << 1 << ""
                           << QByteArray("--export needs --user NAME");
  QTest::newRow("a user without --export")
      << QStringList{"--user", "Anna"} << 1 << "" << QByteArray("--user goes with --export");
  QTest::newRow("output into a missing folder")
      << QStringList{"--export", "md", "--user", "Anna", "--output", "@/missing/Anna.md"} << 1
      << "" << QByteArray("No such file or directory");
  QTest::newRow("output under a file")
      << QStringList{"--export", "md", "--user", "Anna", "--output", "@/old.txt/Anna.md"} << 1
      << "" << QByteArray("Not a directory");
  QTest::newRow("output over the profile")
      << QStringList{"--export", "md", "--user", "Anna", "--output", "%/Anna.gol"} << 1 << ""
      << QByteArray("will not write");
  // The output column names /dev/full, which exports() uses as the standard output file, so every
  // write fails and exit code 1 is expected.
  QTest::newRow("a full standard output")
      << QStringList{"--export", "md", "--user", "Anna"} << 1 << "/dev/full"
      << QByteArray("aimwright: cannot write to standard output.");
}

void TestCommandLine::exports() {
  QFETCH(QStringList, args);
  QFETCH(int, exitCode);
  QFETCH(QString, output);
  QFETCH(QByteArray, expected);
  QTemporaryDir home;
  QVERIFY(home.isValid());
  // The data directory is made apart from the default XDG one, so --data-dir is the only way for
  // the program to find Anna.
  const QString data = home.path() + QStringLiteral("/goals");
  const QString beside = home.path() + QStringLiteral("/else");
  QVERIFY(QDir().mkpath(data) && QDir().mkpath(beside));
  // The profile as Windows-1252 bytes: "é" and "€" are one byte each there.
  const QByteArray profile = "[D][Caf\xE9 \x80 5, \"quoted\"]2024-02-29\r\n"
                             "[V][Caf\xE9 \x80 5, \"quoted\"]line\r\n"
                             "[G]Caf\xE9 \x80 5, \"quoted\"\r\n";
  {
    QFile file(data + QStringLiteral("/Anna.gol"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(profile) == profile.size());
    QFile old(beside + QStringLiteral("/old.txt"));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
  }
  // Replaces "%" with the data directory and "@" with the folder beside it, both in the arguments
  // and in the output path checked later.
  auto place = [&](QString text) {
    return text.replace(QStringLiteral("%"), data).replace(QStringLiteral("@"), beside);
  };
  QStringList full{QStringLiteral("--data-dir"), data};
  for (const QString &arg : args)
    full << place(arg);
  // A snapshot of every file in the data directory, taken before the run and compared after it,
  // shows that even a failed export changes nothing there.
  const QMap<QString, QByteArray> before = Snapshot(data);

  // Only the /dev/full row sends standard output to a file; every other row reads it from the
  // pipe.
  const RawRun run = RunWithoutDisplay(full, home.path(), output == "/dev/full" ? output : QString());
  QCOMPARE(run.status, QProcess::NormalExit);
  QCOMPARE(run.exitCode, exitCode);
  if (exitCode == 0) {
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    if (output == "-") {
      QVERIFY2(run.out.startsWith(expected) || run.out.contains(expected), run.out.constData());
    } else {
      QVERIFY(run.out.isEmpty());
      // The output path gets the same placement as the arguments, so "@/Anna.csv" is read from the
      // folder beside the data directory.
      QFile file(place(output));
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY2(file.readAll().startsWith(expected), qPrintable(file.fileName()));
    }
  } else {
    // One clear line, and nothing on standard output.
    QVERIFY2(run.err.contains(expected), run.err.constData());
    // A failure must write exactly one newline-terminated line, so a single line of standard error
    // carries the whole reason.
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.endsWith('\n'));
    QVERIFY(run.out.isEmpty());
  }
  // The profile is only read: nothing in the data directory changed, no lock or settings file
  // was made; the usual data directory was not made either.
  QCOMPARE(Snapshot(data), before);
  QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/data/Aimwright Data")));
}

void TestCommandLine::exportNamesUnreadDates_data() {
  // The profile holds a date in a form of other regional settings (read), a target date and an
  // achievement date no form reads. `warnings` are the lines on standard error; `expected` is in
  // the export all the same.
  QTest::addColumn<QString>("format");
  QTest::addColumn<QStringList>("warnings");
  QTest::addColumn<QByteArray>("expected");
  // "%1" becomes the part of the export the date is left out of, "calendar" or "Date column".
  const QString target =
      "aimwright: goal 'Run': cannot read its target date 'next spring'; it is left out of the %1.";
  QTest::newRow("calendar: the target date") << "ics" << QStringList{target.arg("calendar")}
                                             << QByteArray("DTSTART;VALUE=DATE:20261224\r\n");
  QTest::newRow("table: both dates")
      << "csv"
      << QStringList{target.arg("Date column"),
                     "aimwright: goal 'Swim': cannot read its achievement date 'some d\uFFFDy'; it "
                     "is left out of the Date column."}
      << QByteArray("Jog,target date,,24.12.2026 19:54:20,,2026-12-24\r\n");
  QTest::newRow("Markdown shows them as written")
      << "md" << QStringList() << QByteArray("**Target date:** next spring\n");
}

void TestCommandLine::exportNamesUnreadDates() {
  QFETCH(QString, format);
  QFETCH(QStringList, warnings);
  QFETCH(QByteArray, expected);
  QTemporaryDir home;
  QVERIFY(home.isValid());
  const QString data = home.path() + QStringLiteral("/goals");
  QVERIFY(QDir().mkpath(data));
  {
    QFile file(data + QStringLiteral("/Anna.gol"));
    const QByteArray profile = "[D][Run]next spring\r\n[G]Run\r\n"
                               "[D][Jog]24.12.2026 19:54:20\r\n[G]Jog\r\n"
                               "[O][G]Swim - Completed some d\x1By\r\n";
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(profile) == profile.size());
  }
  const RawRun run =
      RunWithoutDisplay({"--data-dir", data, "--export", format, "--user", "Anna"}, home.path());
  QCOMPARE(run.status, QProcess::NormalExit);
  QCOMPARE(run.exitCode, 0);
  // Each warning ends with a newline, so the split leaves one empty last piece; taking it off and
  // checking it is empty proves the final newline is there.
  QStringList lines = QString::fromUtf8(run.err).split(u'\n');
  QCOMPARE(lines.takeLast(), QString());
  QCOMPARE(lines, warnings);
  QVERIFY2(run.out.contains(expected), run.out.constData());
}

// A non-empty `words` means the export must be refused with that text; the empty one in the last
// row means it must succeed.
void TestCommandLine::exportNeverReplacesTheProgramsFiles_data() {
  // The export reads Anna from the data directory named; the target is "$": the default data
  // folder (under XDG_DATA_HOME) holding its own Anna.gol, "&": a folder a window used (it holds
  // qor.ini, Bob.gol, Bob's lock and a backup copy), "@": a folder elsewhere holding old.gol and
  // link.md, a link to Bob.gol. `words` are in the one line on standard error.
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("words");
  QTest::newRow("the default folder's profile")
      << "$/Anna.gol" << "will not write $/Anna.gol: it is a profile of the data folder $;";
  QTest::newRow("a profile where the settings are")
      << "&/Bob.gol" << "will not write &/Bob.gol: it is a profile of the data folder &;";
  QTest::newRow("a new profile where the settings are")
      << "&/Carl.gol" << "it is a profile of the data folder &;";
  QTest::newRow("the settings") << "&/qor.ini" << "it is the settings file of the data folder &;";
  QTest::newRow("a backup copy")
      << "&/Backups/Bob/Bob 2026-01-01 10-00-00.gol"
      << "it is a backup copy of a profile of the data folder &;";
  QTest::newRow("a lock") << "&/Bob.gol.lock" << "it is the lock of a profile of the data folder &;";
  QTest::newRow("a link to a profile")
      << "@/link.md" << "will not write @/link.md (a link to &/Bob.gol): it is a profile of the "
                        "data folder &;";
  QTest::newRow("an existing profile file elsewhere")
      << "@/old.gol"
      << "will not write @/old.gol: it is an existing profile file (*.gol); an export never "
         "replaces one.";
  QTest::newRow("a new file elsewhere") << "@/plan.md" << "";
}

void TestCommandLine::exportNeverReplacesTheProgramsFiles() {
  QFETCH(QString, target);
  QFETCH(QString, words);
  QTemporaryDir home;
  QVERIFY(home.isValid());
  // The root is taken in canonical form so that the placed paths in the expected words have the
  // same shape as the resolved paths the program reports.
  const QString root = QFileInfo(home.path()).canonicalFilePath();
  const QString data = root + QStringLiteral("/goals");
  const QString defaultFolder = root + QStringLiteral("/data/Aimwright Data");
  const QString used = root + QStringLiteral("/used");
  const QString elsewhere = root + QStringLiteral("/else");
  // Making used/Backups/Bob also makes the used folder itself.
  for (const QString &folder : {data, defaultFolder, used + "/Backups/Bob", elsewhere})
    QVERIFY(QDir().mkpath(folder));
  auto write = [](const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  };
  QVERIFY(write(data + "/Anna.gol", "[G]Run\r\n"));
  QVERIFY(write(defaultFolder + "/Anna.gol", "[G]The real Anna\r\n"));
  // A qor.ini file marks `used` as a folder a window has worked in, so its .gol files, lock and
  // backups count as the program's files.
  QVERIFY(write(used + "/qor.ini", "F"));
  QVERIFY(write(used + "/Bob.gol", "[G]Bob\r\n"));
  QVERIFY(write(used + "/Bob.gol.lock", "1234"));
  QVERIFY(write(used + "/Backups/Bob/Bob 2026-01-01 10-00-00.gol", "[G]Old Bob\r\n"));
  QVERIFY(write(elsewhere + "/old.gol", "[G]Mine\r\n"));
  // link.md is a symbolic link to Bob.gol; writing through it would replace the profile, so the
  // export must follow the link and refuse.
  QVERIFY(QFile::link(used + "/Bob.gol", elsewhere + "/link.md"));
  auto place = [&](QString text) {
    return text.replace("$", defaultFolder).replace("&", used).replace("@", elsewhere);
  };
  target = place(target);
  words = place(words);
  // The snapshot covers the whole root: data, default, used and elsewhere folders alike.
  const QMap<QString, QByteArray> before = Snapshot(root);

  // The temporary root serves as home, so the default data folder under it is the one holding "The
  // real Anna".
  const RawRun run = RunWithoutDisplay(
      {"--data-dir", data, "--export", "md", "--user", "Anna", "--output", target}, root);
  QCOMPARE(run.status, QProcess::NormalExit);
  QVERIFY(run.out.isEmpty());
  // On success the only expected change is the new file at the target, holding what was written;
  // on refusal the snapshot must match exactly.
  QMap<QString, QByteArray> expected = before;
  if (words.isEmpty()) {
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.startsWith("# Anna\n"));
    expected.insert(target, written);
  } else {
    // One plain line, exit 1, and every byte where it was.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(words.toLocal8Bit()), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.startsWith("aimwright: ") && run.err.endsWith('\n'));
  }
  QCOMPARE(Snapshot(root), expected);
}

// The test itself needs no GUI: every program run is a separate process with its own environment.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
