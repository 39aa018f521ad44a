/*
 * Checks how a Mastermind session's idea list is read from and written to a ProfileStore.
 * "[I][goal][session]" lines hold ideas, "[K][goal][session][idea]" lines tick them, and
 * "[C][goal][session]" lines mark ideas critical, shown as a "[C]" prefix on the idea text.
 * LoadSessionIdeas returns the list and removes the idea lines and the tick lines it used.
 * StoreSessionIdeas appends such lines, and neither function touches critical lines.
 * StoreSessionNames writes "[M][goal]" session lines, and the tables spell idea lists compactly
 * through Items.
 */
#include <QTest>

#include "profile/mastermind_records.h"

using namespace aimwright;

// Lets QList<IdeaItem> be passed to QCOMPARE with readable output and registered as a metatype.
Q_DECLARE_METATYPE(QList<IdeaItem>)

namespace {
// "text" unticked, "+text" ticked: the idea list as a short column of the table.
QList<IdeaItem> Items(const QStringList &shown) {
  QList<IdeaItem> items;
  for (const QString &s : shown) {
    // Only the first "+" is taken off, so "+" alone gives an empty ticked idea and "++x" gives the
    // ticked idea "+x".
    if (s.startsWith(u'+'))
      items.append({s.mid(1), true});
    else
      items.append({s, false});
  }
  return items;
}
} // namespace

class TestMastermindRecords : public QObject {
  Q_OBJECT

private slots:
  void ideaText_data();
  void ideaText();
  void load_data();
  void load();
  void store_data();
  void store();
  void storeThenLoadGivesTheList();
  void sessionNames_data();
  void sessionNames();
};

void TestMastermindRecords::ideaText_data() {
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("marked");
  QTest::addColumn<QString>("idea");
  QTest::newRow("plain") << "Buy shoes" << false << "Buy shoes";
  QTest::newRow("marked") << "[C]Buy shoes" << true << "Buy shoes";
  // Only one leading "[C]" is the mark; a second one stays in the idea text.
  QTest::newRow("mark once only") << "[C][C]x" << true << "[C]x";
  // The mark is case-sensitive, so "[c]" is part of the idea.
  QTest::newRow("lower case is no mark") << "[c]x" << false << "[c]x";
  // A bare mark is a marked empty idea.
  QTest::newRow("mark alone") << "[C]" << true << "";
  QTest::newRow("empty") << "" << false << "";
}

void TestMastermindRecords::ideaText() {
  QFETCH(QString, shown);
  QFETCH(bool, marked);
  QFETCH(QString, idea);
  QCOMPARE(HasCriticalMark(shown), marked);
  QCOMPARE(IdeaText(shown), idea);
}

