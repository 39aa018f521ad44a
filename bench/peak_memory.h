#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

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
