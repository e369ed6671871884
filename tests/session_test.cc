// Runs the built program in a pseudo-terminal, and with pipes for its
// standard streams as a script would, typing line by line and reading what
// it shows in between; and with another program's lock on its record.
// Every wait is a bounded poll for text or for the program's exit.
#include <fcntl.h>
#include <gmock/gmock.h>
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
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "dialogue/dialogue.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "result_file/result_file.h"
#include "tests/test_support.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using clock_type = std::chrono::steady_clock;

constexpr milliseconds kPatience{5000};

// The most processor time a whole run may take that waits, rather than
// spins, through a pause of a second in its input; an emulated or
// instrumented program needs more of it to start.
const double kMostProcessorTime = *DASS42_EMULATOR != '\0' ? 0.5 : 0.1;

// How the program's standard streams are connected.
enum class connection { terminal, pipes };

void PrintTo(connection how, std::ostream* out) {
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
void make_pipe_small(int descriptor) {
#ifdef F_SETPIPE_SZ
  fcntl(descriptor, F_SETPIPE_SZ, 4096);
#else
  (void)descriptor;
#endif
}

void make_nonblocking(int descriptor) {
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

// One run of the program, on the slave side of a pseudo-terminal or with a
// pipe for its input and one for its output (which standard error shares,
// unless it is to be a full pipe of its own).
// In a cross build, the build's emulator (DASS42_EMULATOR) runs the program.
class program_session {
 public:
  program_session(const std::string& program, const fs::path& dir,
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
  bool wait_for(const std::string& text, milliseconds limit = kPatience) {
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
  bool read_to_end(milliseconds pause = milliseconds(0), milliseconds limit = kPatience) {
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
  std::optional<std::string> read_errors_to_end(milliseconds limit = kPatience) {
    const auto deadline = clock_type::now() + limit;
    std::string errors;
    for (;;) {
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - clock_type::now());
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
  std::optional<int> wait_exit(milliseconds limit = kPatience) {
    const auto deadline = clock_type::now() + limit;
    while (!status_) {
      int status = 0;
      if (wait4(pid_, &status, WNOHANG, &usage_) == pid_) {
        status_ = status;
        break;
      }
      if (clock_type::now() >= deadline) break;
      read_some(std::min(deadline, clock_type::now() + milliseconds(20)));
    }
    return status_;
  }

 private:
  // Appends what the terminal shows until `deadline`; false when nothing
  // more came.
  bool read_some(clock_type::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - clock_type::now());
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
std::string how_it_ended(program_session& session) {
  const std::optional<int> status = session.wait_exit();
  if (!status) return "still running";
  if (WIFEXITED(*status)) return "exit status " + std::to_string(WEXITSTATUS(*status));
  if (WIFSIGNALED(*status)) return "killed by signal " + std::to_string(WTERMSIG(*status));
  return "stopped";
}

class SessionTest : public with_scratch_dir<::testing::TestWithParam<connection>> {
 protected:
  void SetUp() override {
    // A program that exits too early fails an assertion on the next key
    // typed, instead of killing the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // In a chroot or container without /dev/pts there is no terminal to
    // run the program in; the pipe variants still run.
    const char* param = ::testing::UnitTest::GetInstance()->current_test_info()->value_param();
    if (param != nullptr && std::string(param) == "terminal") {
      int master = -1, slave = -1;
      if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        GTEST_SKIP() << "no pseudo-terminal could be opened: " << std::strerror(errno);
      }
      close(master), close(slave);
    }
  }

  // Types the identity and 42 answers of `answers`, waiting for each prompt
  // before the line that answers it.
  void answer_everything(program_session& session, const answer_sheet& answers) {
    ASSERT_TRUE(session.wait_for("Hello how are you? \n\n Please enter your first name \n\n"));
    session.type("Ann\n");
    ASSERT_TRUE(session.wait_for("\n Please enter your last name\n\n"));
    session.type("Smith\n");
    ASSERT_TRUE(session.wait_for("\n please enter today's date in format DD/MM/YYYY\n\n"));
    session.type("19/12/2026\n");
    for (int number = 1; number <= kItemCount; ++number) {
      ASSERT_TRUE(session.wait_for(item_prompt(number))) << "item " << number;
      session.type(std::to_string(answers[number]) + "\n");
    }
  }

  std::string record() const { return file_content(dir_ / kResultFileName); }

  // What the program shows and saves for `text`, from the dialogue run in
  // this process, with its record in a directory of its own.
  struct reference {
    std::string out;
    std::string err;
    std::string record;
  };
  reference reference_run(const std::string& text) {
    const fs::path dir = dir_ / "reference";
    fs::create_directory(dir);
    string_source source(text);
    input in(source);
    std::ostringstream out, err;
    EXPECT_EQ(run_questionnaire(in, out, err, (dir / kResultFileName).string()), 0);
    return {out.str(), err.str(), file_content(dir / kResultFileName)};
  }

  // The program the build made, set by the build.
  const std::string program_ = DASS42_PROGRAM;
};

TEST_P(SessionTest, EachPromptIsShownBeforeTheProgramWaits) {
  program_session session(program_, dir_, GetParam());
  ASSERT_TRUE(session.started());
  const answer_sheet answers = counting_answers();
  answer_everything(session, answers);

  ASSERT_TRUE(session.wait_for("Thank you for completing the DASS-42 V3\n\n"));
  ASSERT_TRUE(session.wait_for(std::string(kClosingPrompt)));
  // The record is complete while the closing prompt waits.
  std::ostringstream expected;
  format_result_record(expected, respondent{"Ann", "Smith", "19/12/2026"}, answers,
                       score_answers(answers), {});
  EXPECT_EQ(record(), expected.str());

  // The line end after the last answer is the first of the two characters,
  // so one ENTER leaves the program waiting and a second ends it.
  session.type("\n");
  EXPECT_FALSE(session.wait_exit(milliseconds(500)).has_value());
  session.type("\n");
  EXPECT_EQ(how_it_ended(session), "exit status 0");
}

TEST_P(SessionTest, WordsAndAnswersTypedAheadAreTakenWithoutWaiting) {
  program_session session(program_, dir_, GetParam());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(" Please enter your first name \n\n"));
  session.type("Ann Smith\n");
  ASSERT_TRUE(session.wait_for("\n Please enter your last name\n\n"));
  ASSERT_TRUE(session.wait_for("\n please enter today's date in format DD/MM/YYYY\n\n"));
  session.type("19/12\n");
  ASSERT_TRUE(session.wait_for(item_prompt(1)));
  session.type("0 1 2\n");
  ASSERT_TRUE(session.wait_for(item_prompt(4)));
  std::string rest;
  for (int number = 4; number <= kItemCount; ++number) rest += "3 ";
  session.type(rest + "\n");
  ASSERT_TRUE(session.wait_for(std::string(kClosingPrompt)));
  // Some text and one ENTER end the run as well.
  session.type("ok\n");
  EXPECT_EQ(how_it_ended(session), "exit status 0");
  EXPECT_THAT(record(), StartsWith("Ann\tSmith\t19/12\n"));
}

// One answer that is not a number ends the answering: the warning is the
// last thing above the closing prompt, which then does not wait.
TEST_P(SessionTest, NonNumberEndsTheAnsweringWithAWarning) {
  program_session session(program_, dir_, GetParam());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(" Please enter your first name \n\n"));
  session.type("Ann Smith 19/12\n");
  ASSERT_TRUE(session.wait_for(item_prompt(1)));
  session.type("1 2.5\n");
  ASSERT_TRUE(session.wait_for(item_prompt(42)));
  ASSERT_TRUE(session.wait_for("Thank you for completing the DASS-42 V3\n\n"));
  ASSERT_TRUE(session.wait_for(
      "dass42: warning: Q3 to Q42 were not answered and count as 0: \".5\" at Q3 is not a "
      "whole number\n" +
      std::string(kClosingPrompt)));
  EXPECT_EQ(how_it_ended(session), "exit status 0");
}

TEST_P(SessionTest, EndOfInputAtTheFirstPromptRunsStraightToTheEnd) {
  program_session session(program_, dir_, GetParam());
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(" Please enter your first name \n\n"));
  session.end_input();
  ASSERT_TRUE(session.wait_for(item_prompt(42)));
  ASSERT_TRUE(session.wait_for(" Your Depression scale result is 0\n\n"));
  ASSERT_TRUE(session.wait_for("\n\n Normal - NO ANXIETY\n"));
  ASSERT_TRUE(session.wait_for(
      "dass42: warning: the input ended before the first name, so no record was saved\n" +
      std::string(kClosingPrompt)));
  EXPECT_EQ(how_it_ended(session), "exit status 1");
  EXPECT_FALSE(fs::exists(dir_ / kResultFileName));
}

// A reader that has gone ends the program, even where SIGPIPE was ignored
// for it (this test ignores it) or blocked, instead of leaving it waiting
// for answers to prompts nobody sees.
TEST_F(SessionTest, OutputWhoseReaderHasGoneEndsTheProgram) {
  for (bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "SIGPIPE ignored and blocked" : "SIGPIPE ignored");
    inheritance given;
    given.sigpipe_blocked = blocked;
    program_session session(program_, dir_, connection::pipes, given);
    ASSERT_TRUE(session.started());
    session.stop_reading();
    // The program is killed at the first prompt it writes after this, and
    // if it wrote the first one before, the next answer makes it write
    // another.
    session.type_if_running("Ann\n");
    EXPECT_EQ(how_it_ended(session), "killed by signal " + std::to_string(SIGPIPE));
  }
}

// A non-blocking standard input, whose writer pauses between the identity
// and the answers, gives the run it gives when blocking, and the program
// sleeps through the pause rather than spinning on the empty pipe.
TEST_F(SessionTest, NonBlockingInputWaitsForWhatIsTyped) {
  const std::string identity = "Ann\nSmith\n19/12/2026\n";
  std::string answers;
  for (int number = 1; number <= kItemCount; ++number) answers += std::to_string(number % 4) + "\n";
  answers += "\n";
  inheritance given;
  given.nonblocking_input = true;
  program_session session(program_, dir_, connection::pipes, given);
  ASSERT_TRUE(session.started());
  session.type(identity);
  ASSERT_TRUE(session.wait_for(item_prompt(1)));
  std::this_thread::sleep_for(milliseconds(1000));
  // The input stays open until the closing prompt is on screen, so that a
  // wait for the wrong event cannot be woken by the input's end instead.
  session.type(answers.substr(0, answers.size() - 1));
  ASSERT_TRUE(session.wait_for(std::string(kClosingPrompt)));
  session.type("\n");
  session.end_input();
  ASSERT_TRUE(session.read_to_end());
  EXPECT_EQ(how_it_ended(session), "exit status 0");
  const reference expected = reference_run(identity + answers);
  EXPECT_EQ(session.screen(), expected.out);
  EXPECT_EQ(record(), expected.record);
  // A program that spins uses about the whole second; one that waits, a
  // few milliseconds for the whole run.
  EXPECT_LT(session.cpu_seconds(), kMostProcessorTime);
}

// A small non-blocking pipe on standard output, read slowly, loses nothing
// of a first name much longer than the pipe holds.
TEST_F(SessionTest, NonBlockingOutputWaitsForTheReader) {
  std::string text = std::string(100 * 1024, 'A') + " Smith 19/12/2026\n";
  for (int number = 1; number <= kItemCount; ++number) text += "1 ";
  text += "\n\n";
  inheritance given;
  given.nonblocking_output = true;
  given.small_output_pipe = true;
  program_session session(program_, dir_, connection::pipes, given);
  ASSERT_TRUE(session.started());
  session.type(text);
  session.end_input();
  ASSERT_TRUE(session.read_to_end(milliseconds(1), milliseconds(20000)));
  EXPECT_EQ(how_it_ended(session), "exit status 0");
  const reference expected = reference_run(text);
  EXPECT_EQ(session.screen().size(), expected.out.size());
  EXPECT_TRUE(session.screen() == expected.out);
  EXPECT_EQ(record(), expected.record);
}

// Standard error that is a full non-blocking pipe when the warnings come
// keeps the program waiting until its reader drains it, and loses no line.
TEST_F(SessionTest, NonBlockingErrorWaitsForTheReader) {
  const std::string text = "Ann Smith 19/12\n9 2.5\n";
  inheritance given;
  given.full_error_pipe = true;
  program_session session(program_, dir_, connection::pipes, given);
  ASSERT_TRUE(session.started());
  ASSERT_FALSE(session.error_filler().empty());
  session.type(text);
  session.end_input();
  ASSERT_TRUE(session.wait_for(item_prompt(kItemCount)));
  EXPECT_FALSE(session.wait_exit(milliseconds(1000)).has_value());
  const std::optional<std::string> errors = session.read_errors_to_end();
  ASSERT_TRUE(errors.has_value());
  ASSERT_TRUE(session.read_to_end());
  EXPECT_EQ(how_it_ended(session), "exit status 0");
  const reference expected = reference_run(text);
  EXPECT_THAT(expected.err, HasSubstr("answers outside 0 to 3 are counted as typed: Q1 9\n"));
  EXPECT_TRUE(*errors == session.error_filler() + expected.err)
      << errors->substr(std::min(errors->size(), session.error_filler().size()));
  EXPECT_EQ(session.screen(), expected.out);
}

// A lock that another program holds on the record neither holds the run
// up nor keeps it from saving: the record is replaced, not written into.
TEST_F(SessionTest, LockedRecordDoesNotHoldTheRunUp) {
  const std::string earlier = "an earlier record\n";
  std::ofstream(dir_ / kResultFileName, std::ios::binary) << earlier;
  const int other_program = open((dir_ / kResultFileName).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other_program, 0);
  ASSERT_EQ(flock(other_program, LOCK_EX), 0);

  std::string text = "Ann Smith 19/12/2026\n";
  for (int number = 1; number <= kItemCount; ++number) text += std::to_string(number % 4) + " ";
  text += "\n\n";
  const reference expected = reference_run(text);
  program_session session(program_, dir_, connection::pipes);
  ASSERT_TRUE(session.started());
  session.type(text);
  session.end_input();
  ASSERT_TRUE(session.read_to_end());
  EXPECT_EQ(how_it_ended(session), "exit status 0");
  EXPECT_EQ(session.screen(), expected.out);
  EXPECT_EQ(record(), expected.record);
  close(other_program);
}

INSTANTIATE_TEST_SUITE_P(Connections, SessionTest,
                         ::testing::Values(connection::terminal, connection::pipes),
                         [](const ::testing::TestParamInfo<connection>& info) {
                           return info.param == connection::terminal ? "terminal" : "pipes";
                         });

}  // namespace
}  // namespace dass42
