/*
 * Builds FileStamps from stat results on systems other than Windows. StampOfStat turns identity,
 * size and both times into nanosecond counts. StampOfDescriptor adds the caller's seen time and
 * whether fstatfs reports a file system outside the listed non-local types. Callers take SeenNow
 * before their fstat so that seenNs never comes after the look.
 */
#include "profile/file_stamp.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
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

qint64 SeenNow() {
  struct timespec seen {};
  ::clock_gettime(CLOCK_REALTIME, &seen);
  return qint64(seen.tv_sec) * 1'000'000'000 + seen.tv_nsec;
}

bool IsLocalFileSystem(unsigned long type) {
  switch (type) {
  case 0x6969:     // NFS
  case 0x517B:     // SMB
  case 0xFF534D42: // CIFS
  case 0xFE534D42: // SMB2
  case 0x65735546: // FUSE
  case 0x73757245: // Coda
  case 0x5346414F: // AFS
  case 0x01021997: // 9P
  case 0x00C36400: // Ceph
    return false;
  default:
    return true;
  }
}

FileStamp StampOfDescriptor(int fd, const struct stat &st, qint64 seenNs) {
  FileStamp stamp = StampOfStat(st);
  stamp.seenNs = seenNs;
  struct statfs fs {};
  // When fstatfs fails, local stays false, so a file system that cannot be asked never vouches for
  // its stamp.
  stamp.local = ::fstatfs(fd, &fs) == 0 && IsLocalFileSystem(fs.f_type);
  return stamp;
}
#endif

} // namespace aimwright
