// Time to build the main window and run its first activation, beside a bare QMainWindow.
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"

#include <QApplication>
#include <QDate>
#include <QMainWindow>
#include <QPrinter>
#include <QTemporaryDir>

#include "app/pages_dlg.h"

using namespace aimwright;

namespace {

// Boxes are not expected during start-up; any that comes is answered and counted.
class SilentDialogs : public Dialogs {
public:
  int shown = 0;
  void Notice(const QString &, const QString &, Icon) override { ++shown; }
  Answer Question(const QString &, const QString &, Buttons, Icon) override {
    ++shown;
    return Answer::No;
  }
  QString Input(const QString &, const QString &, const QString &preset) override {
    ++shown;
    return preset;
  }
  void Error(const QString &) override { ++shown; }
  int Choose(const QString &, const QString &, const QStringList &, int, int escape,
             Icon) override {
    ++shown;
    return escape;
  }
  bool Print(QPrinter &) override { return false; }
  SaveChoice SaveFile(const QString &, const QString &, const QStringList &, int) override {
    return {};
  }
};

void BM_BareMainWindow(benchmark::State &state) {
  for (auto _ : state) {
    QMainWindow window;
    window.resize(688, 446);
    window.show();
    QApplication::processEvents();
  }
}

void BM_PagesDlgFirstActivation(benchmark::State &state) {
  QTemporaryDir dir;
  const QString dataDir = dir.path() + "/Aimwright Data/";
  SilentDialogs dialogs;
  for (auto _ : state) {
    TPagesDlg window(dataDir, dialogs, [] { return QDate(2026, 12, 12); });
    window.show();
    window.FormActivate();
    QApplication::processEvents();
  }
  state.counters["boxes"] = dialogs.shown;
}

BENCHMARK(BM_BareMainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagesDlgFirstActivation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RunBenchmarks(argc, argv);
}
