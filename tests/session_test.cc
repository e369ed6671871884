// Runs the built program in a pseudo-terminal, and with pipes for its
// standard streams as a script would, typing line by line and reading what
// it shows in between; and with another program's lock on its record.
// Every wait is a bounded poll for text or for the program's exit.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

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
#include "tests/program_session.h"
#include "tests/questionnaire_run.h"
#include "tests/test_support.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The most processor time a whole run may take that waits, rather than
// spins, through a pause of a second in its input; an emulated or
// instrumented program needs more of it to start.
const double kMostProcessorTime = *DASS42_EMULATOR != '\0' ? 0.5 : 0.1;

// Why no pseudo-terminal can be opened here, as in a chroot or container
// without /dev/pts; nothing when one can.
std::optional<std::string> no_terminal() {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    return "no pseudo-terminal could be opened: " + std::string(std::strerror(errno));
  }
  close(master), close(slave);
  return std::nullopt;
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
      if (const std::optional<std::string> why = no_terminal()) GTEST_SKIP() << *why;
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
    const run_output run = run_in_folder(dir, text);
    EXPECT_EQ(run.status, 0);
    return {run.out, run.err, file_content(dir / kResultFileName)};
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
  session.type("19/12/2026\n");
  ASSERT_TRUE(session.wait_for(item_prompt(1)));
  session.type("0 1 2\n");
  ASSERT_TRUE(session.wait_for(item_prompt(4)));
  session.type(answers_of(3, kItemCount - 3) + "\n");
  ASSERT_TRUE(session.wait_for(std::string(kClosingPrompt)));
  // Some text and one ENTER end the run as well.
  session.type("ok\n");
  EXPECT_EQ(how_it_ended(session), "exit status 0");
  EXPECT_THAT(record(), StartsWith("Ann\tSmith\t19/12/2026\n"));
}

