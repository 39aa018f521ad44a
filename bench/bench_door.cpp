// What the door's steps cost on a profile of 1,000 / 10,000 / 100,000 / 1,000,000 lines, beside
// the raw floors, each step and its floor taken turn about in every iteration (`x_floor`):
//   choosing a user (lock, read, split, hash)        beside a raw read of the file and a look
//                                                     for each line end;
//   a save after a change (compared, checked, backup
//     decided, written durably)                       beside the same bytes written, synced,
//                                                     renamed;
//   a page change (the page's lines back to the store
//     and saved, the next page's lines taken)         beside the same floor;
//   the close after a change (saved, lock given up)   beside the same floor;
//   the autosave's look for a change (four a second while idle);
//   the memory a loaded profile takes at its peak (loaded, changed, saved), beside the file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "profile/file_reading.h"
#include "bench/durable_write.h"
#include "bench/peak_memory.h"
#include "session/autosave.h"
#include "session/profile_session.h"

using namespace aimwright;

namespace {

struct Fixture {
  QTemporaryDir dir;
  QString dataDir = dir.path() + "/";
  QStringList lines;
  QByteArray bytes;
  QStringList page = QStringList(20, QStringLiteral("[V][Run a marathon 0]A line of the vision"));
  QDateTime now = QDateTime(QDate(2026, 12, 12), QTime(10, 0));
  std::unique_ptr<ProfileSession> session;
  quint64 ticket = 0; // the shown page's hold on its lines in the store
  // The shown page's lines change, as a page sets them at each change.
  void SetPage(const QStringList &shown) {
    ticket = session->Store().StartPage(ticket);
    session->Store().SetPageLines(ticket, shown);
  }
};

Fixture &FixtureFor(int count) {
  static std::map<int, std::unique_ptr<Fixture>> fixtures;
  std::unique_ptr<Fixture> &f = fixtures[count];
  if (!f) {
    f = std::make_unique<Fixture>();
    // The shown page holds 20 of the lines.
    for (int i = 0; i < count - f->page.size(); ++i)
      f->lines << QStringLiteral("[I][Run a marathon %1][Week one]Idea number %2 with words")
                      .arg(i / 40)
                      .arg(i);
    for (const QString &line : f->lines)
      f->bytes += line.toLatin1() + "\r\n";
    for (const char *name : {"Bench.gol", "Other.gol", "Warm.gol", "Warm2.gol"}) {
      QFile file(f->dataDir + name);
      file.open(QIODevice::WriteOnly);
      file.write(f->bytes);
    }
    // Loaded a moment after they were written, as any profile written before today's start:
    // their stamps vouch for them at a save.
    QThread::msleep(50);
    Fixture *raw = f.get();
    f->session = std::make_unique<ProfileSession>(f->dataDir, [raw] { return raw->now; });
    // After every load the shown page holds its 20 lines, as the window's does.
    f->session->storeReplaced = [raw] { raw->SetPage(raw->page); };
    f->session->Open("Bench");
  }
  return *f;
}

void SetLines(benchmark::State &state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// A step and its floor taken turn about in every iteration, so that both meet the machine (its
// disk's queue, its caches, a neighbour's load) in the same state: on a virtual machine whose
// figures swing by 1.5x from run to run, the ratio of the two medians holds where figures taken
// minutes apart do not. They take turns at going first. The step's own time is what the benchmark reports; `floor_ms` and
// `x_floor` are the floor's median and the ratio. `step` returns false when it failed.
template <typename Floor, typename Step, typename Untimed>
void Paired(benchmark::State &state, Floor floor, Step step, Untimed after) {
  using Clock = std::chrono::steady_clock;
  const auto timed = [](auto &&run) {
    const Clock::time_point start = Clock::now();
    const bool ok = run();
    return ok ? std::chrono::duration<double>(Clock::now() - start).count() : -1.0;
  };
  const auto runFloor = [&floor] {
    floor();
    return true;
  };
  std::vector<double> floors;
  std::vector<double> steps;
  bool floorFirst = false;
  for (auto _ : state) {
    // Which goes first changes every time: neither always finds what the other left.
    floorFirst = !floorFirst;
    const double floorBefore = floorFirst ? timed(runFloor) : 0;
    const double stepSeconds = timed(step);
    if (stepSeconds < 0)
      return state.SkipWithError("the step failed");
    floors.push_back(floorFirst ? floorBefore : timed(runFloor));
    steps.push_back(stepSeconds);
    state.SetIterationTime(stepSeconds);
    if (!after())
      return state.SkipWithError("the step could not be set up again");
  }
  const double floorMedian = Median(floors);
  state.counters["floor_ms"] = floorMedian * 1e3;
  state.counters["x_floor"] = floorMedian > 0 ? Median(steps) / floorMedian : 0;
  SetLines(state);
}

// The floor of a save: the same bytes written to a new file, synced, renamed over the old one.
void RawDurableWrite(const Fixture &f) {
  RawDurableWrite(f.dataDir + "Raw.gol", f.bytes);
}

// The strict floor of choosing a user: the file read whole and each line end found.
void RawReadAndSplit(const Fixture &f) {
  QFile file(f.dataDir + "Other.gol");
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  qsizetype lines = 0;
  for (const char *p = bytes.constData(), *end = p + bytes.size();
       (p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)))) != nullptr; ++p)
    ++lines;
  benchmark::DoNotOptimize(lines);
}

