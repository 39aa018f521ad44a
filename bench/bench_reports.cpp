// Report building and goal archiving beside a raw scan of the same store: 20 goals with 50 and
// 500 tasks each (1,000 and 10,000 "[C]" lines), each task with its idea, plus vision lines. The
// raw scan does the least a report must: one pass that tests each line's tag and copies the text
// after the session key.
#include <benchmark/benchmark.h>

#include <map>

#include "print/reports.h"
#include "profile/goal_changes.h"
#include "profile/profile_store.h"

using namespace aimwright;

namespace {

const QString kWeb = QStringLiteral("https://aimwright.example/");
constexpr int kGoalCount = 20;

QStringList Goals() {
  QStringList goals;
  for (int g = 1; g <= kGoalCount; ++g)
    goals << QStringLiteral("Goal number %1 of the year").arg(g);
  return goals;
}

// Tasks are sent goal after goal in turns, so every goal's lines are spread over the store.
QStringList StoreLines(int tasksPerGoal) {
  const QStringList goals = Goals();
  QStringList lines;
  lines.reserve(3 * kGoalCount * tasksPerGoal);
  for (int t = 0; t < tasksPerGoal; ++t) {
    for (const QString &goal : goals) {
      const QString key = "[" + goal + "]";
      const QString text = QStringLiteral("Task number %1 with [some] words").arg(t);
      lines << "[I]" + key + "[Week one]" + text << "[C]" + key + "[Week one]" + text
            << "[V]" + key + "a line of the vision";
    }
  }
  return lines;
}

const QStringList &LinesFor(int tasksPerGoal) {
  static std::map<int, QStringList> cache;
  auto found = cache.find(tasksPerGoal);
  if (found == cache.end())
    found = cache.emplace(tasksPerGoal, StoreLines(tasksPerGoal)).first;
  return found->second;
}

void SetTasks(benchmark::State &state) {
  state.counters["tasks"] = double(state.range(0) * kGoalCount);
  state.counters["lines"] = double(LinesFor(int(state.range(0))).size());
}

void BM_RawScan(benchmark::State &state) {
  const QStringList &lines = LinesFor(int(state.range(0)));
  for (auto _ : state) {
    QStringList texts;
    for (const QString &line : lines) {
      if (!line.startsWith(u"[C]"))
        continue;
      const qsizetype end = line.indexOf(u']', line.indexOf(u']', 4) + 1);
      texts << line.mid(end + 1);
    }
    benchmark::DoNotOptimize(texts.size());
  }
  SetTasks(state);
}

void BM_AllGoalsReport(benchmark::State &state) {
  const QStringList &lines = LinesFor(int(state.range(0)));
  const QStringList goals = Goals();
  for (auto _ : state)
    benchmark::DoNotOptimize(AllGoalsReport(kWeb, goals, lines).size());
  SetTasks(state);
}

void BM_SelectedGoalReport(benchmark::State &state) {
  const QStringList &lines = LinesFor(int(state.range(0)));
  const QString goal = Goals().at(7);
  for (auto _ : state)
    benchmark::DoNotOptimize(SelectedGoalReport(kWeb, goal, lines).size());
  SetTasks(state);
}

// Archiving changes the store, so every round starts from a shared copy of the lines; the round
// includes the list's detach at the first change.
void BM_ArchiveGoalRecords(benchmark::State &state) {
  const QStringList &lines = LinesFor(int(state.range(0)));
  const QString goal = Goals().at(7);
  for (auto _ : state) {
    ProfileStore store(lines);
    benchmark::DoNotOptimize(ArchiveGoalRecords(store, goal));
  }
  SetTasks(state);
}

} // namespace

BENCHMARK(BM_RawScan)->Arg(50)->Arg(500);
BENCHMARK(BM_AllGoalsReport)->Arg(50)->Arg(500);
BENCHMARK(BM_SelectedGoalReport)->Arg(50)->Arg(500);
BENCHMARK(BM_ArchiveGoalRecords)->Arg(50)->Arg(500);

BENCHMARK_MAIN();
