// A run of the built program, for the session tests: on the slave side of a
// pseudo-terminal or with pipes for its standard streams, typed at and read
// from by the test, with every wait a bounded poll. The build gives the
// emulator of a cross build as DASS42_EMULATOR.
#ifndef DASS42_TESTS_PROGRAM_SESSION_H_
#define DASS42_TESTS_PROGRAM_SESSION_H_

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
// forkpty: <pty.h> on Linux, <util.h> on macOS and the BSDs, <libutil.h> on
// FreeBSD.
#if defined(__APPLE__) || defined(__OpenBSD__) || defined(__NetBSD__)
#include <util.h>
#elif defined(__FreeBSD__)
#include <libutil.h>
#else
#include <pty.h>
#endif
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace dass42 {

using clock_type = std::chrono::steady_clock;

// How long a test waits for what it expects before it fails.
inline constexpr std::chrono::milliseconds kPatience{5000};

// How the program's standard streams are connected.
enum class connection { terminal, pipes };

inline void PrintTo(connection how, std::ostream* out) {
  *out << (how == connection::terminal ? "terminal" : "pipes");
}

// What a parent may have left the program with, besides its connection.
struct inheritance {
  bool nonblocking_input = false;   // standard input is non-blocking
  bool nonblocking_output = false;  // standard output (and error) is non-blocking
  bool small_output_pipe = false;   // the output pipe holds as little as it can
  bool sigpipe_blocked = false;     // SIGPIPE is blocked
  // Standard error is a pipe of its own, non-blocking, as small as it can
  // be, and already full when the program starts.
  bool full_error_pipe = false;
};

// Makes the pipe that `descriptor` writes hold as little as it can.
inline void make_pipe_small(int descriptor) {
#ifdef F_SETPIPE_SZ
  fcntl(descriptor, F_SETPIPE_SZ, 4096);
#else
  (void)descriptor;
#endif
}

inline void make_nonblocking(int descriptor) {
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

// One run of the program, on the slave side of a pseudo-terminal or with a
// pipe for its input and one for its output (which standard error shares,
// unless it is to be a full pipe of its own).
// In a cross build, the build's emulator (DASS42_EMULATOR) runs the program.
class program_session {
 public:
  program_session(const std::string& program, const std::filesystem::path& dir,
                  connection how = connection::terminal, inheritance given = {})
      : how_(how) {
    if (how == connection::terminal) {
      int master = -1;
      pid_ = forkpty(&master, nullptr, nullptr, nullptr);
      keys_ = output_ = master;
    } else {
      int in[2], out[2], err[2];
      if (pipe(in) != 0 || pipe(out) != 0) return;
      if (given.nonblocking_input) make_nonblocking(in[0]);
      if (given.nonblocking_output) make_nonblocking(out[1]);
      if (given.small_output_pipe) make_pipe_small(out[1]);
      if (given.full_error_pipe) {
        if (pipe(err) != 0) return;
        make_nonblocking(err[1]);
        make_pipe_small(err[1]);
        const std::string block(512, 'x');
        for (long wrote = 0; (wrote = write(err[1], block.data(), block.size())) > 0;) {
          error_filler_.append(block, 0, static_cast<std::size_t>(wrote));
        }
      } else {
        err[0] = -1;
        err[1] = out[1];
      }
      pid_ = fork();
      if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        if (err[0] >= 0) close(err[0]), close(err[1]);
      } else {
        close(in[0]), close(out[1]);
        if (err[0] >= 0) close(err[1]);
        keys_ = in[1];
        output_ = out[0];
        errors_ = err[0];
      }
    }
    if (pid_ == 0) {
      if (given.sigpipe_blocked) {
        sigset_t pipe_only;
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        sigprocmask(SIG_BLOCK, &pipe_only, nullptr);
      }
      if (chdir(dir.c_str()) != 0) _exit(126);
      const char* emulator = DASS42_EMULATOR;
      if (*emulator != '\0') {
        execlp(emulator, emulator, program.c_str(), static_cast<char*>(nullptr));
      } else {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
  }
  ~program_session() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (keys_ >= 0 && keys_ != output_) close(keys_);
    if (output_ >= 0) close(output_);
    if (errors_ >= 0) close(errors_);
  }
  program_session(const program_session&) = delete;
  program_session& operator=(const program_session&) = delete;

  bool started() const { return pid_ > 0 && output_ >= 0; }

  // Stops reading what the program shows, as `head` does once it has
  // enough; with pipes, the program's output then has no reader.
  void stop_reading() {
    if (output_ >= 0 && output_ != keys_) close(output_);
    output_ = -1;
  }

  // Types `keys`, whether or not the program is still there to read them.
  void type_if_running(const std::string& keys) {
    if (write(keys_, keys.data(), keys.size()) < 0) return;
  }

  void type(const std::string& keys) {
    ASSERT_EQ(write(keys_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Ends the input as Ctrl-D at the start of a line does at a terminal, or
  // as closing the pipe does.
  void end_input() {
    if (keys_ < 0) return;
    if (how_ == connection::terminal) {
      if (!status_) type("\x04");
    } else {
      close(keys_);
      keys_ = -1;
    }
  }

  // Reads the screen until `text` appears after everything matched before;
  // false after `limit`. Carriage returns the terminal adds are dropped.
  bool wait_for(const std::string& text, std::chrono::milliseconds limit = kPatience) {
    const auto deadline = clock_type::now() + limit;
    for (;;) {
      const std::size_t at = screen_.find(text, matched_);
      if (at != std::string::npos) {
        matched_ = at + text.size();
        return true;
      }
      if (!read_some(deadline)) return false;
    }
  }

  // Reads what the program shows until it closes its output, pausing for
  // `pause` before each read, as a slow reader does; false after `limit`.
  bool read_to_end(std::chrono::milliseconds pause = std::chrono::milliseconds(0),
                   std::chrono::milliseconds limit = kPatience) {
    const auto deadline = clock_type::now() + limit;
    for (;;) {
      std::this_thread::sleep_for(pause);
      if (!read_some(deadline)) return clock_type::now() < deadline;
    }
  }

  // Everything the program has shown so far.
  const std::string& screen() const { return screen_; }

  // What filled standard error before the program started, with
  // `full_error_pipe`.
  const std::string& error_filler() const { return error_filler_; }

  // Reads standard error, with `full_error_pipe`, until the program closes
  // it; everything it held, or nothing after `limit`.
  std::optional<std::string> read_errors_to_end(std::chrono::milliseconds limit = kPatience) {
    const auto deadline = clock_type::now() + limit;
    std::string errors;
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
      pollfd fd{errors_, POLLIN, 0};
      if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
        return std::nullopt;
      }
      char buffer[4096];
      const ssize_t got = read(errors_, buffer, sizeof buffer);
      if (got <= 0) return errors;
      errors.append(buffer, static_cast<std::size_t>(got));
    }
  }

  // The processor time the program used, user and system, once it has
  // exited.
  double cpu_seconds() const {
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage_.ru_utime) + seconds(usage_.ru_stime);
  }

  // Waits for the program to exit and returns its wait status, or nothing
  // after `limit`.
  std::optional<int> wait_exit(std::chrono::milliseconds limit = kPatience) {
    const auto deadline = clock_type::now() + limit;
    while (!status_) {
      int status = 0;
      if (wait4(pid_, &status, WNOHANG, &usage_) == pid_) {
        status_ = status;
        break;
      }
      if (clock_type::now() >= deadline) break;
      read_some(std::min(deadline, clock_type::now() + std::chrono::milliseconds(20)));
    }
    return status_;
  }

 private:
  // Appends what the terminal shows until `deadline`; false when nothing
  // more came.
  bool read_some(clock_type::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now());
    if (left.count() <= 0) return false;
    pollfd fd{output_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) return false;  // the program has closed the terminal
    for (ssize_t k = 0; k < got; ++k) {
      if (buffer[k] != '\r') screen_ += buffer[k];
    }
    return true;
  }

  connection how_;
  pid_t pid_ = -1;
  int keys_ = -1;    // where typed keys go
  int output_ = -1;  // where what the program shows comes from
  int errors_ = -1;  // standard error, when it is a pipe of its own
  std::string screen_;
  std::string error_filler_;
  rusage usage_{};
  std::size_t matched_ = 0;
  std::optional<int> status_;
};

// How the program in `session` ended, waiting for it a while: "exit status
// N", "killed by signal N", or "still running".
inline std::string how_it_ended(program_session& session) {
  const std::optional<int> status = session.wait_exit();
  if (!status) return "still running";
  if (WIFEXITED(*status)) return "exit status " + std::to_string(WEXITSTATUS(*status));
  if (WIFSIGNALED(*status)) return "killed by signal " + std::to_string(WTERMSIG(*status));
  return "stopped";
}

}  // namespace dass42

#endif  // DASS42_TESTS_PROGRAM_SESSION_H_
