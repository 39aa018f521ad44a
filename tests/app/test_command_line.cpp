// The program as a command: what it prints, how it ends, and which data directory it uses.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/command_line.h"

using namespace aimwright;

namespace {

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
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"),
             offscreen ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  process.setProcessEnvironment(env);
  if (!workDir.isEmpty())
    process.setWorkingDirectory(workDir);
  process.start(QStringLiteral(AIMWRIGHT_EXE), args);
  Run run;
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitCode();
  run.status = process.exitStatus();
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

// Starts the program offscreen on `args` and waits until `file` exists (the first activation
// wrote it), then stops it. True when the file appeared.
bool StartUntilFileExists(const QStringList &args, const QString &home, const QString &workDir,
                          const QString &file) {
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
  for (int i = 0; i < 200 && process.state() == QProcess::Running; ++i) {
    if (QFile::exists(file)) {
      appeared = true;
      break;
    }
    QTest::qWait(50);
  }
  process.kill();
  process.waitForFinished();
  return appeared;
}

} // namespace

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
};

void TestCommandLine::printsAndEnds_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("expected");
  const QString version = QStringLiteral("Aimwright " AIMWRIGHT_VERSION "\n");
  QTest::newRow("--version") << QStringList{"--version"} << version;
  QTest::newRow("-v") << QStringList{"-v"} << version;
  QTest::newRow("--help") << QStringList{"--help"} << QStringLiteral("--data-dir <DIR>");
  QTest::newRow("-h") << QStringList{"-h"} << QStringLiteral("--data-dir <DIR>");
  QTest::newRow("--help-all") << QStringList{"--help-all"} << QStringLiteral("--data-dir <DIR>");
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
  const Run run = RunProgram(args, home.path(), home.path(), false);
  QCOMPARE(run.status, QProcess::NormalExit);
  QCOMPARE(run.exitCode, 0);
  if (expected.endsWith(u'\n'))
    QCOMPARE(run.out, expected);
  else
    QVERIFY2(run.out.contains(expected), qPrintable(run.out));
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
  QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/data/Aimwright Data")));
}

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
  expected.replace(QStringLiteral("~"), QDir::currentPath());
  QCOMPARE(DataDirectoryFromOption(value), expected);
}

void TestCommandLine::startsOnAnotherDataDirectory_data() {
  QTest::addColumn<bool>("relative");
  QTest::newRow("absolute") << false;
  QTest::newRow("relative to the working directory") << true;
}

void TestCommandLine::startsOnAnotherDataDirectory() {
  QFETCH(bool, relative);
  QTemporaryDir home;
  QTemporaryDir work;
  QVERIFY(home.isValid() && work.isValid());
  const QString dir = work.path() + QStringLiteral("/stick/Goals");
  const QString settings = dir + QStringLiteral("/qor.ini");
  QVERIFY(StartUntilFileExists(
      {QStringLiteral("--data-dir"), relative ? QStringLiteral("stick/Goals") : dir}, home.path(),
      work.path(), settings));
  // The first run's rules hold there: the folder is made and holds the settings file with "E".
  QFile file(settings);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().contains("E"));
  // The usual data directory is left alone.
  QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/data/Aimwright Data")));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
