// Loading and storing a Mastermind session beside a raw scan of the same store, for 1,000 and
// 10,000 ideas. The store also holds as many lines of other goals and sessions, a tick for
// every tenth idea and a Critical 6 line for every seventh.
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "profile/mastermind_records.h"

using namespace aimwright;

namespace {

const QString kGoal = QStringLiteral("Run a marathon in under four hours");
const QString kSession = QStringLiteral("Week one");

QString Idea(int i) {
  return QStringLiteral("Idea number %1 with some words").arg(i);
}

ProfileStore SessionStore(int ideas) {
  const QString key = GoalKey(kGoal) + SessionKey(kSession);
  const QString otherKey = GoalKey(QStringLiteral("Learn French")) + SessionKey(kSession);
  QStringList lines;
  for (int i = 0; i < ideas; ++i) {
    lines << "[I]" + otherKey + Idea(i);
    if (i % 10 == 3)
      lines << "[K]" + key + "[" + Idea(i) + "]";
    lines << "[I]" + key + Idea(i);
    if (i % 7 == 5)
      lines << "[C]" + key + Idea(i);
  }
  return ProfileStore(lines);
}

QList<IdeaItem> SessionItems(int ideas) {
  QList<IdeaItem> items;
  for (int i = 0; i < ideas; ++i)
    items.append({(i % 7 == 5 ? QStringLiteral("[C]") : QString()) + Idea(i), i % 10 == 3});
  return items;
}

void BM_LoadSessionIdeas(benchmark::State &state) {
  const ProfileStore store = SessionStore(int(state.range(0)));
  for (auto _ : state) {
    ProfileStore copy = store;
    benchmark::DoNotOptimize(LoadSessionIdeas(copy, kGoal, kSession));
  }
}

// The least a load can do: one look at every line, keeping the session's.
void BM_RawScanForLoad(benchmark::State &state) {
  const ProfileStore store = SessionStore(int(state.range(0)));
  const QString prefix = "[I]" + GoalKey(kGoal) + SessionKey(kSession);
  for (auto _ : state) {
    ProfileStore copy = store;
    QStringList kept;
    copy.RemoveLinesIf([&](const StoredLine &line) {
      if (!line.startsWith(prefix))
        return false;
      kept.append(line.sliced(prefix.size()).toString());
      return true;
    });
    benchmark::DoNotOptimize(kept);
  }
}

void BM_StoreSessionIdeas(benchmark::State &state) {
  const ProfileStore store = SessionStore(int(state.range(0)));
  const QList<IdeaItem> items = SessionItems(int(state.range(0)));
  for (auto _ : state) {
    ProfileStore copy = store;
    StoreSessionIdeas(copy, kGoal, kSession, items);
    benchmark::DoNotOptimize(copy);
  }
}

// The least a store can do: one line per item appended.
void BM_RawAppendForStore(benchmark::State &state) {
  const ProfileStore store = SessionStore(int(state.range(0)));
  const QList<IdeaItem> items = SessionItems(int(state.range(0)));
  const QString prefix = "[I]" + GoalKey(kGoal) + SessionKey(kSession);
  for (auto _ : state) {
    ProfileStore copy = store;
    for (const IdeaItem &item : items)
      copy.AppendLine(prefix + item.text);
    benchmark::DoNotOptimize(copy);
  }
}

} // namespace

BENCHMARK(BM_LoadSessionIdeas)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RawScanForLoad)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StoreSessionIdeas)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RawAppendForStore)->Arg(1000)->Arg(10000);

int main(int argc, char **argv) {
  KeepHeapBetweenRounds();
  return RunBenchmarks(argc, argv);
}