void BM_RawDurableWrite(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  for (auto _ : state)
    RawDurableWrite(f);
  SetLines(state);
}

// The floor of choosing a user as earlier rounds measured it: the file read whole and split
// into lines of text.
void BM_RawReadAndSplitToText(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  for (auto _ : state) {
    QFile file(f.dataDir + "Other.gol");
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(SplitProfileBytes(file.readAll()).size());
  }
  SetLines(state);
}

void BM_RawReadAndSplit(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  for (auto _ : state)
    RawReadAndSplit(f);
  SetLines(state);
}

// Choosing a user, back and forth between two: each choice saves nothing (nothing changed) and
// reads the other.
void BM_ChooseUser(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  bool other = false;
  Paired(
      state, [&f] { RawReadAndSplit(f); },
      [&f, &other] {
        other = !other;
        return f.session->Open(other ? "Other" : "Bench").Ok();
      },
      [] { return true; });
  f.session->Open("Bench");
}

// One look with nothing changed: what the idle program pays four times a second.
void BM_AutosaveLook(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  Autosave autosave(*f.session);
  autosave.clockMs = [] { return qint64(0); };
  for (auto _ : state)
    autosave.Look();
  SetLines(state);
}

// One save after a line of the shown page changed.
void BM_AutosaveSave(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  static int n = 0; // a text no earlier run saved
  Paired(
      state, [&f] { RawDurableWrite(f); },
      [&f] {
        QStringList page = f.page;
        page.last() = QStringLiteral("[V][Run a marathon 0]Changed %1").arg(++n);
        f.SetPage(page);
        return f.session->Save(SaveReason::Autosave).status == SaveOutcome::Status::Saved;
      },
      [] { return true; });
}

// A page change on a text page after typing: its lines join the others, the profile is saved,
// and the next page takes its own lines out of the store (one look at every line).
void BM_PageChange(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  ProfileStore &store = f.session->Store();
  static int n = 0; // a text no earlier run saved
  Paired(
      state, [&f] { RawDurableWrite(f); },
      [&] {
        QStringList page = f.page;
        page.last() = QStringLiteral("[V][Run a marathon 0]Changed %1").arg(++n);
        f.SetPage(page);
        store.EndPage(std::exchange(f.ticket, 0));
        if (f.session->Save(SaveReason::Command).status != SaveOutcome::Status::Saved)
          return false;
        QStringList taken;
        for (const QString &payload : store.TakeGoalRecords(Tag::V, u"Run a marathon 0"))
          taken << Tag::V + GoalKey(u"Run a marathon 0") + payload;
        f.SetPage(taken);
        return true;
      },
      [] { return true; });
}

