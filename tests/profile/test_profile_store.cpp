#include <QTest>

#include <QRandomGenerator>

#include "profile/disk_state.h"
#include "profile/profile_store.h"
#include "profile/windows1252.h"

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
  void fileBytesSplitAndKept_data();
  void fileBytesSplitAndKept();
  void hashAskedLateIsOfTheBytesAsRead();
  void contentsCompareOnceWorkedOut();
  void tooManyLinesGivesEmptyStore();
  void storedLineComparesAsText();
  void editsMatchAListModel_data();
  void editsMatchAListModel();
  void unstorableLinesAreKeptAndNamed();
  void insertLinesAtPlaces();
  void hashInPiecesEqualsWhole();
  void pageLinesFollowTheOthersInTheFile();
  void onlyTheOpenPageSetsItsLines();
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
  QTest::addColumn<QString>("goal");
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QStringList>("after");
  const QString run = QStringLiteral("Run");
  QTest::newRow("run vs running") << run
                                  << QStringList{"[V][Run]a", "[G]Run", "[V][Run]", "[V][Running]b"}
                                  << QStringList{"[G]Run", "[V][Running]b"};
  QTest::newRow("every line matches")
      << run << QStringList{"[V][Run]1", "[V][Run]2", "[V][Run]3"} << QStringList{};
  QTest::newRow("nothing matches")
      << run << QStringList{"", "x", "[V]", "[V][Ru"} << QStringList{"", "x", "[V]", "[V][Ru"};
  QTest::newRow("duplicates of other lines kept")
      << run << QStringList{"[G]A", "[V][Run]x", "[G]A", "[V][Run]x", "[G]A"}
      << QStringList{"[G]A", "[G]A", "[G]A"};
  QTest::newRow("empty store") << run << QStringList{} << QStringList{};
  // Lines kept as bytes and lines kept as text (a character the file cannot hold) alike.
  const QString cafe = QString::fromUtf16(u"Café €");
  QTest::newRow("goal in the code page")
      << cafe
      << QStringList{QString::fromUtf16(u"[V][Café €]a"),
                     QString::fromUtf16(u"[V][Cafe €]b"),
                     QString::fromUtf16(u"[V][Café €]✓ kept as text"),
                     QString::fromUtf16(u"[V][Café €✓]c")}
      << QStringList{QString::fromUtf16(u"[V][Cafe €]b"),
                     QString::fromUtf16(u"[V][Café €✓]c")};
  // No byte stands for U+0080 or U+2713: only lines kept as text can be this goal's.
  QTest::newRow("goal the file cannot hold")
      << QString::fromUtf16(u"x✓")
      << QStringList{QString::fromUtf16(u"[V][x✓]a"),
                     QString::fromUtf16(u"[V][x€?]b"), QString::fromUtf16(u"[V][x]c")}
      << QStringList{QString::fromUtf16(u"[V][x€?]b"), QString::fromUtf16(u"[V][x]c")};
}

void TestProfileStore::removeGoalRecords() {
  QFETCH(QString, goal);
  QFETCH(QStringList, before);
  QFETCH(QStringList, after);
  ProfileStore store(before);
  QStringList taken;
  for (const QString &line : before) {
    if (IsGoalRecord(line, u"[V]", goal))
      taken << RecordPayload(line, u"[V]", goal);
  }
  QCOMPARE(store.CollectGoalRecords(u"[V]", goal), taken);
  ProfileStore again = store;
  QCOMPARE(again.TakeGoalRecords(u"[V]", goal), taken);
  QCOMPARE(again.Lines(), after);
  store.RemoveGoalRecords(u"[V]", goal);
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

namespace {

// The reader's line ends taken one byte at a time: CR LF, LF and CR each end a line, and the end
// of the file ends the last one.
QStringList SplitByHand(const QByteArray &bytes) {
  QStringList lines;
  QByteArray line;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines << DecodeWindows1252(line);
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
        ++i;
    } else {
      line += c;
    }
  }
  if (!line.isEmpty())
    lines << DecodeWindows1252(line);
  return lines;
}

QByteArray Written(const ProfileStore &store) {
  QByteArray written;
  store.ForEachFileBytes([&](QByteArrayView piece) { written += piece; });
  return written;
}

QByteArray Encoded(const QStringList &lines) {
  QByteArray expected;
  for (const QString &line : lines) {
    EncodeWindows1252(line, expected);
    expected += "\r\n";
  }
  return expected;
}

} // namespace