void TestMastermindRecords::load_data() {
  QTest::addColumn<QString>("goal");
  QTest::addColumn<QString>("session");
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QStringList>("items"); // "+" in front: ticked
  QTest::addColumn<QStringList>("after");

  // The "[K]" line ticks "Join a club" and the "[C]" line marks "Buy shoes". The session's idea
  // and tick lines leave the store, while the goal, session and critical lines stay.
  QTest::newRow("example session")
      << "Run a marathon"
      << "Week one"
      << QStringList{"[G]Run a marathon",
                     "[M][Run a marathon]Week one",
                     "[K][Run a marathon][Week one][Join a club]",
                     "[I][Run a marathon][Week one]Join a club",
                     "[I][Run a marathon][Week one]Buy shoes",
                     "[C][Run a marathon][Week one]Buy shoes"}
      << QStringList{"+Join a club", "[C]Buy shoes"}
      << QStringList{"[G]Run a marathon", "[M][Run a marathon]Week one",
                     "[C][Run a marathon][Week one]Buy shoes"};
  // Goal and session keys must match whole. Only "[I][Run][Week]c" and its tick belong to
  // Run/Week, and "c" is not marked because no critical line carries exactly those keys.
  QTest::newRow("goals Run and Running, sessions Week and Week one kept apart")
      << "Run"
      << "Week"
      << QStringList{"[I][Running][Week]a",   "[I][Run][Week one]b", "[I][Run][Week]c",
                     "[K][Run][Week one][b]", "[K][Run][Week][c]",   "[C][Running][Week]c",
                     "[C][Run][Week one]c"}
      << QStringList{"+c"}
      << QStringList{"[I][Running][Week]a", "[I][Run][Week one]b", "[K][Run][Week one][b]",
                     "[C][Running][Week]c", "[C][Run][Week one]c"};
  // Ideas come back in the order of their lines, and lines of other kinds between them keep their
  // places.
  QTest::newRow("ideas keep store order, lines between stay")
      << "G"
      << "S" << QStringList{"[I][G][S]one", "[V][G]v", "[I][G][S]two", "[I][G][S]three"}
      << QStringList{"one", "two", "three"} << QStringList{"[V][G]v"};
  // One critical line marks one idea only: the first equal idea from the top.
  QTest::newRow("one critical line marks the upper of equal ideas")
      << "G"
      << "S" << QStringList{"[I][G][S]x", "[I][G][S]x", "[C][G][S]x"} << QStringList{"[C]x", "x"}
      << QStringList{"[C][G][S]x"};
  QTest::newRow("two critical lines mark both")
      << "G"
      << "S" << QStringList{"[C][G][S]x", "[I][G][S]x", "[I][G][S]x", "[C][G][S]x"}
      << QStringList{"[C]x", "[C]x"} << QStringList{"[C][G][S]x", "[C][G][S]x"};
  // Critical lines match ideas ignoring case, and the item keeps the idea line's own spelling.
  QTest::newRow("critical line matches ignoring case")
      << "G"
      << "S" << QStringList{"[I][G][S]Buy Shoes", "[C][G][S]buy shoes"}
      << QStringList{"[C]Buy Shoes"} << QStringList{"[C][G][S]buy shoes"};
  // A marked idea is not ticked by a key of its bare text "x", and the unused tick stays in the
  // store.
  QTest::newRow("marked item is not ticked by its bare key")
      << "G"
      << "S" << QStringList{"[K][G][S][x]", "[I][G][S]x", "[C][G][S]x"} << QStringList{"[C]x"}
      << QStringList{"[K][G][S][x]", "[C][G][S]x"};
  // Both ticks for "x" go to the last "x" idea and are both used up, so the store ends empty.
  QTest::newRow("lowest of equal ideas takes every tick")
      << "G"
      << "S" << QStringList{"[K][G][S][x]", "[I][G][S]x", "[K][G][S][x]", "[I][G][S]x"}
      << QStringList{"x", "+x"} << QStringList{};
  // An empty idea is not ticked by another idea's tick.
  QTest::newRow("empty idea only ticked by its own line")
      << "G"
      << "S" << QStringList{"[I][G][S]", "[K][G][S][a]", "[I][G][S]a"} << QStringList{"", "+a"}
      << QStringList{};
  // "[K][G][S][]" is the tick of the empty idea.
  QTest::newRow("empty idea with its own tick")
      << "G"
      << "S" << QStringList{"[K][G][S][]", "[I][G][S]", "[I][G][S]a"} << QStringList{"+", "a"}
      << QStringList{};
  QTest::newRow("tick without idea stays in the store")
      << "G"
      << "S" << QStringList{"[K][G][S][gone]", "[I][G][S]a"} << QStringList{"a"}
      << QStringList{"[K][G][S][gone]"};
  // Unused ticks keep their positions among the other lines. That includes the one without a
  // closing bracket. Only the used "[K][G][S][a]" goes.
  QTest::newRow("ticks without idea keep their places among the other lines")
      << "G"
      << "S"
      << QStringList{"[K][G][S][gone]", "[G]G", "[K][G][S][a]", "[K][G][S][bad", "[V][G]v",
                     "[I][G][S]a", "[K][G][S][gone]", "[C][G][S]x"}
      << QStringList{"+a"}
      << QStringList{"[K][G][S][gone]", "[G]G", "[K][G][S][bad", "[V][G]v", "[K][G][S][gone]",
                     "[C][G][S]x"};
  // Brackets inside an idea do not cut its tick's key short.
  QTest::newRow("brackets inside ideas")
      << "G"
      << "S" << QStringList{"[K][G][S][Buy [new] shoes]", "[I][G][S]Buy [new] shoes"}
      << QStringList{"+Buy [new] shoes"} << QStringList{};
  // A stored idea that already begins with "[C]" is shown as it is, without a second mark, and the
  // critical line still stays.
  QTest::newRow("stored idea beginning with the mark counts as marked")
      << "G"
      << "S" << QStringList{"[I][G][S][C]x", "[C][G][S][C]x"} << QStringList{"[C]x"}
      << QStringList{"[C][G][S][C]x"};
  // With no ideas for the session, the list is empty and the store is left unchanged.
  QTest::newRow("session without ideas") << "G"
                                         << "S" << QStringList{"[M][G]S", "[C][G][S]x"}
                                         << QStringList{} << QStringList{"[M][G]S", "[C][G][S]x"};
}

