// Profile store and file speed beside raw baselines, for 1,000 / 10,000 / 100,000 lines.
// Each operation is reported next to a baseline that does the least possible work on the same
// data: reading the bytes and splitting lines, writing the bytes, one scan of the lines.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "profile/file_reading.h"
#include "profile/profile.h"

using namespace aimwright;

namespace {

// A realistic profile: twenty goals with their marks, dates, visions, rewards, sessions,
// ideas, tasks and stories, repeated (under new goal names) until `count` lines.
QStringList RealisticLines(int count) {
  QStringList lines;
  lines.reserve(count);
  int round = 0;
  while (lines.size() < count) {
    for (int g = 0; g < 20 && lines.size() < count; ++g) {
      const QString goal =
          QStringLiteral("Run a marathon in under four hours %1-%2").arg(round).arg(g);
      const QString key = "[" + goal + "]";
      lines << "[S]" + key + "SMAR-T"
            << "[G]" + goal << "[D]" + key + "3/1/2008 7:54:20 PM";
      for (int v = 0; v < 4; ++v)
        lines << "[V]" + key +
                     QStringLiteral("I cross the line smiling, the clock shows 3:5%1").arg(v);
      lines << "[R]" + key + "A week by the sea"
            << "[M]" + key + "Week one";
      for (int i = 0; i < 20; ++i)
        lines << "[I]" + key + QStringLiteral("[Week one]Idea number %1 with some words").arg(i);
      lines << "[K]" + key + "[Week one][Idea number 3 with some words]";
      lines << "[C]" + key + "[Week one]Idea number 5 with some words";
      lines << "[U]" + key + "Finished in 3:58, a personal best é";
    }
    ++round;
  }
  while (lines.size() > count)
    lines.removeLast();
  return lines;
}

struct Fixture {
  QTemporaryDir dir;
  QString dataDir;
  QString path;
  QStringList lines;
  QByteArray bytes;
  QString middleGoal;

  explicit Fixture(int count) : dataDir(dir.path() + "/"), path(dataDir + "Bench.gol") {
    lines = RealisticLines(count);
    JoinProfileLines(lines, {}, bytes);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    for (const QString &line : lines)
      if (line.startsWith("[G]"))
        middleGoal = line.mid(3);
  }
};

Fixture &FixtureFor(int count) {
  static std::map<int, std::unique_ptr<Fixture>> fixtures;
  auto &slot = fixtures[count];
  if (!slot)
    slot = std::make_unique<Fixture>(count);
  return *slot;
}

void SetLines(benchmark::State &state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Raw baseline: read the bytes and split them at line ends into byte strings.
void BM_RawRead(benchmark::State &state) {
  Fixture &f = FixtureFor(state.range(0));
  for (auto _ : state) {
    QFile file(f.path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::vector<std::string> lines;
    const char *data = bytes.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
      if (data[i] == '\n') {
        lines.emplace_back(data + start, data + i);
        start = i + 1;
      }
    }
    benchmark::DoNotOptimize(lines);
  }
  SetLines(state);
}

void BM_LoadProfile(benchmark::State &state) {
  Fixture &f = FixtureFor(state.range(0));
  Profile profile;
  for (auto _ : state) {
    profile.LoadProfile(f.dataDir, "Bench");
    benchmark::DoNotOptimize(profile.Store().Count());
  }
  SetLines(state);
}

// Raw baseline: write the same bytes through the same atomic file.
void BM_RawWrite(benchmark::State &state) {
  Fixture &f = FixtureFor(state.range(0));
  const QString path = f.dataDir + "Raw.gol";
  for (auto _ : state) {
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(f.bytes);
    file.commit();
  }
  SetLines(state);
}

void BM_SaveProfile(benchmark::State &state) {
  Fixture &f = FixtureFor(state.range(0));
  Profile profile;
  profile.Store().ReplaceAll(f.lines);
  profile.SetProfilePath(f.dataDir + "Saved.gol");
  for (auto _ : state)
    benchmark::DoNotOptimize(profile.SaveProfile().ok);
  SetLines(state);
}

// Raw baseline for the store walks: copy the list (as each walk below needs a fresh store)
// and look at the first character of each line.
void BM_RawScan(benchmark::State &state) {
  Fixture &f = FixtureFor(state.range(0));
  for (auto _ : state) {
    QStringList copy = f.lines;
    copy.detach();
    qsizetype hits = 0;
    for (const QString &line : copy)
      hits += !line.isEmpty() && line.at(0) == u'[';
    benchmark::DoNotOptimize(hits);
  }
  SetLines(state);
}

void BM_TakeGoalRecords(benchmark::State &state) {
  Fixture &f = FixtureFor(state.range(0));
  for (auto _ : state) {
    ProfileStore store(f.lines); // detaches on the first removal, like the baseline's copy
    benchmark::DoNotOptimize(store.TakeGoalRecords(u"[I]", f.middleGoal));
  }
  SetLines(state);
}

void BM_RemoveTaggedLines(benchmark::State &state) {
  Fixture &f = FixtureFor(state.range(0));
  for (auto _ : state) {
    ProfileStore store(f.lines);
    store.RemoveTaggedLines(u"[I]");
    benchmark::DoNotOptimize(store.Count());
  }
  SetLines(state);
}

#define LINES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_RawRead) LINES;
BENCHMARK(BM_LoadProfile) LINES;
BENCHMARK(BM_RawWrite) LINES;
BENCHMARK(BM_SaveProfile) LINES;
BENCHMARK(BM_RawScan) LINES;
BENCHMARK(BM_TakeGoalRecords) LINES;
BENCHMARK(BM_RemoveTaggedLines) LINES;

} // namespace

BENCHMARK_MAIN();