void TestProfileStore::fileBytesSplitAndKept_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("CR LF") << QByteArray("[G]a\r\n[G]b\r\n") << QStringList{"[G]a", "[G]b"};
  QTest::newRow("LF, CR, mixed") << QByteArray("a\nb\rc\r\nd") << QStringList{"a", "b", "c", "d"};
  QTest::newRow("empty lines") << QByteArray("\r\n\r\nx\r\n\r\n") << QStringList{"", "", "x", ""};
  QTest::newRow("empty file") << QByteArray() << QStringList{};
  QTest::newRow("code page") << QByteArray("caf\xe9 \x80 \x81\x8d\x8f\x90\x9d \x9f\xff\r\n")
                             << QStringList{QString::fromUtf16(
                                    u"caf\u00e9 \u20ac \u0081\u008d\u008f\u0090\u009d \u0178\u00ff")};
  // Many short lines: more line ends than text, so the buffer is reclaimed at once.
  QByteArray shortLines;
  QStringList shortExpected;
  for (int i = 0; i < 5000; ++i) {
    shortLines += QByteArray::number(i % 10) + "\r\n";
    shortExpected << QString::number(i % 10);
  }
  QTest::newRow("short lines") << shortLines << shortExpected;

  // Line ends where the reader's 32-byte steps meet: a CR LF cut in two, a CR alone at a step's
  // last byte or at the file's end, CR CR LF.
  const auto at = [](qsizetype position, const QByteArray &end, const QByteArray &after) {
    QByteArray bytes(position, 'x');
    bytes += end + after;
    return bytes;
  };
  for (const qsizetype position : {qsizetype(30), qsizetype(31), qsizetype(32), qsizetype(63)}) {
    for (const auto &[name, end] : {std::pair{"CR LF", QByteArray("\r\n")},
                                   std::pair{"lone CR", QByteArray("\r")},
                                   std::pair{"CR CR LF", QByteArray("\r\r\n")},
                                   std::pair{"LF", QByteArray("\n")}}) {
      for (const QByteArray &after : {QByteArray("tail"), QByteArray()}) {
        const QByteArray bytes = at(position, end, after);
        QTest::addRow("%s at %lld%s", name, qlonglong(position),
                      after.isEmpty() ? ", file's end" : "")
            << bytes << SplitByHand(bytes);
      }
    }
  }
  // Long lines in the first stretch, then far more short ones than it promised.
  QByteArray growing = QByteArray(20'000, 'L') + "\r\n";
  for (int i = 0; i < 20'000; ++i)
    growing += "s\r\n";
  QTest::newRow("more lines than the first stretch promised") << growing << SplitByHand(growing);
}

void TestProfileStore::fileBytesSplitAndKept() {
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, lines);
  ProfileStore store;
  // The hash handed out is the hash of the bytes (worked out when asked, or at once where the
  // store compacts what it read).
  LazyContentHash hash;
  QVERIFY(ProfileStore::FromFileBytes(bytes, 1'000'000, store, &hash));
  QCOMPARE(hash.Value(), HashOfContent(bytes));
  QCOMPARE(store.Lines(), lines);
  QVERIFY(store == ProfileStore(lines));
  QVERIFY(store.NotStorable().isEmpty());
  // What a save writes: each line as it was read, then CR LF.
  const QByteArray expected = Encoded(lines);
  QCOMPARE(Written(store), expected);
  QCOMPARE(store.FileSize(), qint64(expected.size()));
  QVERIFY(store.SpareBytes() <= store.FileSize() / 8 + 4096);
}

void TestProfileStore::hashAskedLateIsOfTheBytesAsRead() {
  // Lines long enough that the store keeps the file's bytes as they are, and holds them with
  // the hash alone, as after a read.
  QByteArray bytes;
  for (int i = 0; i < 2000; ++i)
    bytes += "[G]A goal that takes a line of some length, number " + QByteArray::number(i) + "\r\n";
  ProfileStore store;
  LazyContentHash hash;
  QVERIFY(ProfileStore::FromFileBytes(QByteArray(bytes.constData(), bytes.size()), 1'000'000,
                                      store, &hash));
  QVERIFY(!hash.Known());
  const LazyContentHash copy = hash;
  // Half the lines go: the store moves the others together in its buffer.
  store.RemoveLinesIf([](const StoredLine &line) { return line.endsWith(u"0"); });
  store.RemoveLinesIf([](const StoredLine &line) { return !line.endsWith(u"1"); });
  QCOMPARE(store.Count(), 200);
  QCOMPARE(hash.Value(), HashOfContent(bytes));
  // A copy taken before shares what was worked out.
  QVERIFY(copy.Known());
}

