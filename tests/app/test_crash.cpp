// A crash a few seconds after the last change loses nothing: the program runs in a process of
// its own, works on a page (text typed, ideas and a task added, marks ticked), and is killed
// with SIGKILL three seconds later, as a power cut or a logout would end it. The file must
// hold exactly what a close would have written.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "tests/support/window_harness.h"

using namespace aimwright;
using aimwright::testing::Crlf;
using aimwright::testing::WindowHarness;

namespace {

// The child: works on one page kind, says what a close would write, then waits to be killed.
int RunChild(const QString &kind, const QString &dataDir) {
  WindowHarness h(dataDir);
  h.WorkOnAPage(kind);
  h.UseRealAutosaveClock();
  QFile expected(dataDir + "../expected");
  if (!expected.open(QIODevice::WriteOnly) ||
      expected.write(Crlf(h.Context().Store().Lines())) < 0)
    return 2;
  expected.close();
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  QTest::qWait(60000);
  return 3; // never killed: the parent failed
}

} // namespace

class TestCrash : public QObject {
  Q_OBJECT

private slots:
  void killAfterTypingLosesNothing_data();
  void killAfterTypingLosesNothing();
};

void TestCrash::killAfterTypingLosesNothing_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("text") << "text";
  QTest::newRow("list") << "list";
  QTest::newRow("ticks") << "ticks";
}

void TestCrash::killAfterTypingLosesNothing() {
  QFETCH(QString, kind);
  QTemporaryDir root;
  const QString dataDir = root.path() + "/Aimwright Data/";
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {"--child", kind, dataDir});
  QVERIFY(child.waitForStarted());
  QByteArray said;
  while (!said.contains("ready\n") && child.state() == QProcess::Running)
    if (child.waitForReadyRead(60000))
      said += child.readAllStandardOutput();
  QVERIFY2(said.contains("ready\n"), said.constData());
  QTest::qWait(3000);
  child.kill(); // SIGKILL: nothing runs after it
  QVERIFY(child.waitForFinished());
  QCOMPARE(child.exitStatus(), QProcess::CrashExit);
  QFile expected(root.path() + "/expected");
  QVERIFY(expected.open(QIODevice::ReadOnly));
  QFile profile(dataDir + "Anna.gol");
  QVERIFY(profile.open(QIODevice::ReadOnly));
  QCOMPARE(profile.readAll(), expected.readAll());
}

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc == 4 && QByteArray(argv[1]) == "--child")
    return RunChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  TestCrash test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_crash.moc"
