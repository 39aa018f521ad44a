#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A field of /proc/self/status in KiB, read without touching the heap: what the measuring
// allocates would otherwise land on fresh pages and be counted as what is measured.
inline qint64 ProcKiB(const char *field) {
  char text[8192];
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return -1;
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0)
    return -1;
  text[n] = '\0';
  for (const char *line = text; line && *line; line = std::strchr(line, '\n')) {
    if (*line == '\n')
      ++line;
    if (std::strncmp(line, field, std::strlen(field)) == 0)
      return std::strtoll(line + std::strlen(field), nullptr, 10);
  }
  return -1;
}

// Gives the heap's free top back, resets the peak to what is resident now, and returns that in
// KiB (-1 when the peak cannot be reset).
inline qint64 ResetPeakAndReadKiB() {
  ProcKiB("VmRSS:"); // its stack, touched before the count starts
  malloc_trim(0);
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
  clear.close();
  return reset ? ProcKiB("VmRSS:") : -1;
}

// Runs this program again with `arguments` (a child that prints the growth of its peak in KiB)
// and returns that figure, or -1 when the child gave none.
inline qint64 ChildPeakKiB(const QStringList &arguments) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), arguments);
  bool ok = false;
  qint64 grown = -1;
  if (child.waitForFinished(600'000) && child.exitStatus() == QProcess::NormalExit &&
      child.exitCode() == 0)
    grown = child.readAllStandardOutput().trimmed().toLongLong(&ok);
  return ok ? grown : -1;
}

// The child's last step: prints how far the peak grew past `before` (from ResetPeakAndReadKiB);
// the child's exit code.
inline int PrintPeakGrowth(qint64 before) {
  const qint64 peak = before >= 0 ? ProcKiB("VmHWM:") : -1;
  if (peak < 0)
    return 1;
  std::printf("%lld\n", static_cast<long long>(peak - before));
  return 0;
}

// The benchmark's side: the child run on `dataDir`, its growth given in MiB and over the file.
inline void ReportChildPeak(benchmark::State &state, const QString &dataDir, qint64 fileBytes) {
  double ratio = 0;
  double mib = 0;
  for (auto _ : state) {
    const qint64 grown = ChildPeakKiB({QStringLiteral("--peak-child"), dataDir});
    if (grown < 0)
      return state.SkipWithError("no peak memory figure");
    mib = double(grown) / 1024.0;
    ratio = double(grown) * 1024.0 / double(fileBytes);
  }
  state.counters["MiB"] = mib;
  state.counters["x_file"] = ratio;
}
