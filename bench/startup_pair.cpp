// Start-up of the program beside the bare window floor, each as a process of its own on one X
// server (a private Xvfb, see run_startup_pair.sh), in pairs whose order alternates:
//   map:    from the spawn to the X server mapping the main window (the window can be seen; with
//           no window manager the server exposes it in the same step);
//   paint:  from the spawn to the first drawing into the window (its first frame);
//   CPU:    the processor time the process (all its threads) had used at the map: the same
//           work as the map's time without the waits for a machine busy with other things;
//   RSS:    resident memory at the map, and once the process has settled (a fixed time after
//           the map, every start's first work done).
// Each pair gives a ratio (program / floor); the medians of the ratios are reported with the
// medians of the times and of the RSS differences.
//
//   startup_pair --floor ./build/bench/bare_window --program ./build/aimwright
//                [--runs 30] [--settle-ms 400] [--verbose] [-- program arguments...]
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#ifdef AIMWRIGHT_HAVE_XDAMAGE
#include <X11/extensions/Xdamage.h>
#endif

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The resident set of `pid` in KiB (VmRSS), or -1.
long RssKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0)
      return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// The processor time of every thread of `pid` so far, in ms (schedstat: nanoseconds on a CPU).
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
  double ns = 0;
  if (DIR *dir = opendir(tasks.c_str())) {
    while (const dirent *entry = readdir(dir)) {
      if (entry->d_name[0] == '.')
        continue;
      std::ifstream stat(tasks + entry->d_name + "/schedstat");
      double onCpu = 0;
      if (stat >> onCpu)
        ns += onCpu;
    }
    closedir(dir);
  }
  return ns / 1e6;
}

// Every window made on the server is watched from its creation on, whichever client made it.
// Some cannot be watched: an input-only window takes no damage watch (BadMatch), and a window
// may be gone before the watch or the look at it arrives (BadWindow, BadDrawable). Xlib's own
// handler ends the process at any error: these are skipped, every other error still ends it.
int g_damageOpcode = -1;
long g_skippedErrors = 0;
XErrorHandler g_fatalHandler = nullptr;

int SkipUnwatchableWindows(Display *dpy, XErrorEvent *error) {
  const bool damage = g_damageOpcode >= 0 && error->request_code == g_damageOpcode;
  const bool windowGone =
      (error->request_code == X_ChangeWindowAttributes ||
       error->request_code == X_GetWindowAttributes || error->request_code == X_GetGeometry) &&
      (error->error_code == BadWindow || error->error_code == BadDrawable);
  if (damage || windowGone) {
    ++g_skippedErrors;
    return 0;
  }
  return g_fatalHandler(dpy, error);
}

// True for a window that can be seen and drawn into: an input-only one is neither.
bool IsOutputWindow(Display *dpy, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(dpy, window, &attributes) && attributes.c_class == InputOutput;
}

struct Run {
  double mapMs = -1;
  double cpuAtMapMs = -1;
  double exposeMs = -1;
  double paintMs = -1;
  long rssAtMapKiB = -1;
  long rssSettledKiB = -1;
};

