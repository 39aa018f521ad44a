// What the door's steps cost on a profile of 1,000 / 10,000 / 100,000 / 1,000,000 lines, beside
// the raw floors measured in the same run:
//   choosing a user (lock, read, split, hash)        beside a raw read and split into lines;
//   a save after a change (joined, compared, checked,
//     backup decided, written durably)                beside the same bytes written, synced,
//                                                     renamed;
//   the autosave's look for a change (four a second while idle).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>

#include "profile/profile_file.h"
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
    for (const char *name : {"Bench.gol", "Other.gol"}) {
      QFile file(f->dataDir + name);
      file.open(QIODevice::WriteOnly);
      file.write(f->bytes);
    }
    Fixture *raw = f.get();
    f->session = std::make_unique<ProfileSession>(f->dataDir, [raw] { return raw->now; });
    f->session->pendingLines = [raw] { return raw->page; };
    f->session->Open("Bench", {}, {});
  }
  return *f;
}

void SetLines(benchmark::State &state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the same bytes written to a new file, synced, renamed over the old one.
void BM_RawDurableWrite(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  const QByteArray target = QFile::encodeName(f.dataDir + "Raw.gol");
  const QByteArray temporary = target + ".tmp";
  for (auto _ : state) {
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, f.bytes.constData(), size_t(f.bytes.size())));
    ::fsync(fd);
    ::close(fd);
    std::rename(temporary.constData(), target.constData());
  }
  SetLines(state);
}

// The floor of choosing a user: the file read whole and split into lines.
void BM_RawReadAndSplit(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  for (auto _ : state) {
    QFile file(f.dataDir + "Other.gol");
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(SplitProfileBytes(file.readAll()).size());
  }
  SetLines(state);
}

// Choosing a user, back and forth between two: each choice saves nothing (nothing changed) and
// reads the other.
void BM_ChooseUser(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  bool other = false;
  for (auto _ : state) {
    other = !other;
    benchmark::DoNotOptimize(f.session->Open(other ? "Other" : "Bench", {}, {}).Ok());
  }
  f.session->Open("Bench", {}, {});
  SetLines(state);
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
  int n = 0;
  for (auto _ : state) {
    f.page.last() = QStringLiteral("[V][Run a marathon 0]Changed %1").arg(++n);
    benchmark::DoNotOptimize(f.session->Save(SaveReason::Autosave).status);
  }
  SetLines(state);
}

#define LINES                                                                                \
  ->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_RawReadAndSplit) LINES;
BENCHMARK(BM_ChooseUser) LINES;
BENCHMARK(BM_RawDurableWrite) LINES;
BENCHMARK(BM_AutosaveLook) LINES;
BENCHMARK(BM_AutosaveSave) LINES;

} // namespace

BENCHMARK_MAIN();
