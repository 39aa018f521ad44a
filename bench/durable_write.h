#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

// The floor of a save: `bytes` written to a new file beside `path`, synced, and renamed over it.
inline void RawDurableWrite(const QString &path, const QByteArray &bytes) {
  const QByteArray target = QFile::encodeName(path);
  const QByteArray temporary = target + ".tmp";
  const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
  ::fsync(fd);
  ::close(fd);
  std::rename(temporary.constData(), target.constData());
}
