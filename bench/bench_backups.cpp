// What a backup adds to a save, for 1,000 / 10,000 / 100,000 lines: the save alone, a save
// whose copy is skipped (a copy within the last ten minutes: the usual case), and a save that
// makes a copy and rotates the folder (one copy removed once there are more than twenty), beside
// the save with one plain durable copy of the file.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "profile/backup_copies.h"
#include "profile/file_reading.h"
#include "profile/file_replacement.h"
#include "profile/profile.h"

using namespace aimwright;

namespace {

QStringList Lines(int count) {
  QStringList lines;
  lines.reserve(count);
  for (int i = 0; lines.size() < count; ++i) {
    const QString key = QStringLiteral("[Run a marathon in under four hours %1]").arg(i);
    lines << "[S]" + key + "SMAR-T"
          << "[G]Run a marathon in under four hours " + QString::number(i);
    for (int v = 0; v < 18 && lines.size() < count; ++v)
      lines << "[I]" + key + QStringLiteral("[Week one]Idea number %1 with some words").arg(v);
  }
  lines = lines.mid(0, count);
  return lines;
}

struct Fixture {
  QTemporaryDir dir;
  QString dataDir = dir.path() + "/";
  Profile profile;
  explicit Fixture(int count) {
    profile.Store().ReplaceAll(Lines(count));
    profile.SetProfilePath(dataDir + "Bench.gol");
    profile.SaveProfile();
  }
  qsizetype RecordLines() const { return profile.Store().RecordLineCount(); }
};

void BM_SaveOnly(benchmark::State &state) {
  Fixture f(int(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(f.profile.SaveProfile().ok);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SaveCopySkipped(benchmark::State &state) {
  Fixture f(int(state.range(0)));
  const QDateTime now(QDate(2026, 12, 12), QTime(10, 0));
  KeepBackupBeforeSave(f.profile.ProfilePath(), now, {});
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        KeepBackupBeforeSave(f.profile.ProfilePath(), now, [&f] { return f.RecordLines(); }).made);
    benchmark::DoNotOptimize(f.profile.SaveProfile().ok);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SaveWithCopy(benchmark::State &state) {
  Fixture f(int(state.range(0)));
  QDateTime now(QDate(2026, 12, 12), QTime(10, 0));
  // Past twenty copies, so each copy also removes one.
  for (int i = 0; i < 22; ++i, now = now.addSecs(11 * 60))
    KeepBackupBeforeSave(f.profile.ProfilePath(), now, {});
  for (auto _ : state) {
    now = now.addSecs(11 * 60);
    const BackupOutcome kept =
        KeepBackupBeforeSave(f.profile.ProfilePath(), now, [&f] { return f.RecordLines(); });
    if (!kept.made)
      state.SkipWithError("no copy was made");
    benchmark::DoNotOptimize(f.profile.SaveProfile().ok);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Raw baseline: the save plus one plain durable copy of the file it replaces.
void BM_SaveWithRawCopy(benchmark::State &state) {
  Fixture f(int(state.range(0)));
  const QString copy = f.dataDir + "Copy.gol";
  for (auto _ : state) {
    const FileReadResult read = ReadWholeFile(f.profile.ProfilePath());
    benchmark::DoNotOptimize(WriteWholeFile(copy, read.bytes).ok);
    benchmark::DoNotOptimize(f.profile.SaveProfile().ok);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

#define LINES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SaveOnly) LINES;
BENCHMARK(BM_SaveCopySkipped) LINES;
BENCHMARK(BM_SaveWithRawCopy) LINES;
BENCHMARK(BM_SaveWithCopy) LINES;

BENCHMARK_MAIN();
