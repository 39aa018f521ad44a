// Critical 6 speed beside a raw scan of the same store, for goals with 1,000 and 10,000 tasks.
// The raw scan does the least a listing must: one pass that tests each line's prefix and copies
// the text after the session key of each hit. The page's show adds its list items on top, so it
// stands beside the raw scan that also fills a plain list control with the same rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>


#include <map>
#include <memory>

#include "bench/bench_main.h"
#include "pages/critical6/critical6_page.h"
#include "pages/critical6/task_records.h"
#include "ui/dialogs.h"

using namespace aimwright;

namespace {

const QString kGoal = QStringLiteral("Run a marathon in under four hours");

// A store holding `tasks` tasks of the goal, each with its idea, in two sessions; as many
// lines of another goal; and the goal's own vision and sessions.
QStringList StoreLines(int tasks) {
  QStringList lines;
  lines.reserve(4 * tasks + 4);
  const QString key = "[" + kGoal + "]";
  const QString other = QStringLiteral("[Run a half marathon]");
  lines << "[M]" + key + "Week one"
        << "[M]" + key + "Week two"
        << "[V]" + key + "I cross the line smiling";
  for (int i = 0; i < tasks; ++i) {
    const QString session = i % 2 ? QStringLiteral("[Week one]") : QStringLiteral("[Week two]");
    const QString text = QStringLiteral("Task number %1 with [some] words").arg(i);
    lines << "[I]" + key + session + text << "[C]" + key + session + text;
    lines << "[I]" + other + session + text << "[C]" + other + session + text;
  }
  return lines;
}

const QStringList &LinesFor(int tasks) {
  static std::map<int, QStringList> cache;
  auto found = cache.find(tasks);
  if (found == cache.end())
    found = cache.emplace(tasks, StoreLines(tasks)).first;
  return found->second;
}

void SetTasks(benchmark::State &state) {
  state.counters["tasks"] = double(state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_RawScan(benchmark::State &state) {
  const QStringList &lines = LinesFor(int(state.range(0)));
  const QString prefix = "[C][" + kGoal + "]";
  for (auto _ : state) {
    QStringList texts;
    for (const QString &line : lines) {
      if (!line.startsWith(prefix))
        continue;
      const qsizetype end = line.indexOf(u']', prefix.size());
      texts << line.mid(end + 1);
    }
    benchmark::DoNotOptimize(texts.size());
  }
  SetTasks(state);
}

// The least a page can do to show them: the raw scan, and a plain list control refilled with
// tick-box rows of the texts.
void BM_RawScanAndFill(benchmark::State &state) {
  const QStringList &lines = LinesFor(int(state.range(0)));
  const QString prefix = "[C][" + kGoal + "]";
  QListWidget list;
  for (auto _ : state) {
    list.clear();
    for (const QString &line : lines) {
      if (!line.startsWith(prefix))
        continue;
      const qsizetype end = line.indexOf(u']', prefix.size());
      auto *item = new QListWidgetItem(line.mid(end + 1));
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
      list.addItem(item);
    }
    benchmark::DoNotOptimize(list.count());
  }
  SetTasks(state);
}

void BM_ListTasks(benchmark::State &state) {
  const ProfileStore store(LinesFor(int(state.range(0))));
  for (auto _ : state)
    benchmark::DoNotOptimize(ListTasks(store, kGoal).size());
  SetTasks(state);
}

// The boxes are never asked: showing the page asks nothing.
class NoDialogs : public Dialogs {
public:
  void Notice(const QString &, const QString &, Icon) override {}
  Answer Question(const QString &, const QString &, Buttons, Icon) override { return Answer::No; }
  QString Input(const QString &, const QString &, const QString &preset) override { return preset; }
  void Error(const QString &) override {}
  int Choose(const QString &, const QString &, const QStringList &, int, int escape,
             Icon) override {
    return escape;
  }
  bool Print(QPrinter &) override { return false; }
  SaveChoice SaveFile(const QString &, const QString &, const QStringList &, int) override {
    return {};
  }
};

void BM_ShowPage(benchmark::State &state) {
  NoDialogs dialogs;
  AppContext ctx(QString(), dialogs, [] { return QDate(2026, 12, 12); });
  ctx.Store().ReplaceAll(LinesFor(int(state.range(0))));
  QLineEdit activeGoal;
  ctx.activeGoalField = &activeGoal;
  ctx.SetActiveGoal(kGoal);
  Critical6Page page(ctx);
  for (auto _ : state) {
    page.TabSheet5Show();
    benchmark::DoNotOptimize(page.Tasks().size());
  }
  SetTasks(state);
}

// The other operations, each on a fresh copy of the store (the raw copy-and-scan beside them).
void BM_RawCopyScan(benchmark::State &state) {
  const QStringList &lines = LinesFor(int(state.range(0)));
  const QString prefix = "[C][" + kGoal + "]";
  for (auto _ : state) {
    QStringList copy = lines;
    copy.detach();
    qsizetype hits = 0;
    for (const QString &line : copy)
      hits += line.startsWith(prefix);
    benchmark::DoNotOptimize(hits);
  }
  SetTasks(state);
}

void BM_CompleteTask(benchmark::State &state) {
  const QStringList &lines = LinesFor(int(state.range(0)));
  const QString text = QStringLiteral("Task number %1 with [some] words").arg(state.range(0) / 2);
  for (auto _ : state) {
    ProfileStore store(lines);
    benchmark::DoNotOptimize(CompleteTask(store, kGoal, text));
  }
  SetTasks(state);
}

void BM_RenameTask(benchmark::State &state) {
  const QStringList &lines = LinesFor(int(state.range(0)));
  const QString text = QStringLiteral("Task number %1 with [some] words").arg(state.range(0) / 2);
  for (auto _ : state) {
    ProfileStore store(lines);
    store.SetLine(0, store.LineAt(0)); // a fresh copy, as the baseline's
    RenameTask(store, kGoal, text, QStringLiteral("Renamed"));
    benchmark::DoNotOptimize(store.Count());
  }
  SetTasks(state);
}

#define TASKS ->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity()
BENCHMARK(BM_RawScan) TASKS;
BENCHMARK(BM_ListTasks) TASKS;
BENCHMARK(BM_RawScanAndFill) TASKS;
BENCHMARK(BM_ShowPage) TASKS;
BENCHMARK(BM_RawCopyScan) TASKS;
BENCHMARK(BM_CompleteTask) TASKS;
BENCHMARK(BM_RenameTask) TASKS;

} // namespace

int main(int argc, char **argv) {
  KeepHeapBetweenRounds();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RunBenchmarks(argc, argv);
}
