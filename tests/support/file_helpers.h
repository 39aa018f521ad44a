#pragma once

// Small file and process helpers the file, settings and window tests share (header only, so the
// profile tests need no widget library).

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>

#include <sys/resource.h>

namespace aimwright::testing {

inline QByteArray ReadBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every file under `dir` with its bytes (a folder as "<folder>", a link as where it leads), to
// see that a run changed nothing there.
inline QMap<QString, QByteArray> Snapshot(const QString &dir) {
  QMap<QString, QByteArray> files;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    QFile file(path);
    files.insert(path, info.isSymLink()                 ? "-> " + info.symLinkTarget().toUtf8()
                       : info.isDir()                   ? QByteArray("<folder>")
                       : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                        : QByteArray("<unreadable>"));
  }
  return files;
}

// The most memory this process has held so far.
inline qint64 PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return qint64(usage.ru_maxrss) * 1024;
}

// Memory limits and peaks mean something else under AddressSanitizer's shadow memory.
inline bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// A tmpfs mounted for the life of the object; `mounted` is false where the machine refuses.
struct TmpfsMount {
  QString at;
  bool mounted = false;
  TmpfsMount(const QString &path, const QString &options) : at(path) {
    mounted = QProcess::execute(QStringLiteral("mount"),
                                {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                 QStringLiteral("-o"), options, QStringLiteral("tmpfs"), at}) == 0;
  }
  ~TmpfsMount() {
    if (mounted)
      QProcess::execute(QStringLiteral("umount"), {at});
  }
  TmpfsMount(const TmpfsMount &) = delete;
  TmpfsMount &operator=(const TmpfsMount &) = delete;
};

} // namespace aimwright::testing
