// A failing device for tests, loaded with LD_PRELOAD. AIMWRIGHT_FAULT="call:errno:text" makes
// every `call` on a path that contains `text` fail with `errno` (several entries are separated
// by ";"); the variable is read at each call, so a test can switch faults on and off around one
// operation. Calls: open, write, fsync (fsync and fdatasync of regular files), dirsync (fsync of
// directories), close (of regular files, after really closing them, as a network file system
// reports a lost write), rename (matched on the new name), link (linkat, on the new name),
// mkdir, tmpfile (an open with O_TMPFILE, as on file systems without anonymous files).
// For a call on a descriptor the path is the one the kernel shows for it. An errno of "kill"
// ends the process with SIGKILL at that call instead, as a crash or a power cut would.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets a test check that the shim is really in the process.
int aimwright_fault_shim_loaded = 1;

static void *Next(const char *name) {
  return dlsym(RTLD_NEXT, name);
}

// The errno to fail `call` with on `path`, or 0. AIMWRIGHT_FAULT holds one or more
// "call:errno:text" entries separated by ";".
static int FaultFor(const char *call, const char *path) {
  const char *spec = getenv("AIMWRIGHT_FAULT");
  if (!spec || !path)
    return 0;
  const size_t callLength = strlen(call);
  for (const char *entry = spec; *entry;) {
    const char *end = strchr(entry, ';');
    if (!end)
      end = entry + strlen(entry);
    const char *colon = memchr(entry, ':', (size_t)(end - entry));
    if (colon && (size_t)(colon - entry) == callLength && strncmp(entry, call, callLength) == 0) {
      char *rest = NULL;
      long code = strtol(colon + 1, &rest, 10);
      if (strncmp(colon + 1, "kill:", 5) == 0) {
        code = SIGKILL;
        rest = (char *)colon + 5;
      }
      if (rest && rest < end && *rest == ':' && code > 0) {
        const size_t textLength = (size_t)(end - rest - 1);
        char text[1024];
        if (textLength < sizeof text) {
          memcpy(text, rest + 1, textLength);
          text[textLength] = '\0';
          if (strstr(path, text)) {
            if (strncmp(colon + 1, "kill:", 5) == 0)
              raise(SIGKILL);
            return (int)code;
          }
        }
      }
    }
    entry = *end ? end + 1 : end;
  }
  return 0;
}

static const char *PathOfFd(int fd, char *buffer, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, buffer, size - 1);
  if (n < 0)
    return NULL;
  buffer[n] = '\0';
  return buffer;
}

static int FdFault(const char *call, int fd, int wantDirectory) {
  if (!getenv("AIMWRIGHT_FAULT"))
    return 0;
  struct stat st;
  if (fstat(fd, &st) != 0 || (S_ISDIR(st.st_mode) != 0) != (wantDirectory != 0))
    return 0;
  if (!wantDirectory && !S_ISREG(st.st_mode))
    return 0;
  char path[4096];
  return FaultFor(call, PathOfFd(fd, path, sizeof path));
}

static int OpenFault(const char *path, int flags) {
  int code = FaultFor("open", path);
  if (!code && (flags & O_TMPFILE) == O_TMPFILE)
    code = FaultFor("tmpfile", path);
  return code;
}

#define OPEN_LIKE(name, ...)                                                                       \
  int name(const char *path, int flags, ...) {                                                     \
    mode_t mode = 0;                                                                               \
    if (flags & (O_CREAT | O_TMPFILE)) {                                                           \
      va_list ap;                                                                                  \
      va_start(ap, flags);                                                                         \
      mode = va_arg(ap, mode_t);                                                                   \
      va_end(ap);                                                                                  \
    }                                                                                              \
    const int code = OpenFault(path, flags);                                                       \
    if (code) {                                                                                    \
      errno = code;                                                                                \
      return -1;                                                                                   \
    }                                                                                              \
    int (*real)(const char *, int, ...) = Next(#name);                                             \
    return real(path, flags, mode);                                                                \
  }

OPEN_LIKE(open)
OPEN_LIKE(open64)

#define OPENAT_LIKE(name)                                                                          \
  int name(int dirfd, const char *path, int flags, ...) {                                          \
    mode_t mode = 0;                                                                               \
    if (flags & (O_CREAT | O_TMPFILE)) {                                                           \
      va_list ap;                                                                                  \
      va_start(ap, flags);                                                                         \
      mode = va_arg(ap, mode_t);                                                                   \
      va_end(ap);                                                                                  \
    }                                                                                              \
    const int code = OpenFault(path, flags);                                                       \
    if (code) {                                                                                    \
      errno = code;                                                                                \
      return -1;                                                                                   \
    }                                                                                              \
    int (*real)(int, const char *, int, ...) = Next(#name);                                        \
    return real(dirfd, path, flags, mode);                                                         \
  }

OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

ssize_t write(int fd, const void *data, size_t size) {
  const int code = FdFault("write", fd, 0);
  if (code) {
    errno = code;
    return -1;
  }
  ssize_t (*real)(int, const void *, size_t) = Next("write");
  return real(fd, data, size);
}

// A copy made by the system writes to its target like a write.
ssize_t copy_file_range(int from, off64_t *fromOffset, int to, off64_t *toOffset, size_t size,
                        unsigned int flags) {
  int code = FdFault("copy_file_range", to, 0); // as where the system cannot copy itself
  if (!code)
    code = FdFault("write", to, 0);
  if (code) {
    errno = code;
    return -1;
  }
  ssize_t (*real)(int, off64_t *, int, off64_t *, size_t, unsigned int) = Next("copy_file_range");
  return real(from, fromOffset, to, toOffset, size, flags);
}

static int SyncFault(int fd) {
  int code = FdFault("fsync", fd, 0);
  if (!code)
    code = FdFault("dirsync", fd, 1);
  return code;
}

int fsync(int fd) {
  const int code = SyncFault(fd);
  if (code) {
    errno = code;
    return -1;
  }
  int (*real)(int) = Next("fsync");
  return real(fd);
}

int fdatasync(int fd) {
  const int code = SyncFault(fd);
  if (code) {
    errno = code;
    return -1;
  }
  int (*real)(int) = Next("fdatasync");
  return real(fd);
}

int close(int fd) {
  const int code = FdFault("close", fd, 0);
  int (*real)(int) = Next("close");
  const int result = real(fd);
  if (code) {
    errno = code;
    return -1;
  }
  return result;
}

int rename(const char *from, const char *to) {
  const int code = FaultFor("rename", to);
  if (code) {
    errno = code;
    return -1;
  }
  int (*real)(const char *, const char *) = Next("rename");
  return real(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to) {
  const int code = FaultFor("rename", to);
  if (code) {
    errno = code;
    return -1;
  }
  int (*real)(int, const char *, int, const char *) = Next("renameat");
  return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags) {
  const int code = FaultFor("rename", to);
  if (code) {
    errno = code;
    return -1;
  }
  int (*real)(int, const char *, int, const char *, unsigned) = Next("renameat2");
  return real(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags) {
  const int code = FaultFor("link", to);
  if (code) {
    errno = code;
    return -1;
  }
  int (*real)(int, const char *, int, const char *, int) = Next("linkat");
  return real(fromDir, from, toDir, to, flags);
}

int mkdir(const char *path, mode_t mode) {
  const int code = FaultFor("mkdir", path);
  if (code) {
    errno = code;
    return -1;
  }
  int (*real)(const char *, mode_t) = Next("mkdir");
  return real(path, mode);
}