void TestProfileStore::contentsCompareOnceWorkedOut() {
  const QByteArray a = "[G]one\r\n", b = "[G]two\r\n";
  // Both at hand: compared byte for byte, nothing hashed.
  const LazyContentHash pendingA(a), pendingB(b), otherA(QByteArray(a.constData(), a.size()));
  QVERIFY(pendingA.Matches(otherA));
  QVERIFY(!pendingA.Matches(pendingB));
  QVERIFY(!pendingA.Known() && !otherA.Known() && !pendingB.Known());
  // One worked out: the other is hashed once, and a copy of it keeps the result.
  const LazyContentHash knownA(HashOfContent(a));
  const LazyContentHash readB(b);
  const LazyContentHash copyB = readB;
  QVERIFY(!knownA.Matches(readB));
  QVERIFY(copyB.Known());
  QCOMPARE(copyB.Value(), HashOfContent(b));
  QVERIFY(knownA.Matches(pendingA));
  QVERIFY(LazyContentHash(HashOfContent(b)).Matches(copyB));
}

void TestProfileStore::tooManyLinesGivesEmptyStore() {
  ProfileStore store(QStringList{"[G]old"});
  QVERIFY(!ProfileStore::FromFileBytes("a\nb\nc\n", 2, store));
  QCOMPARE(store.Count(), 0);
  QVERIFY(ProfileStore::FromFileBytes("a\nb\n", 2, store));
  QCOMPARE(store.Count(), 2);
}

void TestProfileStore::storedLineComparesAsText() {
  ProfileStore store;
  QVERIFY(ProfileStore::FromFileBytes("[V][Caf\xe9]\x80 5\r\n", 10, store));
  const StoredLine line = store.Line(0);
  QCOMPARE(line.size(), 12);
  QVERIFY(line == QString::fromUtf16(u"[V][Caf\u00e9]\u20ac 5"));
  QVERIFY(line != QString::fromUtf16(u"[V][Caf\u00e9]\u0080 5")); // the byte, not its Latin-1
  QVERIFY(line != QString::fromUtf16(u"[V][Cafe]\u20ac 5"));
  QVERIFY(line.startsWith(QString::fromUtf16(u"[V][Caf\u00e9]")));
  QVERIFY(!line.startsWith(u"[V][Cafe"));
  QVERIFY(line.endsWith(QString::fromUtf16(u"\u20ac 5")));
  QCOMPARE(line.at(9), QChar(0x20AC));
  QVERIFY(IsGoalRecord(line, u"[V]", QString::fromUtf16(u"Caf\u00e9")));
  QVERIFY(!IsGoalRecord(line, u"[V]", u"Caf"));
  QCOMPARE(RecordPayload(line, u"[V]", QString::fromUtf16(u"Caf\u00e9")),
           QString::fromUtf16(u"\u20ac 5"));
  QVERIFY(IsRecordLine(line));
  QVERIFY(!IsRecordLine(store.Line(0).sliced(1)));
}

void TestProfileStore::editsMatchAListModel_data() {
  QTest::addColumn<bool>("orderedEdits");
  QTest::newRow("appends and deletions") << true;
  QTest::newRow("edits anywhere") << false;
}

