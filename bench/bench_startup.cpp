// The main window's start in one process, beside a bare QMainWindow with a menu bar timed in the
// same iterations (pairs, alternating which goes first):
//   window shown:      the window made and shown (what comes before the X server maps it);
//   first activation:  the same, its first activation (language, users) and its events handled
//                      (its first frame), beside the floor's events handled;
//   page made later:   what each page not made at the start costs the first time it is needed,
//                      beside the floor made and shown.
// Each pair's counters: floor_ms, program_ms and ratio (program / floor over all pairs).
// The process as a whole (libraries, fonts, the X server's map) is measured by startup_pair.
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include "app/page_control.h"
#include "app/pages_dlg.h"
#include "bench/silent_dialogs.h"

using namespace aimwright;

namespace {

// The floor: what bench/bare_window shows; with `events`, its events handled (painted).
double BareWindowMs(bool events) {
  QElapsedTimer timer;
  timer.start();
  auto window = std::make_unique<QMainWindow>();
  QMenuBar *bar = window->menuBar();
  for (const char *title : {"&File", "&Edit", "Language", "&Help"})
    bar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
  window->setCentralWidget(new QWidget);
  window->setFixedSize(688, 446 + bar->sizeHint().height());
  window->show();
  if (events)
    QApplication::processEvents();
  const double ms = timer.nsecsElapsed() / 1e6;
  window.reset();
  QApplication::processEvents(); // the deletions, untimed
  return ms;
}

const QDate kDay(2026, 12, 12);

struct Data {
  QTemporaryDir dir;
  QString dataDir = dir.path() + "/Aimwright Data/";
  SilentDialogs dialogs;
};

// Made and shown; with `activate`, its first activation run and its events handled.
double ProgramMs(Data &data, bool activate) {
  QElapsedTimer timer;
  timer.start();
  auto window = std::make_unique<TPagesDlg>(data.dataDir, data.dialogs, [] { return kDay; });
  window->show();
  if (activate) {
    window->FormActivate();
    QApplication::processEvents();
  }
  const double ms = timer.nsecsElapsed() / 1e6;
  window.reset();
  QApplication::processEvents();
  return ms;
}

void RunPairs(benchmark::State &state, bool activate) {
  Data data;
  double floor = 0, program = 0;
  int pairs = 0;
  for (auto _ : state) {
    double f, p;
    if (pairs % 2 == 0) {
      f = BareWindowMs(activate);
      p = ProgramMs(data, activate);
    } else {
      p = ProgramMs(data, activate);
      f = BareWindowMs(activate);
    }
    floor += f;
    program += p;
    ++pairs;
    state.SetIterationTime(p / 1e3);
  }
  state.counters["floor_ms"] = floor / pairs;
  state.counters["program_ms"] = program / pairs;
  state.counters["ratio"] = program / floor;
  state.counters["boxes"] = data.dialogs.shown;
}

void BM_WindowShownBesideBareWindow(benchmark::State &state) {
  RunPairs(state, false);
}

void BM_FirstActivationBesideBareWindow(benchmark::State &state) {
  RunPairs(state, true);
}

// The cost moved from the start to the first use of page `range(0)`, beside the floor.
void BM_PageMadeLater(benchmark::State &state) {
  Data data;
  const int index = int(state.range(0));
  double floor = 0, made = 0;
  int pairs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    floor += BareWindowMs(false);
    auto window = std::make_unique<TPagesDlg>(data.dataDir, data.dialogs, [] { return kDay; });
    window->show();
    window->FormActivate();
    QApplication::processEvents();
    state.ResumeTiming();
    QElapsedTimer timer;
    timer.start();
    window->PageWidget(index);
    made += timer.nsecsElapsed() / 1e6;
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
    ++pairs;
  }
  state.counters["floor_ms"] = floor / pairs;
  state.counters["page_ms"] = made / pairs;
  state.counters["ratio"] = made / floor;
}

BENCHMARK(BM_WindowShownBesideBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstActivationBesideBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageMadeLater)
    ->DenseRange(TPagesDlg::kVisionsPage, TPagesDlg::kCompletedPage)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RunBenchmarks(argc, argv);
}
