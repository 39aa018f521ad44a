// What the check before each save costs beside a plain read of the same bytes and beside the
// save itself, for 1,000 / 10,000 / 100,000 lines: when the file's stamp vouches for it (the
// usual case, a few system calls), and when it must be read back and hashed.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <map>
#include <thread>
#include <memory>

#include "profile/disk_state.h"
#include "profile/file_reading.h"
#include "profile/file_replacement.h"
#include "profile/profile.h"

using namespace aimwright;

namespace {

struct Fixture {
  QTemporaryDir dir;
  QString path;
  QStringList lines;
  DiskState recorded;
};

Fixture &FixtureFor(int count) {
  static std::map<int, std::unique_ptr<Fixture>> fixtures;
  std::unique_ptr<Fixture> &f = fixtures[count];
  if (!f) {
    f = std::make_unique<Fixture>();
    f->path = f->dir.filePath("Bench.gol");
    for (int i = 0; i < count; ++i)
      f->lines << QStringLiteral("[I][Run a marathon %1][Week one]Idea number %2 with words")
                      .arg(i / 40)
                      .arg(i);
    QByteArray bytes;
    JoinProfileLines(f->lines, {}, bytes);
    WriteWholeFile(f->path, bytes);
    // Looked at after the coarsest file time, as a save a few seconds after the last is.
    std::this_thread::sleep_for(std::chrono::nanoseconds(kCoarsestFileTimeNs + 100'000'000));
    f->recorded = DiskStateOf(f->path, bytes);
  }
  return *f;
}

void SetLines(benchmark::State &state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Baseline: read the same bytes.
void BM_RawRead(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  for (auto _ : state) {
    QFile file(f.path);
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(file.readAll());
  }
  SetLines(state);
}

void BM_CheckDiskState(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(CheckDiskState(f.path, f.recorded).changed);
  SetLines(state);
}

// The same check when the stamp cannot vouch (the file was just written): read and hashed.
void BM_CheckDiskStateRead(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  DiskState recorded = f.recorded;
  recorded.stamp.valid = false;
  for (auto _ : state)
    benchmark::DoNotOptimize(CheckDiskState(f.path, recorded).changed);
  SetLines(state);
}

// The durable save the check precedes.
void BM_SaveProfile(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  Profile profile;
  profile.Store().ReplaceAll(f.lines);
  profile.SetProfilePath(f.dir.filePath("Saved.gol"));
  for (auto _ : state)
    benchmark::DoNotOptimize(profile.SaveProfile().ok);
  SetLines(state);
}

#define LINES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_RawRead) LINES;
BENCHMARK(BM_CheckDiskState) LINES;
BENCHMARK(BM_CheckDiskStateRead) LINES;
BENCHMARK(BM_SaveProfile) LINES;

} // namespace

BENCHMARK_MAIN();
