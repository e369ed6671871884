// io/'s interface on POSIX systems: the file system, the byte writer,
// the signals and the tools' files and command line, with the system calls
// of io/system.h.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>
#include <vector>

#include "io/code_page.h"
#include "io/descriptor_io.h"
#include "io/file_system.h"
#include "io/page_files.h"
#include "io/signals.h"
#include "io/system.h"
#include "io/tool_io.h"

namespace dass42 {

long os::read_some(int descriptor, char* buffer, std::size_t size, int& error_number) {
  const long got = static_cast<long>(::read(descriptor, buffer, size));
  if (got < 0) error_number = errno;
  return got;
}

os::input_kind os::prepare_input(int) { return input_kind::bytes; }

std::optional<io_error> write_page_file(const std::string& path, std::string_view content) {
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0) return error_from_errno(errno);
  // A umask that takes the owner's own bits is not followed; it is read
  // once, the program having one thread.
  static const bool owner_masked = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return (mask & 0600) != 0;
  }();
  std::optional<io_error> error;
  if (owner_masked && ::fchmod(descriptor, 0600) != 0) error = error_from_errno(errno);
  for (std::size_t at = 0; !error && at < content.size();) {
    const ssize_t wrote = ::write(descriptor, content.data() + at, content.size() - at);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      error = error_from_errno(wrote < 0 ? errno : EIO);
    } else {
      at += static_cast<std::size_t>(wrote);
    }
  }
  if (::close(descriptor) != 0 && !error) error = error_from_errno(errno);
  return error;
}

void os::forget_typed(int descriptor) {
  if (::isatty(descriptor) == 1) ::tcflush(descriptor, TCIFLUSH);
}

bool os::is_regular_file(int descriptor) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

long byte_writer::write_some(int descriptor, const char* buffer, std::size_t size,
                             int& error_number) {
  const long wrote = static_cast<long>(::write(descriptor, buffer, size));
  if (wrote < 0) error_number = errno;
  return wrote;
}

bool os::wait_until_ready(int descriptor, bool writing, int& error_number) {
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

std::optional<io_error> file_system::look(const std::string& path, entry& found) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) return error_from_errno(errno);
    found = entry{};
    return std::nullopt;
  }
  entry_kind kind = entry_kind::special;
  if (S_ISREG(status.st_mode)) kind = entry_kind::regular;
  if (S_ISDIR(status.st_mode)) kind = entry_kind::directory;
  if (S_ISLNK(status.st_mode)) kind = entry_kind::link;
  found =
      entry{kind, status.st_uid == ::geteuid(), static_cast<unsigned>(status.st_mode & 0777),
            static_cast<unsigned>(status.st_mode & S_IFMT), static_cast<unsigned>(status.st_gid)};
  return std::nullopt;
}

std::optional<io_error> file_system::read_start(const std::string& path, std::size_t most,
                                                std::string& content) {
  return read_file(path, content, most);
}

std::optional<io_error> file_system::read_link(const std::string& path, std::string& target) {
  // A link's length is known from lstat, but it may change meanwhile: read
  // into a buffer that grows until the whole target fits.
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t size = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (size < 0) return error_from_errno(errno);
    if (static_cast<std::size_t>(size) < buffer.size()) {
      target.assign(buffer, 0, static_cast<std::size_t>(size));
      return std::nullopt;
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<io_error> file_system::create_new(const std::string& prefix, int& descriptor,
                                                std::string& name) {
  // mkostemp creates the file exclusively, readable and writable by its
  // owner alone, under a name no other file has.
  std::string pattern = prefix + "XXXXXX";
  const int made = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (made < 0) return error_from_errno(errno);
  descriptor = made;
  name = std::move(pattern);
  return std::nullopt;
}

std::optional<io_error> file_system::open_existing(const std::string& path, const entry& looked,
                                                   int& descriptor) {
  // Not following a link and checking what was opened keep a link or a
  // regular file swapped in after the look from being written in place;
  // not blocking keeps a FIFO without a reader from holding the run.
  const int opened =
      ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) return error_from_errno(errno);
  struct stat status {};
  std::optional<io_error> error;
  if (::fstat(opened, &status) != 0) {
    error = error_from_errno(errno);
  } else if (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode) ||
             static_cast<unsigned>(status.st_mode & S_IFMT) != looked.type) {
    error = io_error{kChangedMeanwhile};
  }
  if (error) {
    ::close(opened);
    return error;
  }
  descriptor = opened;
  return std::nullopt;
}

