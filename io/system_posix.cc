// The system calls of io/system.h and io/signals.h on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "io/signals.h"
#include "io/system.h"

namespace dass42 {
namespace os {

long read_some(int descriptor, char* buffer, std::size_t size, int& error_number) {
  const long got = static_cast<long>(::read(descriptor, buffer, size));
  if (got < 0) error_number = errno;
  return got;
}

long write_some(int descriptor, const char* buffer, std::size_t size, int& error_number) {
  const long wrote = static_cast<long>(::write(descriptor, buffer, size));
  if (wrote < 0) error_number = errno;
  return wrote;
}

bool wait_until_ready(int descriptor, bool writing, int& error_number) {
  if (error_number != EAGAIN && error_number != EWOULDBLOCK) return false;
  pollfd ready{descriptor, static_cast<short>(writing ? POLLOUT : POLLIN), 0};
  while (::poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) {
      error_number = errno;
      return false;
    }
  }
  return true;
}

int open_for_rewrite(const std::string& path, int& error_number) {
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0) error_number = errno;
  return descriptor;
}

std::optional<io_error> lock_exclusive(int descriptor) {
  while (::flock(descriptor, LOCK_EX) != 0) {
    const int error_number = errno;
    if (error_number == EINTR) continue;
    // File systems without locks: the record is written unlocked.
    if (error_number == ENOLCK || error_number == EOPNOTSUPP || error_number == ENOTSUP ||
        error_number == EINVAL) {
      return std::nullopt;
    }
    return error_from_errno(error_number);
  }
  return std::nullopt;
}

std::optional<io_error> empty_file(int descriptor) {
  // Only a regular file has a length to cut, as with O_TRUNC: a device or
  // a pipe that the record's name leads to is written as it is.
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return error_from_errno(errno);
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  while (::ftruncate(descriptor, 0) != 0) {
    if (errno != EINTR) return error_from_errno(errno);
  }
  return std::nullopt;
}

std::optional<io_error> close_file(int descriptor) {
  // A close that is interrupted has still closed the descriptor on Linux,
  // so it is not tried again.
  if (::close(descriptor) != 0) return error_from_errno(errno);
  return std::nullopt;
}

}  // namespace os

void set_signals() {
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGXFSZ, SIG_IGN);
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe_only, nullptr);
}

}  // namespace dass42
