// The way back through a user's changes, without a window: each command on the lines, undone,
// gives the file byte for byte as before it, and redone, as after it.

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "pages/critical6/task_records.h"
#include "profile/goal_changes.h"
#include "profile/mastermind_records.h"
#include "session/profile_session.h"
#include "tests/support/file_helpers.h"
#include "tests/support/shown_page.h"

using namespace aimwright;
using aimwright::testing::ReadBytes;
using aimwright::testing::WriteBytes;

using aimwright::testing::ShownPage;

namespace {

// Two goals with every kind of record; a vision line holds a code-page character.
const QByteArray kProfile = "[S][Run]SM-A-\r\n"
                            "[G]Run\r\n"
                            "[S][Swim]-----\r\n"
                            "[G]Swim\r\n"
                            "[D][Run]12/31/2027\r\n"
                            "[V][Run]Cross the line \x80 5\r\n"
                            "[R][Run]A new watch\r\n"
                            "[M][Run]Week one\r\n"
                            "[I][Run][Week one]Buy shoes\r\n"
                            "[I][Run][Week one]Find a club\r\n"
                            "[K][Run][Week one][Find a club]\r\n"
                            "[C][Run][Week one]Buy shoes\r\n"
                            "[V][Swim]Across the lake\r\n"
                            "[U][Run]It felt great\r\n";

struct Fixture {
  QTemporaryDir root;
  QString dataDir = root.path() + "/";
  ProfileSession session{dataDir, [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 0)); }};
  ShownPage pending{session}; // what the shown page holds

  QString Path() const { return dataDir + "Anna.gol"; }
  QByteArray File() const { return ReadBytes(Path()); }
  bool Save() {
    const SaveOutcome::Status status = session.Save(SaveReason::Command).status;
    return status == SaveOutcome::Status::Saved || status == SaveOutcome::Status::Unchanged;
  }
  bool Undo() { return session.Undo({}).moved; }
  bool Redo() { return session.Redo({}).moved; }
};

using Command = std::function<void(ProfileStore &, ShownPage &)>;

} // namespace

Q_DECLARE_METATYPE(Command)

class TestHistory : public QObject {
  Q_OBJECT

private slots:
  void eachCommandUndoneAndRedoneByteForByte_data();
  void eachCommandUndoneAndRedoneByteForByte();
  void aNewCommandDropsTheStepsUndone();
  void typingMadeAStepWhenThePageIsLeftIsUndoneFirst();
  void linesAPageMovedAndSavedAreUndoneToThatFile();
  void movesFollowedOnBothSidesOfManySteps();
  void aHundredStepsAndNoMore();
  void aUserChangeStartsAgain();
  void stepsCostWhatTheyChanged();
  void wholesaleStepsAreBoundedInBytes();
};

void TestHistory::eachCommandUndoneAndRedoneByteForByte_data() {
  QTest::addColumn<Command>("command");
  QTest::newRow("delete a goal") << Command([](ProfileStore &store, ShownPage &) {
    DeleteGoalRecords(store, u"Run");
    store.RemoveLinesIf([](const StoredLine &line) { return line == u"[G]Run"; });
  });
  QTest::newRow("rename a goal") << Command([](ProfileStore &store, ShownPage &) {
    RenameGoalRecords(store, u"Run", u"Run a marathon");
    for (qsizetype i = 0; i < store.Count(); ++i) {
      if (store.Line(i) == u"[G]Run")
        store.SetLine(i, "[G]Run a marathon");
    }
  });
  QTest::newRow("achieve a goal") << Command([](ProfileStore &store, ShownPage &) {
    ArchiveGoalRecords(store, u"Run");
    store.AppendLine(CompletionLine(u"Run", u"12/13/2026"));
  });
  QTest::newRow("insert a goal at the top") << Command([](ProfileStore &store, ShownPage &) {
    store.InsertLine(0, "[G]Climb");
    store.InsertLine(0, "[S][Climb]-----");
  });
  QTest::newRow("set a target date") << Command([](ProfileStore &store, ShownPage &) {
    store.RemoveGoalRecords(Tag::D, u"Run");
    store.AppendGoalRecord(Tag::D, u"Run", u"6/1/2027");
  });
  QTest::newRow("rename a task and its idea") << Command([](ProfileStore &store, ShownPage &) {
    RenameTask(store, u"Run", u"Buy shoes", QStringLiteral("Buy \u20ac shoes"));
  });
  QTest::newRow("complete a task") << Command(
      [](ProfileStore &store, ShownPage &) { CompleteTask(store, u"Run", u"Buy shoes"); });
  QTest::newRow("a page shown, its text changed and left")
      << Command([](ProfileStore &store, ShownPage &pending) {
           QStringList vision = store.TakeGoalRecords(Tag::V, u"Run");
           vision << "and a second line";
           for (const QString &line : vision)
             pending << Tag::V + GoalKey(u"Run") + line;
         });
  QTest::newRow("the goal list held by its page, a goal moved")
      << Command([](ProfileStore &store, ShownPage &pending) {
           store.RemoveTaggedLines(Tag::G);
           store.RemoveTaggedLines(Tag::S);
           pending = {"[S][Swim]-----", "[G]Swim", "[S][Run]SM-A-", "[G]Run"};
         });
}

