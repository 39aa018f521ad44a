/*
 * Table-driven test of TaskText, which returns the text of a task or idea line. It skips the tag,
 * then the goal key by the goal's length, then a session key when one is closed. The rows cover
 * brackets inside the text, missing or unclosed session keys, short lines and non-ASCII text.
 */
#include <QTest>

#include "profile/task_text.h"

using namespace aimwright;

class TestTaskText : public QObject {
  Q_OBJECT

private slots:
  void readsAfterTheSessionKey_data();
  void readsAfterTheSessionKey();
};

// Only the first closing bracket after the goal key ends the session key, so later brackets stay
// in the text. For goal "Run]x", the prefix "[C][Run]x]" is 10 characters and is skipped whole.
// That leaves "[Week]Tie", which gives "Tie".
void TestTaskText::readsAfterTheSessionKey_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("tag");
  QTest::addColumn<QString>("goal");
  QTest::addColumn<QString>("text");

  QTest::newRow("plain task") << "[C][Run a marathon][Week one]Buy shoes"
                              << "[C]"
                              << "Run a marathon"
                              << "Buy shoes";
  QTest::newRow("brackets in the text stay") << "[C][Run][Week one]Buy [new] shoes"
                                             << "[C]"
                                             << "Run"
                                             << "Buy [new] shoes";
  QTest::newRow("text ending in a bracket") << "[C][Run][Week one]Buy shoes [2]"
                                            << "[C]"
                                            << "Run"
                                            << "Buy shoes [2]";
  QTest::newRow("idea line") << "[I][Run][Week]Stretch"
                             << "[I]"
                             << "Run"
                             << "Stretch";
  QTest::newRow("empty text") << "[C][Run][Week one]"
                              << "[C]"
                              << "Run"
                              << "";
  QTest::newRow("empty session name") << "[C][Run][]Buy"
                                      << "[C]"
                                      << "Run"
                                      << "Buy";
  QTest::newRow("no session key: the whole payload") << "[C][Run]Buy shoes"
                                                     << "[C]"
                                                     << "Run"
                                                     << "Buy shoes";
  QTest::newRow("unclosed session key: the whole payload") << "[C][Run][Week one"
                                                           << "[C]"
                                                           << "Run"
                                                           << "[Week one";
  QTest::newRow("goal key is skipped by length, not searched") << "[C][Run]x][Week]Tie"
                                                               << "[C]"
                                                               << "Run]x"
                                                               << "Tie";
  // The line ends inside its own goal key, so the result is empty and no read goes past the end.
  QTest::newRow("line shorter than its prefix") << "[C][Ru"
                                                << "[C]"
                                                << "Run"
                                                << "";
  QTest::newRow("non-ASCII text") << "[C][Run][Semaine]Élan"
                                  << "[C]"
                                  << "Run"
                                  << "Élan";
}

void TestTaskText::readsAfterTheSessionKey() {
  QFETCH(QString, line);
  QFETCH(QString, tag);
  QFETCH(QString, goal);
  QFETCH(QString, text);
  QCOMPARE(TaskText(line, tag, goal), text);
}

QTEST_APPLESS_MAIN(TestTaskText)
#include "test_task_text.moc"