// A page change that moves lines and types nothing: the Mastermind page of another goal each
// time takes that goal's ideas out of the middle of the profile and, hidden, puts them at the
// end; the profile is saved in that order and the undo history follows the move.
void BM_PageChangeMovesAGoal(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  ProfileStore &store = f.session->Store();
  const int goals = int(state.range(0)) / 40;
  static int n = 0; // a goal whose ideas still lie where the file had them, as far as it goes
  Paired(
      state, [&f] { RawDurableWrite(f); },
      [&] {
        const QString goal = QStringLiteral("Run a marathon %1").arg(++n % goals);
        for (const QString &payload : store.TakeGoalRecords(Tag::I, goal))
          store.AppendGoalRecord(Tag::I, goal, payload);
        const SaveOutcome::Status st = f.session->Save(SaveReason::Command).status;
        return st == SaveOutcome::Status::Saved;
      },
      [] { return true; });
}

// The close after a change: saved, the lock given up. Opening again is not counted.
void BM_CloseAfterChange(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  static int n = 0; // a text no earlier run saved
  Paired(
      state, [&f] { RawDurableWrite(f); },
      [&f] {
        QStringList page = f.page;
        page.last() = QStringLiteral("[V][Run a marathon 0]Closed %1").arg(++n);
        f.SetPage(page);
        if (f.session->Save(SaveReason::Command).status != SaveOutcome::Status::Saved)
          return false;
        f.session->Close();
        return true;
      },
      // The shown page takes its lines again, as the window's pages do after a load.
      [&f] {
        f.session->storeReplaced = [&f] {
          f.session->Store().RemoveGoalRecords(Tag::V, u"Run a marathon 0");
          f.SetPage(f.page);
        };
        const bool opened = f.session->Open("Bench").Ok();
        f.session->storeReplaced = [&f] { f.SetPage(f.page); };
        return opened;
      });
}

// The most memory a loaded profile takes (loaded, a page's line changed, saved), in a freshly
// started process of this program: `bench_door --peak-child DIR` prints it in KiB. A fresh
// process, so that what this run's other benchmarks left in the heap is neither counted nor
// reused. Two profiles of the same size are loaded, changed, saved and closed first, so the
// code the process runs for the first time is not counted as the profile's (a large file runs
// paths a small one does not). What they freed goes back to the system and large blocks get
// mappings of their own: the load touches fresh pages, which the peak counts.
int PeakChild(const QString &dataDir) {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  const QDateTime now(QDate(2026, 12, 12), QTime(10, 0));
  ProfileSession session(dataDir, [now] { return now; });
  const QStringList shown(20, QStringLiteral("[V][Run a marathon 0]A line of the vision"));
  quint64 ticket = 0;
  const auto setPage = [&](const QStringList &lines) {
    ticket = session.Store().StartPage(ticket);
    session.Store().SetPageLines(ticket, lines);
  };
  QStringList changed = shown;
  session.storeReplaced = [&] { setPage(shown); };
  for (const char *warm : {"Warm", "Warm2"}) {
    session.Open(warm);
    changed.last() = QStringLiteral("[V][Run a marathon 0]Warmed");
    setPage(changed);
    session.Save(SaveReason::Command);
  }
  session.Close();
  const qint64 before = ResetPeakAndReadKiB();
  session.Open("Other");
  changed.last() = QStringLiteral("[V][Run a marathon 0]Changed");
  setPage(changed);
  session.Save(SaveReason::Command);
  return PrintPeakGrowth(before);
}

void BM_PeakMemoryWhileLoaded(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  ReportChildPeak(state, f.dataDir, f.bytes.size());
}

#define LINES                                                                                \
  ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_RawReadAndSplit) LINES;
BENCHMARK(BM_RawReadAndSplitToText) LINES;
BENCHMARK(BM_ChooseUser) LINES->UseManualTime();
BENCHMARK(BM_RawDurableWrite) LINES;
BENCHMARK(BM_AutosaveLook) LINES;
BENCHMARK(BM_AutosaveSave) LINES->UseManualTime();
BENCHMARK(BM_PageChange) LINES->UseManualTime();
BENCHMARK(BM_PageChangeMovesAGoal) LINES->UseManualTime();
BENCHMARK(BM_CloseAfterChange) LINES->UseManualTime();
BENCHMARK(BM_PeakMemoryWhileLoaded)
    ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], "--peak-child") == 0)
    return PeakChild(QString::fromLocal8Bit(argv[2]));
  QCoreApplication app(argc, argv); // for the path of this program, to start the child
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
