/*
 * Checks the conversion between ProfileStore lines and goal rows in both directions. TakeGoalRows
 * pulls each "[G]" goal line, and the "[S]" marks line above it, out of the store. GoalRowLines
 * writes rows back as marks-then-goal pairs, and IsMarkSet and MarksText read and write the
 * six-column mark text. Each check is a Qt data-driven test: the _data slot adds named rows and
 * the matching slot fetches their columns with QFETCH. goalRowLines also reads its output back
 * through TakeGoalRows, so the two directions must stay inverse for every row listed there.
 */
#include <QTest>

#include "profile/goal_list_lines.h"

namespace aimwright {
// Names a row in a failed comparison.
char *toString(const GoalRow &row) {
  // Found through argument-dependent lookup, since it sits in GoalRow's namespace, so a failing
  // QCOMPARE of row lists prints each row; {"Run", "smartl"} prints as "Run|smartl".
  return QTest::toString(row.goal + u'|' + row.marks);
}
} // namespace aimwright

using namespace aimwright;

// QTest::addColumn needs a registered metatype for a column of GoalRow lists.
Q_DECLARE_METATYPE(QList<GoalRow>)

class TestGoalListLines : public QObject {
  Q_OBJECT

private slots:
  void takeGoalRows_data();
  void takeGoalRows();
  void goalRowLines_data();
  void goalRowLines();
  void marks_data();
  void marks();
};

void TestGoalListLines::takeGoalRows_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QList<GoalRow>>("rows");
  QTest::addColumn<QStringList>("rest");

  QTest::newRow("empty store") << QStringList{} << QList<GoalRow>{} << QStringList{};
  // A marks line belongs to the goal below it, and it leaves the store together with that goal
  // line, so nothing is left over.
  QTest::newRow("marks line above its goal") << QStringList{"[S][Run]smartl", "[G]Run"}
                                             << QList<GoalRow>{{"Run", "smartl"}} << QStringList{};
  // Marks are only looked for above a goal, never below it.
  QTest::newRow("marks line below its goal is not its own")
      << QStringList{"[G]Run", "[S][Run]smartl"} << QList<GoalRow>{{"Run", ""}} << QStringList{};
  QTest::newRow("goal without marks between goals with marks")
      << QStringList{"[S][A]sxxxxx", "[G]A", "[G]B", "[S][C]xxxxxl", "[G]C"}
      << QList<GoalRow>{{"A", "sxxxxx"}, {"B", ""}, {"C", "xxxxxl"}} << QStringList{};
  // While looking upward, marks lines keyed to another goal are passed over, so Run still finds
  // its own line two places up.
  QTest::newRow("marks of another goal between a goal and its marks")
      << QStringList{"[S][Run]sxxxxx", "[S][Swim]xmxxxx", "[G]Run"}
      << QList<GoalRow>{{"Run", "sxxxxx"}} << QStringList{};
  // The search upward stops at the first goal line, so Run's marks above Swim reach neither goal.
  QTest::newRow("a goal between ends the reach of marks")
      << QStringList{"[S][Run]smartl", "[G]Swim", "[G]Run"}
      << QList<GoalRow>{{"Swim", ""}, {"Run", ""}} << QStringList{};
  // The bracketed key must equal the goal whole; "Running" does not count as "Run" followed by
  // more text.
  QTest::newRow("the key ends where the goal ends") << QStringList{"[S][Running]smartl", "[G]Run"}
                                                    << QList<GoalRow>{{"Run", ""}} << QStringList{};
  // Each duplicate goal takes the marks line between it and the goal before it, so equal goals do
  // not share marks.
  QTest::newRow("duplicate goals keep their own marks")
      << QStringList{"[S][Run]sxxxxx", "[G]Run", "[S][Run]xmxxxx", "[G]Run"}
      << QList<GoalRow>{{"Run", "sxxxxx"}, {"Run", "xmxxxx"}} << QStringList{};
  // With two matching marks lines above a goal, the one farther up is used.
  QTest::newRow("of two marks lines the upper counts")
      << QStringList{"[S][Run]sxxxxx", "[S][Run]xmxxxx", "[G]Run"}
      << QList<GoalRow>{{"Run", "sxxxxx"}} << QStringList{};
  // Marks longer than six characters keep only their first six; shorter marks are kept as they
  // are, not padded.
  QTest::newRow("marks cut to six, shorter ones kept")
      << QStringList{"[S][Run]smartlmore", "[G]Run", "[S][Swim]sm", "[G]Swim"}
      << QList<GoalRow>{{"Run", "smartl"}, {"Swim", "sm"}} << QStringList{};
  // Every other kind of record stays in the store in its original order. This includes "[O][G]",
  // which only holds "[G]" after its own tag.
  QTest::newRow("other records stay, in order")
      << QStringList{"[V][Run]v",
                     "[S][Run]smartl",
                     "[D][Run]d",
                     "[G]Run",
                     "[O][G]Old - Completed 1/2/2020",
                     "[C][Run]c"}
      << QList<GoalRow>{{"Run", "smartl"}}
      << QStringList{"[V][Run]v", "[D][Run]d", "[O][G]Old - Completed 1/2/2020", "[C][Run]c"};
}