// From a pipe, one answer that is not a number ends the answering: the
// warning is the last thing above the closing prompt, which then does not
// wait.
TEST_F(SessionTest, NonNumberFromAPipeEndsTheAnsweringWithAWarning) {
  program_session session(program_, dir_, connection::pipes);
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

// At a terminal, a date that is not a calendar date written day first and
// an answer that is not a rating of 0 to 3 are asked again, each with its
// hint and its prompt, the rest of the line discarded; what follows lands
// on the statement asked, and a slip put right leaves no warning.
TEST_F(SessionTest, SlipsAtATerminalAreAskedAgain) {
  if (const std::optional<std::string> why = no_terminal()) GTEST_SKIP() << *why;
  program_session session(program_, dir_, connection::terminal);
  ASSERT_TRUE(session.started());
  const std::string date_prompt = "\n please enter today's date in format DD/MM/YYYY\n\n";
  ASSERT_TRUE(session.wait_for(" Please enter your first name \n\n"));
  session.type("Ann\n");
  ASSERT_TRUE(session.wait_for("\n Please enter your last name\n\n"));
  session.type("Lee\n");
  ASSERT_TRUE(session.wait_for(date_prompt));
  for (const char* slip : {"Jones", "31/02/2027 19/12/2026", "19/12", "1/2/27"}) {
    SCOPED_TRACE(slip);
    session.type(std::string(slip) + "\n");
    ASSERT_TRUE(session.wait_for(std::string(kDateHint) + date_prompt));
  }
  session.type("1/2/2027\n");
  ASSERT_TRUE(session.wait_for(item_prompt(1)));

  // Each slip at Q1, then one at Q2 after an answer typed ahead, whose
  // rest of the line is discarded with it.
  for (const char* slip : {"l", "7", "-1", "2.5", "1,2", "99999999999", "4 3 2", "+4"}) {
    SCOPED_TRACE(slip);
    session.type(std::string(slip) + "\n");
    ASSERT_TRUE(session.wait_for(std::string(kRatingHint) + item_prompt(1)));
  }
  session.type("\n3 x 1\n");
  ASSERT_TRUE(session.wait_for(item_prompt(2)));
  ASSERT_TRUE(session.wait_for(std::string(kRatingHint) + item_prompt(2)));
  session.type("+2 02 -0 00\n");
  answer_sheet typed;
  typed[1] = 3, typed[2] = 2, typed[3] = 2, typed[4] = 0, typed[5] = 0;
  for (int number = 6; number <= kItemCount; ++number) {
    ASSERT_TRUE(session.wait_for(item_prompt(number))) << "item " << number;
    typed[number] = number % 4;
    session.type(std::to_string(typed[number]) + "\n");
  }
  ASSERT_TRUE(session.wait_for(std::string(kClosingPrompt)));
  session.type("\n\n");
  EXPECT_EQ(how_it_ended(session), "exit status 0");
  EXPECT_THAT(session.screen(), Not(HasSubstr("warning")));
  std::ostringstream expected;
  format_result_record(expected, respondent{"Ann", "Lee", "1/2/2027"}, typed, score_answers(typed),
                       {});
  EXPECT_EQ(record(), expected.str());
}

// Outside a console window of its own, as at any terminal here, a message
// does not keep the program waiting after its closing prompt.
TEST_F(SessionTest, MessageAtATerminalAddsNoWait) {
  fs::create_directory(dir_ / kResultFileName);
  if (const std::optional<std::string> why = no_terminal()) GTEST_SKIP() << *why;
  program_session session(program_, dir_, connection::terminal);
  ASSERT_TRUE(session.started());
  answer_everything(session, counting_answers());
  ASSERT_TRUE(session.wait_for("dass42: could not save the results to dass42result.txt"));
  ASSERT_TRUE(session.wait_for(std::string(kClosingPrompt)));
  session.type("\n\n");
  EXPECT_EQ(how_it_ended(session), "exit status 1");
  session.read_to_end();
  EXPECT_THAT(session.screen(), Not(HasSubstr("Press ENTER to close this window.")));
}

// Ctrl-D at a terminal still ends the answering, with the warning.
TEST_F(SessionTest, EndOfInputAtATerminalEndsTheAnswering) {
  if (const std::optional<std::string> why = no_terminal()) GTEST_SKIP() << *why;
  program_session session(program_, dir_, connection::terminal);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.wait_for(" Please enter your first name \n\n"));
  session.type("Ann Lee 1/2/2027\n");
  ASSERT_TRUE(session.wait_for(item_prompt(1)));
  session.type("1 2\n");
  ASSERT_TRUE(session.wait_for(item_prompt(3)));
  session.end_input();
  ASSERT_TRUE(session.wait_for(
      "dass42: warning: Q3 to Q42 were not answered and count as 0: the input ended before "
      "Q3\n" +
      std::string(kClosingPrompt)));
  EXPECT_EQ(how_it_ended(session), "exit status 0");
  EXPECT_THAT(record(), StartsWith("Ann\tLee\t1/2/2027\n"));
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
  const std::string text =
      typed_run(std::string(100 * 1024, 'A') + " Smith 19/12/2026", answers_of(1));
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

  const std::string text = typed_run("Ann Smith 19/12/2026", typed_answers(counting_answers()));
  const reference expected = reference_run(text);
  program_session session(program_, dir_, connection::pipes);
  ASSERT_TRUE(session.started());
  session.type(text);
  session.end_input();
  ASSERT_TRUE(session.read_to_end());
  EXPECT_EQ(how_it_ended(session), "exit status 0");
  // At a terminal the line that names what was replaced shows among the
  // screen's lines; through pipes it goes to standard error alone.
  std::string screen = session.screen();
  const std::string replaced =
      "dass42: replaced dass42result.txt, which held no record that dass42 could read\n";
  const std::size_t at = screen.find(replaced);
  if (at != std::string::npos) screen.erase(at, replaced.size());
  EXPECT_EQ(screen, expected.out);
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
