// Page changes through the real window on a loaded profile of 1,000 / 10,000 / 100,000 lines,
// each beside the raw floor taken turn about in the same iteration (`x_floor`, the ratio of the
// medians): the same bytes written, synced and renamed.
//   leaving a text page after typing: its lines join the others, the profile is saved, the
//     undo history takes the step, the Goals page takes its goals;
//   leaving the Goals page for the text page, nothing typed: the goals join the others at the
//     end and the text page takes its goal's lines, so the file's order changes and is saved;
//   the memory the window takes at its peak for the profile (chosen, typed, saved), over the
//     file, in a freshly started child (`bench_window_pages --peak-child DIR`).
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "app/page_control.h"
#include "app/pages_dlg.h"
#include "bench/durable_write.h"
#include "bench/peak_memory.h"
#include "bench/silent_dialogs.h"
#include "pages/goals/goals_page.h"
#include "ui/profile_text_edit.h"

using namespace aimwright;

namespace {

const QDate kDay(2026, 12, 12);
constexpr int kGoalsPage = 0;
constexpr int kVisionsPage = 1;

// Twenty goals, the first with a vision of twenty lines, and ideas of every goal for the rest
// (about 57 characters a line).
QByteArray ProfileBytes(int count) {
  QByteArray bytes;
  for (int g = 0; g < 20; ++g)
    bytes += "[S][Run a marathon " + QByteArray::number(g) + "]smxxxx\r\n[G]Run a marathon " +
             QByteArray::number(g) + "\r\n";
  for (int v = 0; v < 20; ++v)
    bytes += "[V][Run a marathon 0]A line of the vision " + QByteArray::number(v) + "\r\n";
  for (int i = 0; i < count - 60; ++i)
    bytes += "[I][Run a marathon " + QByteArray::number(i % 20) + "][Week one]Idea number " +
             QByteArray::number(i) + " with words\r\n";
  return bytes;
}

// The window with "Bench" chosen, its first goal active and its Visions page shown.
struct Window {
  SilentDialogs dialogs;
  std::unique_ptr<TPagesDlg> window;
  ProfileTextEdit *vision = nullptr;