void TestHistory::eachCommandUndoneAndRedoneByteForByte() {
  QFETCH(Command, command);
  Fixture f;
  QVERIFY(WriteBytes(f.Path(), kProfile));
  QVERIFY(f.session.Open("Anna").Ok());
  const QByteArray before = f.File();
  command(f.session.Store(), f.pending);
  QVERIFY(f.session.Checkpoint({StepAction::Change, "it", {}}));
  QVERIFY(f.Save());
  const QByteArray after = f.File();
  QVERIFY(after != before);

  QVERIFY(f.Undo());
  QCOMPARE(f.File(), before);
  QVERIFY(!f.session.History().CanUndo());
  QVERIFY(f.Redo());
  QCOMPARE(f.File(), after);
  QVERIFY(!f.session.History().CanRedo());
  // And back again, after the page took its lines once more.
  QVERIFY(f.Undo());
  QCOMPARE(f.File(), before);
}

void TestHistory::aNewCommandDropsTheStepsUndone() {
  Fixture f;
  QVERIFY(WriteBytes(f.Path(), kProfile));
  QVERIFY(f.session.Open("Anna").Ok());
  f.session.Store().AppendLine("[V][Swim]one");
  QVERIFY(f.session.Checkpoint({StepAction::EditVision, "Swim", {}}));
  f.session.Store().AppendLine("[V][Swim]two");
  QVERIFY(f.session.Checkpoint({StepAction::EditVision, "Swim", {}}));
  QVERIFY(f.Undo());
  QVERIFY(f.session.History().CanRedo());
  f.session.Store().AppendLine("[V][Swim]three");
  QVERIFY(f.session.Checkpoint({StepAction::DeleteGoal, "Swim", {}}));
  QVERIFY(!f.session.History().CanRedo());
  QCOMPARE(f.session.History().NextUndo().action, StepAction::DeleteGoal);
  QVERIFY(f.Undo());
  QVERIFY(f.Undo());
  QCOMPARE(f.File(), kProfile);
  QVERIFY(!f.Undo());
}

void TestHistory::typingMadeAStepWhenThePageIsLeftIsUndoneFirst() {
  Fixture f;
  QVERIFY(WriteBytes(f.Path(), kProfile));
  QVERIFY(f.session.Open("Anna").Ok());
  f.session.Store().DeleteLine(0);
  QVERIFY(f.session.Checkpoint({StepAction::MarkGoal, "Run", {}}));
  QVERIFY(f.Save());
  const QByteArray afterMark = f.File();
  f.pending = {"[U][Run]typed, then saved by the autosave"};
  QCOMPARE(f.session.Save(SaveReason::Autosave).status, SaveOutcome::Status::Saved);
  QVERIFY(f.session.Checkpoint({StepAction::EditStory, "Run", {}})); // the page left
  QVERIFY(f.Undo());                                                 // the typing
  QCOMPARE(f.File(), afterMark);
  QVERIFY(f.Undo()); // the mark
  QCOMPARE(f.File(), kProfile);
  QVERIFY(f.Redo());
  QCOMPARE(f.File(), afterMark);
}

