#include "profile/system_errors.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace aimwright {

QString SystemReason(int code) {
  return QString::fromLocal8Bit(std::strerror(code));
}

#ifndef Q_OS_WIN
int SyncFolder(const QString &folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return errno;
  int code = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all; there is nothing more to ask of them.
  if (code == EINVAL)
    code = 0;
  return code;
}
#else
int SyncFolder(const QString &) {
  return 0; // NTFS makes the rename durable with the file
}
#endif

} // namespace aimwright
