// A library to preload (LD_PRELOAD) into the real dass42, for the tests
// that check the save at the system call: it logs the calls that save a
// file, by descriptor and by path, and fails the ones asked for, where a
// double of the file system in the process could not see them.
//
//   DASS42_TRACE=FILE   append one line per call to FILE:
//                         open PATH FD            (a folder opened to flush)
//                         fsync FD PATH KIND      (KIND file or folder)
//                         rename FROM TO
//                         write FD COUNT          (standard output and error)
//   DASS42_FAIL=KIND:ERRNO
//                       make every fsync of a KIND (file or folder) fail with
//                       errno ERRNO (a number), after logging it
//   DASS42_HOSTILE=1    the system at its least helpful, as it may lawfully
//                       be: every read and write moves at most one byte,
//                       and every other call of read, write, poll and fsync
//                       is interrupted (EINTR) before it does anything;
//                       every third write to standard output or error finds
//                       it full (EAGAIN), as a non-blocking pipe may be
// Linux only: the paths come from /proc/self/fd.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Appends `line` to the trace, with the system call itself, so that the
// logging never goes through the functions logged.
void log_line(const std::string& line) {
  const char* path = std::getenv("DASS42_TRACE");
  if (path == nullptr) return;
  const int saved = errno;
  const int trace = static_cast<int>(
      syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
  if (trace >= 0) {
    const std::string text = line + "\n";
    (void)syscall(SYS_write, trace, text.data(), text.size());
    (void)syscall(SYS_close, trace);
  }
  errno = saved;
}

// What descriptor `fd` stands for.
std::string path_of(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t size = readlink(link, target, sizeof target - 1);
  return size < 0 ? std::string("?") : std::string(target, static_cast<std::size_t>(size));
}

bool is_folder(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// The error number that an fsync of `kind` is to fail with, or 0.
int failure_for(const char* kind) {
  const char* fail = std::getenv("DASS42_FAIL");
  if (fail == nullptr) return 0;
  const std::size_t length = std::strlen(kind);
  if (std::strncmp(fail, kind, length) != 0 || fail[length] != ':') return 0;
  return std::atoi(fail + length + 1);
}

// True in a hostile run.
bool hostile() {
  static const bool on = std::getenv("DASS42_HOSTILE") != nullptr;
  return on;
}

// True on every other call with the same `count`: the call is to be
// interrupted before it does anything.
bool interrupted(unsigned& count) {
  if (!hostile() || ++count % 2 == 0) return false;
  errno = EINTR;
  return true;
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int fsync(int fd) {
  static const auto real = next<int (*)(int)>("fsync");
  static unsigned calls = 0;
  if (interrupted(calls)) return -1;
  const char* kind = is_folder(fd) ? "folder" : "file";
  log_line("fsync " + std::to_string(fd) + " " + path_of(fd) + " " + kind);
  if (const int error = failure_for(kind)) {
    errno = error;
    return -1;
  }
  return real(fd);
}

int rename(const char* from, const char* to) {
  static const auto real = next<int (*)(const char*, const char*)>("rename");
  log_line(std::string("rename ") + from + " " + to);
  return real(from, to);
}

int open(const char* path, int flags, ...) {
  static const auto real = next<int (*)(const char*, int, ...)>("open");
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  const int fd = real(path, flags, mode);
  if ((flags & O_DIRECTORY) != 0) {
    log_line(std::string("open ") + path + " " + std::to_string(fd));
  }
  return fd;
}

ssize_t write(int fd, const void* data, size_t size) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  static unsigned calls = 0, full = 0;
  if (interrupted(calls)) return -1;
  if (hostile() && (fd == 1 || fd == 2) && ++full % 3 == 0) {
    errno = EAGAIN;
    return -1;
  }
  if (fd == 1 || fd == 2) log_line("write " + std::to_string(fd) + " " + std::to_string(size));
  return real(fd, data, hostile() && size > 1 ? 1 : size);
}

ssize_t read(int fd, void* data, size_t size) {
  static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
  static unsigned calls = 0;
  if (interrupted(calls)) return -1;
  return real(fd, data, hostile() && size > 1 ? 1 : size);
}

int poll(struct pollfd* fds, nfds_t count, int timeout) {
  static const auto real = next<int (*)(struct pollfd*, nfds_t, int)>("poll");
  static unsigned calls = 0;
  if (interrupted(calls)) return -1;
  return real(fds, count, timeout);
}

}  // extern "C"