// Random edits on the store and on a plain list side by side; the buffer is reclaimed many times
// on the way, from lines in order and out of order.
void TestProfileStore::editsMatchAListModel() {
  QFETCH(bool, orderedEdits);
  QByteArray file;
  QStringList model;
  for (int i = 0; i < 3000; ++i) {
    const QString line = QStringLiteral("[V][Goal %1]line %2 \u00e9").arg(i % 7).arg(i);
    model << line;
    QVERIFY(EncodeWindows1252(line, file));
    file += "\r\n";
  }
  ProfileStore store;
  QVERIFY(ProfileStore::FromFileBytes(file, 1'000'000, store));
  QRandomGenerator random(orderedEdits ? 7 : 11);
  QList<ProfileStore> copies;
  QList<QStringList> copyModels;
  for (int step = 0; step < 20000; ++step) {
    const QString line = QStringLiteral("[I][Goal %1][s]idea %2 \u20ac").arg(step % 5).arg(step);
    const int op = int(random.bounded(orderedEdits ? 2 : 5));
    const qsizetype at = model.isEmpty() ? 0 : qsizetype(random.bounded(int(model.size())));
    if (op == 0 || model.isEmpty()) {
      store.AppendLine(line);
      model.append(line);
    } else if (op == 1) {
      store.DeleteLine(at);
      model.removeAt(at);
    } else if (op == 2) {
      store.SetLine(at, line);
      model[at] = line;
    } else if (op == 3) {
      store.InsertLine(at, line);
      model.insert(at, line);
    } else {
      const QString goal = QStringLiteral("Goal %1").arg(step % 7);
      store.RemoveGoalRecords(u"[V]", goal);
      model.removeIf([&](const QString &l) { return IsGoalRecord(l, u"[V]", goal); });
    }
    if (step % 4999 == 0) {
      // A copy is a point to come back to: later edits and reclaims leave it as it was.
      copies.append(store);
      copyModels.append(model);
    }
    if (step % 997 == 0) {
      QCOMPARE(store.Lines(), model);
      // Stretches still as read go out whole; what was set goes out line by line.
      QCOMPARE(Written(store), Encoded(model));
      QVERIFY(store.SpareBytes() <= store.FileSize() / 8 + 4096 + line.size());
    }
  }
  QCOMPARE(store.Lines(), model);
  QCOMPARE(store.RecordLineCount(), model.size());
  for (qsizetype i = 0; i < copies.size(); ++i)
    QCOMPARE(copies[i].Lines(), copyModels[i]);
}

void TestProfileStore::unstorableLinesAreKeptAndNamed() {
  ProfileStore store(QStringList{"[G]fine", "[V][fine]ok"});
  const QString snow = QString::fromUtf16(u"[G]snow \u2603 man");
  store.InsertLine(1, snow);
  store.AppendLine("[U][fine]two\nlines");
  QCOMPARE(store.Count(), 4);
  QCOMPARE(store.LineAt(1), snow);
  QVERIFY(store.Line(1) == snow);
  QCOMPARE(store.NotStorable(),
           QString("line 2 holds the character U+2603, which a profile file cannot store"));
  QCOMPARE(store.FileSize(), qint64(7 + 2 + snow.size() + 2 + 11 + 2 + 18 + 2));
  store.DeleteLine(1);
  QCOMPARE(store.NotStorable(), QString("line 3 holds a line break, which a profile line cannot hold"));
  QCOMPARE(store.NotStorable(10), QString("line 12 holds a line break, which a profile line cannot hold"));
  store.SetLine(2, "[U][fine]one line");
  QVERIFY(store.NotStorable().isEmpty());
  QCOMPARE(store.Lines(), QStringList({"[G]fine", "[V][fine]ok", "[U][fine]one line"}));
  QCOMPARE(store.FileSize(), qint64(9 + 13 + 19));
}

namespace {

QByteArray FileBytesOf(const ProfileStore &store) {
  QByteArray bytes;
  store.ForEachFileBytes([&](QByteArrayView piece) { bytes += piece; });
  return bytes;
}

} // namespace