class Observer {
public:
  explicit Observer(Display *dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy)) {
    XSelectInput(dpy_, root_, SubstructureNotifyMask);
#ifdef AIMWRIGHT_HAVE_XDAMAGE
    int error = 0;
    damage_ = XDamageQueryExtension(dpy_, &damageEvent_, &error);
    int major = 0, event = 0;
    if (damage_ && XQueryExtension(dpy_, "DAMAGE", &major, &event, &error))
      g_damageOpcode = major;
#endif
    g_fatalHandler = XSetErrorHandler(SkipUnwatchableWindows);
    XSync(dpy_, False);
  }

  bool CanSeePaint() const { return damage_; }

  // Spawns `argv`, waits for its main window and its first frame, lets it settle, kills it.
  std::optional<Run> Measure(const std::vector<std::string> &argv, int settleMs,
                             int timeoutMs) {
    Drain();
    std::vector<char *> args;
    for (const std::string &a : argv)
      args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const double start = NowMs();
    const int spawned = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
      std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(spawned));
      return std::nullopt;
    }

    Run run;
    Window main = 0;
    const double deadline = start + timeoutMs;
    // Until the window is mapped and (where that can be seen) painted.
    while (NowMs() < deadline && (run.mapMs < 0 || (damage_ && run.paintMs < 0))) {
      if (!WaitForEvent(deadline))
        break;
      XEvent e;
      XNextEvent(dpy_, &e);
      const double at = NowMs() - start;
      if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
        // Watched from its creation on, so its first exposure and drawing are not missed.
        XSelectInput(dpy_, e.xcreatewindow.window, ExposureMask);
#ifdef AIMWRIGHT_HAVE_XDAMAGE
        if (damage_)
          XDamageCreate(dpy_, e.xcreatewindow.window, XDamageReportNonEmpty);
#endif
        XFlush(dpy_);
      } else if (e.type == MapNotify && !e.xmap.override_redirect && main == 0 &&
                 IsOutputWindow(dpy_, e.xmap.window)) {
        main = e.xmap.window;
        run.mapMs = at;
        run.cpuAtMapMs = CpuMs(pid);
        run.rssAtMapKiB = RssKiB(pid);
      } else if (e.type == Expose && e.xexpose.window == main && run.exposeMs < 0) {
        run.exposeMs = at;
      }
#ifdef AIMWRIGHT_HAVE_XDAMAGE
      else if (damage_ && e.type == damageEvent_ + XDamageNotify) {
        const auto *d = reinterpret_cast<const XDamageNotifyEvent *>(&e);
        if (d->drawable == main && run.paintMs < 0)
          run.paintMs = at;
      }
#endif
    }
    if (run.mapMs >= 0) {
      usleep(useconds_t(settleMs) * 1000);
      run.rssSettledKiB = RssKiB(pid);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    Drain();
    if (run.mapMs < 0) {
      std::fprintf(stderr, "%s: no window within %d ms\n", args[0], timeoutMs);
      return std::nullopt;
    }
    return run;
  }

private:
  bool WaitForEvent(double deadline) {
    while (!XPending(dpy_)) {
      const int left = int(deadline - NowMs());
      if (left <= 0)
        return false;
      pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
      poll(&fd, 1, left);
    }
    return true;
  }

  // Events of the windows of a process already gone.
  void Drain() {
    XSync(dpy_, False);
    while (XPending(dpy_)) {
      XEvent e;
      XNextEvent(dpy_, &e);
    }
  }

  Display *dpy_;
  Window root_;
  bool damage_ = false;
  int damageEvent_ = 0;
};

double Median(std::vector<double> v) {
  if (v.empty())
    return -1;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Usage() {
  std::fprintf(stderr, "usage: startup_pair --floor EXE --program EXE [--runs N] [--settle-ms MS]"
                       " [--verbose] [-- program arguments...]\n");
}

} // namespace

