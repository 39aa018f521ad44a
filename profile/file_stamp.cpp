#include "profile/file_stamp.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace aimwright {

#ifndef Q_OS_WIN
FileStamp StampOfStat(const struct stat &st) {
  const auto ns = [](const struct timespec &t) {
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  };
  FileStamp stamp;
  stamp.valid = true;
  stamp.device = quint64(st.st_dev);
  stamp.inode = quint64(st.st_ino);
  stamp.size = qint64(st.st_size);
  stamp.modifiedNs = ns(st.st_mtim);
  stamp.changedNs = ns(st.st_ctim);
  return stamp;
}
#endif

} // namespace aimwright