void TestGoalListLines::takeGoalRows() {
  QFETCH(QStringList, lines);
  QFETCH(QList<GoalRow>, rows);
  QFETCH(QStringList, rest);
  // TakeGoalRows returns the rows and also removes the lines it used, so the store is compared
  // again after the call.
  ProfileStore store(lines);
  QCOMPARE(TakeGoalRows(store), rows);
  QCOMPARE(store.Lines(), rest);
}

void TestGoalListLines::goalRowLines_data() {
  QTest::addColumn<QList<GoalRow>>("rows");
  QTest::addColumn<QStringList>("lines");

  QTest::newRow("no rows") << QList<GoalRow>{} << QStringList{};
  // A row with empty marks would still get its "[S]" line, as each row writes two lines here.
  QTest::newRow("each row its marks line, then its goal line")
      << QList<GoalRow>{{"Run", "smartl"}, {"Swim", "xxxxxx"}}
      << QStringList{"[S][Run]smartl", "[G]Run", "[S][Swim]xxxxxx", "[G]Swim"};
  QTest::newRow("duplicates written twice")
      << QList<GoalRow>{{"Run", "sxxxxx"}, {"Run", "xmxxxx"}}
      << QStringList{"[S][Run]sxxxxx", "[G]Run", "[S][Run]xmxxxx", "[G]Run"};
  // The bracket inside the goal is written unescaped. Reading back still gives goal "a]b" with
  // marks "xxartl", so the key is not cut at the first "]".
  QTest::newRow("goal with a bracket from an older file")
      << QList<GoalRow>{{"a]b", "xxartl"}} << QStringList{"[S][a]b]xxartl", "[G]a]b"};
}

void TestGoalListLines::goalRowLines() {
  QFETCH(QList<GoalRow>, rows);
  QFETCH(QStringList, lines);
  QCOMPARE(GoalRowLines(rows), lines);
  // What is written reads back as the same rows.
  ProfileStore store(lines);
  QCOMPARE(TakeGoalRows(store), rows);
}

void TestGoalListLines::marks_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("set"); // "1" where the column's mark is set
  QTest::addColumn<QString>("written");

  QTest::newRow("all set") << "smartl"
                           << "111111"
                           << "smartl";
  QTest::newRow("none set") << "xxxxxx"
                            << "000000"
                            << "xxxxxx";
  // Each column has one fixed letter, "s m a r t l" in order. Column 0 holds "m" and column 1
  // holds "s" here, so both read as clear and are written as "x".
  QTest::newRow("a letter counts only in its own column") << "msartl"
                                                          << "001111"
                                                          << "xxartl";
  // Letters are matched case-sensitively.
  QTest::newRow("upper case is not set") << "SMARTL"
                                         << "000000"
                                         << "xxxxxx";
  // Columns past the end of the stored text read as clear, and MarksText writes "x" for each of
  // them.
  QTest::newRow("short text leaves the rest clear") << "sm"
                                                    << "110000"
                                                    << "smxxxx";
  QTest::newRow("empty") << ""
                         << "000000"
                         << "xxxxxx";
}

void TestGoalListLines::marks() {
  QFETCH(QString, stored);
  QFETCH(QString, set);
  QFETCH(QString, written);
  // The flags are built from the "set" column and checked against IsMarkSet column by column. They
  // are then turned back into text, so the written letters come from the column positions and
  // never from the stored text.
  std::array<bool, kGoalMarks> flags{};
  for (int c = 0; c < kGoalMarks; ++c) {
    flags[c] = set[c] == u'1';
    QCOMPARE(IsMarkSet(stored, c), flags[c]);
  }
  QCOMPARE(MarksText(flags), written);
}

// No application object is needed, so the appless main runs the slots directly.
QTEST_APPLESS_MAIN(TestGoalListLines)
#include "test_goal_list_lines.moc"
