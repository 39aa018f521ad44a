#include <QTest>

#include "profile/profile_store.h"

using namespace aimwright;

class TestProfileStore : public QObject {
  Q_OBJECT

private slots:
  void keysAndPrefixes_data();
  void keysAndPrefixes();
  void isGoalRecord_data();
  void isGoalRecord();
  void removeGoalRecords_data();
  void removeGoalRecords();
  void takeGoalRecordsCollectsInOrderAndRemoves();
  void removeTaggedLines();
  void appendGoalRecordAndLineAccess();
  void longLineIsOneRecord();
};

void TestProfileStore::keysAndPrefixes_data() {
  QTest::addColumn<QString>("tag");
  QTest::addColumn<QString>("goal");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("prefix");
  QTest::newRow("plain") << "[V]"
                         << "Run"
                         << "[Run]"
                         << "[V][Run]";
  QTest::newRow("empty goal") << "[R]"
                              << ""
                              << "[]"
                              << "[R][]";
  QTest::newRow("brackets in goal") << "[I]"
                                    << "a]b"
                                    << "[a]b]"
                                    << "[I][a]b]";
  QTest::newRow("blanks kept") << "[S]"
                               << " x "
                               << "[ x ]"
                               << "[S][ x ]";
}

void TestProfileStore::keysAndPrefixes() {
  QFETCH(QString, tag);
  QFETCH(QString, goal);
  QFETCH(QString, key);
  QFETCH(QString, prefix);
  QCOMPARE(GoalKey(goal), key);
  QCOMPARE(RecordPrefix(tag, goal), prefix);
}

void TestProfileStore::isGoalRecord_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("tag");
  QTest::addColumn<QString>("goal");
  QTest::addColumn<bool>("matches");
  QTest::addColumn<QString>("payload");
  QTest::newRow("with payload") << "[V][Run]a b"
                                << "[V]"
                                << "Run" << true << "a b";
  QTest::newRow("empty payload") << "[V][Run]"
                                 << "[V]"
                                 << "Run" << true << "";
  QTest::newRow("other goal shares start") << "[V][Running]b"
                                           << "[V]"
                                           << "Run" << false << "";
  QTest::newRow("case sensitive") << "[V][run]x"
                                  << "[V]"
                                  << "Run" << false << "";
  QTest::newRow("other tag") << "[R][Run]x"
                             << "[V]"
                             << "Run" << false << "";
  QTest::newRow("line shorter than prefix") << "[V][Ru"
                                            << "[V]"
                                            << "Run" << false << "";
  QTest::newRow("empty line") << ""
                              << "[V]"
                              << "Run" << false << "";
  QTest::newRow("goal line is not keyed") << "[G]Run"
                                          << "[G]"
                                          << "Run" << false << "";
  // Nothing escapes "]": the lines of goal a]b are also lines of goal a.
  QTest::newRow("bracket goal overlap") << "[V][a]b]text"
                                        << "[V]"
                                        << "a" << true << "b]text";
  QTest::newRow("no trimming") << "[V][Run] x "
                               << "[V]"
                               << "Run" << true << " x ";
}

void TestProfileStore::isGoalRecord() {
  QFETCH(QString, line);
  QFETCH(QString, tag);
  QFETCH(QString, goal);
  QFETCH(bool, matches);
  QFETCH(QString, payload);
  QCOMPARE(IsGoalRecord(line, tag, goal), matches);
  if (matches)
    QCOMPARE(RecordPayload(line, tag, goal), payload);
}

void TestProfileStore::removeGoalRecords_data() {
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QStringList>("after");
  QTest::newRow("run vs running") << QStringList{"[V][Run]a", "[G]Run", "[V][Run]", "[V][Running]b"}
                                  << QStringList{"[G]Run", "[V][Running]b"};
  QTest::newRow("every line matches")
      << QStringList{"[V][Run]1", "[V][Run]2", "[V][Run]3"} << QStringList{};
  QTest::newRow("nothing matches")
      << QStringList{"", "x", "[V]", "[V][Ru"} << QStringList{"", "x", "[V]", "[V][Ru"};
  QTest::newRow("duplicates of other lines kept")
      << QStringList{"[G]A", "[V][Run]x", "[G]A", "[V][Run]x", "[G]A"}
      << QStringList{"[G]A", "[G]A", "[G]A"};
  QTest::newRow("empty store") << QStringList{} << QStringList{};
}

void TestProfileStore::removeGoalRecords() {
  QFETCH(QStringList, before);
  QFETCH(QStringList, after);
  ProfileStore store(before);
  store.RemoveGoalRecords(u"[V]", u"Run");
  QCOMPARE(store.Lines(), after);
}

void TestProfileStore::takeGoalRecordsCollectsInOrderAndRemoves() {
  ProfileStore store(
      {"[V][Run]first", "[G]Run", "[D][Run]1/1/2020", "[V][Run]", "[V][Ran]x", "[V][Run]third"});
  QCOMPARE(store.CollectGoalRecords(u"[V]", u"Run"), QStringList({"first", "", "third"}));
  QCOMPARE(store.Count(), 6); // collecting alone changes nothing

  const QStringList taken = store.TakeGoalRecords(u"[V]", u"Run");
  QCOMPARE(taken, QStringList({"first", "", "third"}));
  QCOMPARE(store.Lines(), QStringList({"[G]Run", "[D][Run]1/1/2020", "[V][Ran]x"}));
  QCOMPARE(store.TakeGoalRecords(u"[V]", u"Run"), QStringList());
}

void TestProfileStore::removeTaggedLines() {
  ProfileStore store({"[G]A", "[S][A]SM", "", "[G", "[G]B", "G]x", "[S][B]", "[O][G]C"});
  store.RemoveTaggedLines(u"[G]");
  QCOMPARE(store.Lines(), QStringList({"[S][A]SM", "", "[G", "G]x", "[S][B]", "[O][G]C"}));
  store.RemoveTaggedLines(u"[S]");
  QCOMPARE(store.Lines(), QStringList({"", "[G", "G]x", "[O][G]C"}));
}

void TestProfileStore::appendGoalRecordAndLineAccess() {
  ProfileStore store;
  store.AppendLine("[G]Run");
  store.AppendGoalRecord(u"[V]", u"Run", u"line one");
  store.AppendGoalRecord(u"[V]", u"Run", u"");
  QCOMPARE(store.Lines(), QStringList({"[G]Run", "[V][Run]line one", "[V][Run]"}));
  store.InsertLine(1, "[S][Run]SM----");
  store.SetLine(0, "[O][G]Run - Completed 1/1/2020");
  store.DeleteLine(3);
  QCOMPARE(store.Lines(),
           QStringList({"[O][G]Run - Completed 1/1/2020", "[S][Run]SM----", "[V][Run]line one"}));
  QCOMPARE(store.LineAt(1), QString("[S][Run]SM----"));
}

void TestProfileStore::longLineIsOneRecord() {
  const QString text(20000, u'x');
  ProfileStore store;
  store.AppendGoalRecord(u"[V]", u"Run", text);
  QCOMPARE(store.Count(), 1);
  QCOMPARE(store.TakeGoalRecords(u"[V]", u"Run"), QStringList{text});
}

QTEST_GUILESS_MAIN(TestProfileStore)
#include "test_profile_store.moc"