int main(int argc, char **argv) {
  std::string floorExe, programExe;
  std::vector<std::string> programArgs;
  int runs = 30;
  int settleMs = 400;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--floor" && i + 1 < argc) {
      floorExe = argv[++i];
    } else if (a == "--program" && i + 1 < argc) {
      programExe = argv[++i];
    } else if (a == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (a == "--settle-ms" && i + 1 < argc) {
      settleMs = std::atoi(argv[++i]);
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--") {
      programArgs.assign(argv + i + 1, argv + argc);
      break;
    } else {
      Usage();
      return 2;
    }
  }
  if (floorExe.empty() || programExe.empty() || runs < 1) {
    Usage();
    return 2;
  }
  Display *dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "no X display (DISPLAY=%s)\n", getenv("DISPLAY") ? getenv("DISPLAY") : "");
    return 1;
  }
  // Both on the X server, whatever the caller's environment says.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  Observer observer(dpy);

  std::vector<std::string> floorArgv{floorExe};
  std::vector<std::string> programArgv{programExe};
  programArgv.insert(programArgv.end(), programArgs.begin(), programArgs.end());
  constexpr int kTimeoutMs = 20000;

  // One start of each first, so both find the libraries, fonts and caches in memory.
  if (!observer.Measure(floorArgv, settleMs, kTimeoutMs) ||
      !observer.Measure(programArgv, settleMs, kTimeoutMs))
    return 1;

  std::vector<double> floorMap, programMap, mapRatio;
  std::vector<double> floorCpu, programCpu, cpuRatio;
  std::vector<double> floorPaint, programPaint, paintRatio;
  std::vector<double> rssFloorMap, rssProgramMap, rssDiffMap;
  std::vector<double> rssFloor, rssProgram, rssDiff;
  for (int i = 0; i < runs; ++i) {
    std::optional<Run> f, p;
    // The order alternates, so neither always runs on the other's warm caches.
    if (i % 2 == 0) {
      f = observer.Measure(floorArgv, settleMs, kTimeoutMs);
      p = observer.Measure(programArgv, settleMs, kTimeoutMs);
    } else {
      p = observer.Measure(programArgv, settleMs, kTimeoutMs);
      f = observer.Measure(floorArgv, settleMs, kTimeoutMs);
    }
    if (!f || !p)
      return 1;
    floorMap.push_back(f->mapMs);
    programMap.push_back(p->mapMs);
    mapRatio.push_back(p->mapMs / f->mapMs);
    floorCpu.push_back(f->cpuAtMapMs);
    programCpu.push_back(p->cpuAtMapMs);
    cpuRatio.push_back(p->cpuAtMapMs / f->cpuAtMapMs);
    if (f->paintMs > 0 && p->paintMs > 0) {
      floorPaint.push_back(f->paintMs);
      programPaint.push_back(p->paintMs);
      paintRatio.push_back(p->paintMs / f->paintMs);
    }
    rssFloorMap.push_back(f->rssAtMapKiB / 1024.0);
    rssProgramMap.push_back(p->rssAtMapKiB / 1024.0);
    rssDiffMap.push_back((p->rssAtMapKiB - f->rssAtMapKiB) / 1024.0);
    rssFloor.push_back(f->rssSettledKiB / 1024.0);
    rssProgram.push_back(p->rssSettledKiB / 1024.0);
    rssDiff.push_back((p->rssSettledKiB - f->rssSettledKiB) / 1024.0);
    if (verbose)
      std::printf("pair %2d  map %6.1f / %6.1f ms  cpu %6.1f / %6.1f ms  paint %6.1f / %6.1f ms"
                  "  rss %6.1f / %6.1f MiB  (floor / program)\n",
                  i + 1, f->mapMs, p->mapMs, f->cpuAtMapMs, p->cpuAtMapMs, f->paintMs,
                  p->paintMs, f->rssSettledKiB / 1024.0, p->rssSettledKiB / 1024.0);
  }

  std::printf("%d pairs, medians (floor | program | program/floor per pair)\n", runs);
  std::printf("  map (exposed):   %7.1f ms | %7.1f ms | %.3fx\n", Median(floorMap),
              Median(programMap), Median(mapRatio));
  std::printf("  CPU until map:   %7.1f ms | %7.1f ms | %.3fx\n", Median(floorCpu),
              Median(programCpu), Median(cpuRatio));
  if (!paintRatio.empty())
    std::printf("  first frame:     %7.1f ms | %7.1f ms | %.3fx\n", Median(floorPaint),
                Median(programPaint), Median(paintRatio));
  else if (!observer.CanSeePaint())
    std::printf("  first frame:     not seen (no DAMAGE extension)\n");
  std::printf("  RSS at map:      %7.1f MiB | %7.1f MiB | %+.1f MiB\n", Median(rssFloorMap),
              Median(rssProgramMap), Median(rssDiffMap));
  std::printf("  RSS settled:     %7.1f MiB | %7.1f MiB | %+.1f MiB\n", Median(rssFloor),
              Median(rssProgram), Median(rssDiff));
  if (g_skippedErrors > 0)
    std::printf(
        "  skipped:         %ld X errors of windows it cannot watch (input-only, or gone)\n",
        g_skippedErrors);
  XCloseDisplay(dpy);
  return 0;
}