std::optional<io_error> file_system::group_of(int descriptor, unsigned& group) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return error_from_errno(errno);
  group = static_cast<unsigned>(status.st_gid);
  return std::nullopt;
}

std::optional<io_error> file_system::set_group(int descriptor, unsigned group) {
  if (::fchown(descriptor, static_cast<uid_t>(-1), static_cast<gid_t>(group)) != 0) {
    return error_from_errno(errno);
  }
  return std::nullopt;
}

std::optional<io_error> file_system::set_permissions(int descriptor, unsigned permissions) {
  if (::fchmod(descriptor, static_cast<mode_t>(permissions)) != 0) return error_from_errno(errno);
  return std::nullopt;
}

std::optional<io_error> file_system::sync(int descriptor) {
  while (::fsync(descriptor) != 0) {
    if (errno != EINTR) return error_from_errno(errno);
  }
  return std::nullopt;
}

std::optional<io_error> file_system::close(int descriptor) {
  // A close that is interrupted has still closed the descriptor on Linux,
  // so it is not tried again.
  if (::close(descriptor) != 0) return error_from_errno(errno);
  return std::nullopt;
}

std::optional<io_error> file_system::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return error_from_errno(errno);
  return std::nullopt;
}

std::optional<io_error> file_system::sync_folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) return error_from_errno(errno);
  std::optional<io_error> error;
  while (::fsync(opened) != 0) {
    // A file system that cannot flush a folder at all has nothing to flush.
    if (errno == EINVAL) break;
    if (errno != EINTR) {
      error = error_from_errno(errno);
      break;
    }
  }
  ::close(opened);
  return error;
}

std::optional<io_error> file_system::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return error_from_errno(errno);
  return std::nullopt;
}

std::optional<io_error> read_file(const std::string& path, std::string& content, std::size_t most) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return error_from_errno(errno);
  struct stat status {};
  std::optional<io_error> error;
  if (::fstat(descriptor, &status) != 0) {
    error = error_from_errno(errno);
  } else if (S_ISDIR(status.st_mode)) {
    error = error_from_errno(EISDIR);
  }
  content.clear();
  char buffer[64 * 1024];
  while (!error && content.size() <= most) {
    const ssize_t got =
        ::read(descriptor, buffer, std::min(sizeof buffer, most + 1 - content.size()));
    if (got == 0) break;
    if (got > 0) {
      content.append(buffer, static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      error = error_from_errno(errno);
    }
  }
  ::close(descriptor);
  return error;
}

bool is_terminal(int descriptor) { return ::isatty(descriptor) == 1; }

bool console_of_its_own() { return false; }

std::string manual_name(std::string_view page) {
  return "the manual page " + std::string(page) + "(1)";
}

std::vector<std::string> command_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string program_path(const std::string& fallback) { return fallback; }

void write_bytes_as_they_are(int) {}

std::string_view text_line_end() { return "\n"; }

namespace {

// The signal mask from before the `interruptions_held` that lives now.
sigset_t mask_before_hold;

}  // namespace

interruptions_held::interruptions_held() {
  // Every signal that would end the process is held, whoever sends it,
  // except those a fault of the program raises (and abort's), which must
  // end it at once; those that stop or are ignored by default are left as
  // they are. SIGKILL and SIGSTOP cannot be held.
  sigset_t interruptions;
  sigfillset(&interruptions);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGCHLD, SIGCONT,
                     SIGURG, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU}) {
    sigdelset(&interruptions, signal);
  }
  sigprocmask(SIG_BLOCK, &interruptions, &mask_before_hold);
}

interruptions_held::~interruptions_held() { sigprocmask(SIG_SETMASK, &mask_before_hold, nullptr); }

void set_signals() {
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGXFSZ, SIG_IGN);
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe_only, nullptr);
}

const legacy_decoder* system_code_page() { return nullptr; }

file_system& system_file_system() {
  static file_system files;
  return files;
}

}  // namespace dass42