void TestMastermindRecords::load() {
  QFETCH(QString, goal);
  QFETCH(QString, session);
  QFETCH(QStringList, before);
  QFETCH(QStringList, items);
  QFETCH(QStringList, after);
  ProfileStore store(before);
  // Items builds the expected list. The store is checked afterwards to see which lines the load
  // took.
  QCOMPARE(LoadSessionIdeas(store, goal, session), Items(items));
  QCOMPARE(store.Lines(), after);
}

void TestMastermindRecords::store_data() {
  QTest::addColumn<QStringList>("items");
  QTest::addColumn<QStringList>("lines");
  // Each ticked idea writes its "[K]" line directly before its "[I]" line, and list order is kept.
  QTest::newRow("tick line before its idea, list order kept")
      << QStringList{"+Join a club", "Buy shoes", "+Rest"}
      << QStringList{"[K][Run a marathon][Week one][Join a club]",
                     "[I][Run a marathon][Week one]Join a club",
                     "[I][Run a marathon][Week one]Buy shoes",
                     "[K][Run a marathon][Week one][Rest]", "[I][Run a marathon][Week one]Rest"};
  // A leading "[C]" is dropped before writing. Critical state comes only from "[C]" lines, which
  // StoreSessionIdeas never writes.
  QTest::newRow("marks are not stored") << QStringList{"[C]Buy shoes", "+[C]Join a club"}
                                        << QStringList{"[I][Run a marathon][Week one]Buy shoes",
                                                       "[K][Run a marathon][Week one][Join a club]",
                                                       "[I][Run a marathon][Week one]Join a club"};
  // Nothing is merged or skipped: equal ideas write one line each, and an empty idea writes a line
  // with nothing after the keys.
  QTest::newRow("equal and empty ideas each give their lines")
      << QStringList{"x", "x", ""}
      << QStringList{"[I][Run a marathon][Week one]x", "[I][Run a marathon][Week one]x",
                     "[I][Run a marathon][Week one]"};
  QTest::newRow("empty list") << QStringList{} << QStringList{};
}

void TestMastermindRecords::store() {
  QFETCH(QStringList, items);
  QFETCH(QStringList, lines);
  // New lines are appended after the existing goal line, which must stay first.
  ProfileStore store(QStringList{"[G]Run a marathon"});
  StoreSessionIdeas(store, u"Run a marathon", u"Week one", Items(items));
  QCOMPARE(store.Lines(), QStringList{"[G]Run a marathon"} + lines);
}

void TestMastermindRecords::storeThenLoadGivesTheList() {
  // The list covers a duplicate, an empty idea, a mark and brackets. Storing drops the mark on
  // "c", and loading restores it from the "[C][G][S]c" line already in the store.
  const QList<IdeaItem> list = Items({"a", "+b", "[C]c", "", "+Buy [new] shoes", "a"});
  ProfileStore store(QStringList{"[C][G][S]c"});
  StoreSessionIdeas(store, u"G", u"S", list);
  QCOMPARE(LoadSessionIdeas(store, u"G", u"S"), list);
  // After the load has taken back everything the store call wrote, only the critical line is left.
  QCOMPARE(store.Lines(), QStringList{"[C][G][S]c"});
}

void TestMastermindRecords::sessionNames_data() {
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<QStringList>("lines");
  // Entries are written last to first, and empty entries are skipped.
  QTest::newRow("reverse order, empty skipped")
      << QStringList{"", "Alpha", "Week", "Week one"}
      << QStringList{"[M][G]Week one", "[M][G]Week", "[M][G]Alpha"};
  // Runs of equal neighbouring names are written once; "a" and "z" are written normally.
  QTest::newRow("equal neighbours collapse") << QStringList{"a", "Week", "Week", "Week", "z"}
                                             << QStringList{"[M][G]z", "[M][G]Week", "[M][G]a"};
  // Names are compared case-sensitively when collapsing.
  QTest::newRow("names differing in case stay two")
      << QStringList{"week", "Week"} << QStringList{"[M][G]Week", "[M][G]week"};
  // Known to the page by its flag, never by its words: a session of that name is kept.
  QTest::newRow("a session named like a create entry")
      << QStringList{"New Mastermind Session", "Nueva sesión Mastermind"}
      << QStringList{"[M][G]Nueva sesión Mastermind", "[M][G]New Mastermind Session"};
}

void TestMastermindRecords::sessionNames() {
  QFETCH(QStringList, entries);
  QFETCH(QStringList, lines);
  // The existing "[M][G]old" line stays ahead of the new ones, which are appended after it.
  ProfileStore store(QStringList{"[M][G]old"});
  StoreSessionNames(store, u"G", entries);
  QCOMPARE(store.Lines(), QStringList{"[M][G]old"} + lines);
}

// The appless main runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestMastermindRecords)
#include "test_mastermind_records.moc"