// A page shown takes lines out of the store and its save writes them at the end; no step is
// made of that. The next step undone gives that file byte for byte (not the order of the point
// before it), and so does a step redone after the pages moved lines again.
void TestHistory::linesAPageMovedAndSavedAreUndoneToThatFile() {
  Fixture f;
  QVERIFY(WriteBytes(f.Path(), kProfile));
  QVERIFY(f.session.Open("Anna").Ok());
  ProfileStore &store = f.session.Store();
  store.RemoveGoalRecords(Tag::D, u"Run");
  store.AppendGoalRecord(Tag::D, u"Run", u"6/1/2027");
  QVERIFY(f.session.Checkpoint({StepAction::SetTargetDate, "Run", {}}));
  QVERIFY(f.Save());

  // The Mastermind page shows the session: its ideas go to the end.
  QList<IdeaItem> ideas = LoadSessionIdeas(store, u"Run", u"Week one");
  f.pending = SessionIdeaLines(u"Run", u"Week one", ideas);
  QVERIFY(f.Save());
  const QByteArray shown = f.File();
  // An idea completed there.
  ideas[0] = {IdeaText(ideas[0].text), true};
  store.RemoveLinesIf(
      [](const StoredLine &line) { return line == u"[C][Run][Week one]Buy shoes"; });
  f.pending = SessionIdeaLines(u"Run", u"Week one", ideas);
  QVERIFY(f.session.Checkpoint({StepAction::CompleteIdea, "Buy shoes", {}}));
  QVERIFY(f.Save());
  const QByteArray completed = f.File();

  QVERIFY(f.Undo());
  QCOMPARE(f.File(), shown);
  QVERIFY(f.Undo());
  QCOMPARE(f.File(), kProfile);
  QVERIFY(f.Redo());
  QCOMPARE(f.File(), shown);

  // The Visions page shows the goal's vision, and its save writes it at the end.
  for (const QString &line : store.TakeGoalRecords(Tag::V, u"Run"))
    f.pending << Tag::V + GoalKey(u"Run") + line;
  QVERIFY(f.Save());
  const QByteArray visionShown = f.File();
  QVERIFY(visionShown != shown);
  QVERIFY(f.Redo());
  QCOMPARE(f.File(), completed);
  QVERIFY(f.Undo());
  QCOMPARE(f.File(), visionShown);
  QVERIFY(f.Undo());
  QCOMPARE(f.File(), kProfile);
}

// Many steps, each followed by lines moved to the end (repeated lines among them, as records
// often are), and moves made between undos too: every undo and redo gives the very content
// last followed on its side.
void TestHistory::movesFollowedOnBothSidesOfManySteps() {
  QRandomGenerator random(31);
  const auto someLine = [&random] {
    return QStringLiteral("[I][Run][Week one]idea %1").arg(random.bounded(6));
  };
  const auto edit = [&](const ProfileStore &before) {
    ProfileStore content = before;
    for (int n = random.bounded(3); n >= 0 || content.Lines() == before.Lines(); --n) {
      const qsizetype at = random.bounded(int(content.Count()) + 1);
      switch (random.bounded(3)) {
      case 0:
        content.InsertLine(at, someLine());
        break;
      case 1:
        if (at < content.Count())
          content.DeleteLine(at);
        break;
      default:
        if (at < content.Count())
          content.SetLine(at, someLine());
      }
    }
    return content;
  };
  // Some lines leave and come back at the end, as a page shown and saved moves them.
  const auto move = [&](ProfileStore content) {
    QStringList taken;
    for (int n = 1 + random.bounded(3); n > 0 && content.Count() > 1; --n) {
      const qsizetype at = random.bounded(int(content.Count()) - 1);
      taken << content.LineAt(at);
      content.DeleteLine(at);
    }
    for (const QString &line : taken)
      content.AppendLine(line);
    return content;
  };
  QStringList start;
  for (int i = 0; i < 12; ++i)
    start << someLine();
  ProfileHistory history;
  history.Reset(ProfileStore(start));
  QList<ProfileStore> followed{ProfileStore(start)};
  for (int step = 0; step < 30; ++step) {
    QVERIFY(history.Record(edit(followed.last()), {StepAction::EditIdea, "idea", {}}));
    ProfileStore moved = move(history.Point());
    if (moved.Lines() != history.Point().Lines())
      QVERIFY(history.Follow(moved));
    followed << history.Point();
  }
  for (int back = int(followed.size()) - 2; back >= 0; --back) {
    const std::optional<ProfileStore> content = history.Undo();
    QVERIFY(content);
    QCOMPARE(content->Lines(), followed[back].Lines());
    // Moved on this side too, now and then: the steps on both sides follow.
    if (back % 3 == 0) {
      ProfileStore moved = move(history.Point());
      if (moved.Lines() != history.Point().Lines())
        QVERIFY(history.Follow(moved));
      followed[back] = history.Point();
    }
  }
  QVERIFY(!history.CanUndo());
  for (qsizetype forth = 1; forth < followed.size(); ++forth) {
    const std::optional<ProfileStore> content = history.Redo();
    QVERIFY(content);
    QCOMPARE(content->Lines(), followed[forth].Lines());
  }
  ProfileStore other = history.Point();
  other.SetLine(0, "[V][Run]another line");
  QVERIFY(!history.Follow(other)); // other lines are no move
  QCOMPARE(history.Point().Lines(), followed.last().Lines());
}