  explicit Window(const QString &dataDir) {
    window = std::make_unique<TPagesDlg>(dataDir, dialogs, [] { return kDay; });
    window->show();
    window->FormActivate();
    QApplication::processEvents();
  }
  bool Choose() {
    auto *users = window->findChild<QComboBox *>(QStringLiteral("UserBox"));
    const int index = users ? users->findText(QStringLiteral("Bench")) : -1;
    if (index < 0)
      return false;
    users->setCurrentIndex(index);
    emit users->activated(index);
    QApplication::processEvents();
    if (!window->Goals()->SelectGoalNamed(QStringLiteral("Run a marathon 0")))
      return false;
    ShowPage(kVisionsPage);
    vision = window->findChild<ProfileTextEdit *>(QStringLiteral("VisMemo"));
    return vision != nullptr;
  }
  void ShowPage(int index) {
    window->Pages()->ShowPage(index);
    QApplication::processEvents();
  }
  // A character typed at the end of the vision, as the keyboard puts it there.
  void Type(int n) {
    vision->moveCursor(QTextCursor::End);
    vision->insertPlainText(QString::number(n % 10));
  }
};

struct Fixture {
  QTemporaryDir dir;
  QString dataDir = dir.path() + "/Aimwright Data/";
  QByteArray bytes;
};

Fixture &FixtureFor(int count) {
  static std::map<int, std::unique_ptr<Fixture>> fixtures;
  std::unique_ptr<Fixture> &f = fixtures[count];
  if (!f) {
    f = std::make_unique<Fixture>();
    QDir().mkpath(f->dataDir);
    f->bytes = ProfileBytes(count);
    for (const char *name : {"Bench.gol", "Warm.gol"}) {
      QFile file(f->dataDir + name);
      if (file.open(QIODevice::WriteOnly))
        file.write(f->bytes);
    }
  }
  return *f;
}

// The floor: the profile's bytes written, synced and renamed over a file of their own.
double RawDurableWriteMs(const Fixture &f) {
  QElapsedTimer timer;
  timer.start();
  RawDurableWrite(f.dataDir + "Raw.bin", f.bytes);
  return timer.nsecsElapsed() / 1e6;
}

double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void PageChanges(benchmark::State &state, bool afterTyping) {
  Fixture &f = FixtureFor(int(state.range(0)));
  Window w(f.dataDir);
  if (!w.Choose())
    return state.SkipWithError("the profile was not chosen");
  std::vector<double> floors, changes;
  int n = 0;
  for (auto _ : state) {
    // Untimed: to the page the change starts from.
    if (afterTyping)
      w.Type(++n);
    else
      w.ShowPage(kGoalsPage);
    const auto change = [&] {
      QElapsedTimer timer;
      timer.start();
      w.ShowPage(afterTyping ? kGoalsPage : kVisionsPage);
      return timer.nsecsElapsed() / 1e6;
    };
    double floor, ms;
    if (n % 2 == 0) {
      floor = RawDurableWriteMs(f);
      ms = change();
    } else {
      ms = change();
      floor = RawDurableWriteMs(f);
    }
    floors.push_back(floor);
    changes.push_back(ms);
    state.SetIterationTime(ms / 1e3);
    if (afterTyping)
      w.ShowPage(kVisionsPage); // untimed: back to the text page
    else
      ++n;
  }
  state.counters["floor_ms"] = Median(floors);
  state.counters["change_ms"] = Median(changes);
  state.counters["x_floor"] = Median(changes) / std::max(Median(floors), 1e-9);
  state.counters["boxes"] = w.dialogs.shown;
}

void BM_LeaveTextPageAfterTyping(benchmark::State &state) {
  PageChanges(state, true);
}

void BM_LeaveGoalsPageForTextPage(benchmark::State &state) {
  PageChanges(state, false);
}

// The child: the window up, a profile of the same size chosen and worked on first (so the code
// run for the first time is not counted as the profile's), then the count reset and the
// profile chosen, typed into and saved. Prints the growth of the peak in KiB.
int PeakChild(const QString &dataDir) {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  Window w(dataDir);
  auto *users = w.window->findChild<QComboBox *>(QStringLiteral("UserBox"));
  if (!users)
    return 1;
  // Warmed on a profile of the same size: every path the load, the page change and the save
  // run is run once before the count.
  users->setCurrentIndex(users->findText(QStringLiteral("Warm")));
  emit users->activated(users->currentIndex());
  QApplication::processEvents();
  w.window->Goals()->SelectGoalNamed(QStringLiteral("Run a marathon 0"));
  w.ShowPage(kVisionsPage);
  w.vision = w.window->findChild<ProfileTextEdit *>(QStringLiteral("VisMemo"));
  if (!w.vision)
    return 1;
  w.Type(1);
  w.ShowPage(kGoalsPage);
  const qint64 before = ResetPeakAndReadKiB();
  if (before < 0 || !w.Choose())
    return 1;
  w.Type(2);
  w.ShowPage(kGoalsPage);
  return PrintPeakGrowth(before);
}

void BM_PeakMemoryWithProfile(benchmark::State &state) {
  Fixture &f = FixtureFor(int(state.range(0)));
  ReportChildPeak(state, f.dataDir, f.bytes.size());
}

#define LINES ->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_LeaveTextPageAfterTyping) LINES->UseManualTime();
BENCHMARK(BM_LeaveGoalsPageForTextPage) LINES->UseManualTime();
BENCHMARK(BM_PeakMemoryWithProfile) LINES->Iterations(1);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--peak-child") == 0)
    return PeakChild(QString::fromLocal8Bit(argv[2]));
  return RunBenchmarks(argc, argv);
}