// The shown page's lines are the file's last, whatever is added meanwhile; record operations
// leave them alone, and leaving the page changes no byte.
void TestProfileStore::pageLinesFollowTheOthersInTheFile() {
  QByteArray read = "[G]Run\r\n[V][Run]old\r\n[D][Run]1/1/2027\r\n";
  ProfileStore store;
  QVERIFY(ProfileStore::FromFileBytes(read, 100, store));
  const QStringList vision = store.TakeGoalRecords(Tag::V, u"Run");
  const quint64 page = store.StartPage();
  QVERIFY(store.SetPageLines(page, {"[V][Run]" + vision.first(), QStringLiteral("[V][Run]new \xe9")}));
  store.AppendGoalRecord(Tag::D, u"Run", u"2/2/2027");
  store.RemoveGoalRecords(Tag::V, u"Run"); // the page's own lines are not the store's to touch
  const QByteArray expected =
      "[G]Run\r\n[D][Run]1/1/2027\r\n[D][Run]2/2/2027\r\n[V][Run]old\r\n[V][Run]new \xe9\r\n";
  QCOMPARE(FileBytesOf(store), expected);
  QCOMPARE(store.FileSize(), qint64(expected.size()));
  QCOMPARE(store.FileLineCount(), 5);
  QCOMPARE(store.Count(), 3);
  QCOMPARE(store.RecordLineCount(), 5);
  QCOMPARE(store.Lines().last(), QStringLiteral("[V][Run]new \xe9"));
  // A copy (a point of the way back) has them too, until it ends the page its own way.
  ProfileStore copy = store;
  QVERIFY(copy == store);
  copy.EndPage(copy.OpenPage());
  QCOMPARE(FileBytesOf(copy), expected);
  QCOMPARE(copy.Count(), 5);
  // A line the file cannot hold is named by its number in the file.
  QVERIFY(store.SetPageLines(page, {"[V][Run]a", QString::fromUtf16(u"[V][Run]\u2603")}));
  QCOMPARE(store.NotStorable(),
           QString("line 5 holds the character U+2603, which a profile file cannot store"));
  QVERIFY(store.SetPageLines(page, {"[V][Run]a", "[V][Run]b\nc"}));
  QCOMPARE(store.NotStorable(), QString("line 5 holds a line break, which a profile line cannot hold"));
  QVERIFY(store.SetPageLines(page, {"[V][Run]a"}));
  QVERIFY(store.NotStorable().isEmpty());
  store.EndPage(page);
  QVERIFY(store.PageLines().isEmpty());
  QCOMPARE(store.Lines(), QStringList({"[G]Run", "[D][Run]1/1/2027", "[D][Run]2/2/2027", "[V][Run]a"}));
}

// A page that no longer holds the lines (another shown, the store replaced or emptied) cannot
// set them; a page shown again while it holds them keeps them.
void TestProfileStore::onlyTheOpenPageSetsItsLines() {
  ProfileStore store(QStringList{"[G]Run"});
  const quint64 goals = store.StartPage();
  QVERIFY(store.SetPageLines(goals, {"[S][Run]smartl"}));
  QCOMPARE(store.StartPage(goals), goals);
  QCOMPARE(store.PageLines(), QStringList{"[S][Run]smartl"});
  const quint64 revision = store.Revision();
  QVERIFY(store.SetPageLines(goals, {"[S][Run]smartl"})); // the same lines: no change to save
  QCOMPARE(store.Revision(), revision);

  const quint64 visions = store.StartPage(); // the goals join the others first
  QVERIFY(visions != goals);
  QVERIFY(!store.SetPageLines(goals, {"[S][Run]xxxxxx"}));
  QVERIFY(!store.SetPageLines(0, {"[S][Run]xxxxxx"}));
  store.EndPage(goals); // not the open page: nothing happens
  QVERIFY(store.SetPageLines(visions, {"[V][Run]v"}));
  QCOMPARE(store.Lines(), QStringList({"[G]Run", "[S][Run]smartl", "[V][Run]v"}));

  store.Adopt(ProfileStore(QStringList{"[G]Walk"}));
  QCOMPARE(store.OpenPage(), quint64(0));
  QVERIFY(!store.SetPageLines(visions, {"[V][Run]late"}));
  QCOMPARE(store.Lines(), QStringList{"[G]Walk"});
  const quint64 again = store.StartPage();
  store.Clear();
  QVERIFY(!store.SetPageLines(again, {"[G]late"}));
  QVERIFY(store.Lines().isEmpty());
}

void TestProfileStore::insertLinesAtPlaces() {
  ProfileStore store(QStringList{"a", "b", "c"});
  store.InsertLinesAt({0, 0, 2, 3}, {"x", "y", "z", "w"});
  QCOMPARE(store.Lines(), QStringList({"x", "y", "a", "b", "z", "c", "w"}));
}

void TestProfileStore::hashInPiecesEqualsWhole() {
  QByteArray bytes;
  for (int i = 0; i < 300; ++i)
    bytes += char(i * 7 + 3);
  const size_t whole = HashOfContent(bytes);
  for (const int piece : {1, 3, 8, 31, 32, 33, 64, 299}) {
    ContentHash hash;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
      hash.Add(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(piece, bytes.size() - at)));
    QCOMPARE(hash.Finish(), whole);
    QCOMPARE(hash.Size(), bytes.size());
  }
  QVERIFY(HashOfContent(bytes.left(299)) != whole);
}

QTEST_GUILESS_MAIN(TestProfileStore)
#include "test_profile_store.moc"