void TestHistory::aHundredStepsAndNoMore() {
  Fixture f;
  QVERIFY(WriteBytes(f.Path(), kProfile));
  QVERIFY(f.session.Open("Anna").Ok());
  QList<QByteArray> files{f.File()};
  for (int i = 0; i < 101; ++i) {
    f.session.Store().AppendLine(QStringLiteral("[V][Swim]line %1").arg(i));
    QVERIFY(f.session.Checkpoint({StepAction::EditVision, "Swim", {}}));
    QVERIFY(f.Save());
    files << f.File();
  }
  for (int i = 100; i >= 1; --i) {
    QVERIFY(f.Undo());
    QCOMPARE(f.File(), files[i]);
  }
  QVERIFY(!f.Undo()); // the first step went to keep a hundred
  QCOMPARE(f.File(), files[1]);
}

void TestHistory::aUserChangeStartsAgain() {
  Fixture f;
  QVERIFY(WriteBytes(f.Path(), kProfile));
  QVERIFY(WriteBytes(f.dataDir + "Ben.gol", "[G]Ski\r\n"));
  QVERIFY(f.session.Open("Anna").Ok());
  f.session.Store().AppendLine("[V][Swim]x");
  QVERIFY(f.session.Checkpoint({StepAction::EditVision, "Swim", {}}));
  QVERIFY(f.session.Open("Ben").Ok());
  QVERIFY(!f.session.History().CanUndo());
  QVERIFY(!f.Undo());
  QCOMPARE(ReadBytes(f.dataDir + "Ben.gol"), QByteArray("[G]Ski\r\n"));
}

// A one-line change to a large profile keeps about one line, and the point shares the store's
// bytes.
void TestHistory::stepsCostWhatTheyChanged() {
  Fixture f;
  QByteArray big;
  for (int i = 0; i < 100000; ++i)
    big += "[I][Run][Week one]Idea number " + QByteArray::number(i) + " with some words\r\n";
  QVERIFY(WriteBytes(f.Path(), big));
  QVERIFY(f.session.Open("Anna").Ok());
  for (int i = 0; i < 100; ++i) {
    f.session.Store().SetLine(i * 997, QStringLiteral("[I][Run][Week one]changed %1").arg(i));
    QVERIFY(f.session.Checkpoint({StepAction::EditIdea, "changed", {}}));
  }
  QVERIFY2(f.session.History().StepBytes() < 100 * 400,
           qPrintable(QString::number(f.session.History().StepBytes())));
  for (int i = 0; i < 100; ++i)
    QVERIFY(f.Undo());
  QCOMPARE(f.File(), big);
}

// Steps that each change every line of a large profile: the oldest go once the steps pass their
// budget, the newest is always kept, and what is kept still undoes byte for byte.
void TestHistory::wholesaleStepsAreBoundedInBytes() {
  ProfileHistory history;
  const QString filler(1000, u'x');
  QStringList lines;
  for (int i = 0; i < 10000; ++i)
    lines << QStringLiteral("[V][Run]%1 ").arg(i) + filler;
  ProfileStore content(lines);
  history.Reset(content);
  QList<ProfileStore> states{content};
  for (int step = 0; step < 4; ++step) {
    for (qsizetype i = 0; i < content.Count(); ++i)
      content.SetLine(i, QStringLiteral("[V][Run]%1 step %2 ").arg(i).arg(step) + filler);
    QVERIFY(history.Record(content, {StepAction::EditVision, "Run", {}}));
    states << content;
  }
  QVERIFY(history.StepBytes() <= ProfileHistory::kMaxStepBytes);
  int undone = 0;
  while (std::optional<ProfileStore> back = history.Undo()) {
    ++undone;
    QVERIFY(*back == states[states.size() - 1 - undone]);
  }
  QVERIFY(undone >= 1 && undone < 4);
}

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
