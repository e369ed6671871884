#include "dialogue/dialogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/window.h"
#include "io/tool_io.h"
#include "questionnaire/item_bank.h"
#include "result_file/record_reader.h"
#include "result_file/result_file.h"
#include "tests/e2e_main_input.h"
#include "tests/questionnaire_run.h"
#include "tests/records.h"
#include "tests/test_doubles.h"
#include "tests/test_support.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The record `record`, read back by the record's own reader; a record
// that does not read back whole fails the test.
record_fields read_back(const std::string& record) {
  const read_outcome read = read_record(record);
  EXPECT_TRUE(read.whole) << read.problem.line << ": " << read.problem.what;
  return read.fields;
}

// The warnings at the end of `record`, each as standard error shows it.
std::string warnings_in(const std::string& record) {
  std::string lines;
  for (const std::string& warning : read_back(record).warnings) {
    lines += "dass42: warning: " + warning + "\n";
  }
  return lines;
}

// The 42 answers that `record` holds, in item order.
std::vector<std::int32_t> answers_in(const std::string& record) {
  const answer_sheet answers = read_back(record).answers;
  return {answers.answers.begin(), answers.answers.end()};
}

class DialogueTest : public with_scratch_dir<> {
 protected:
  // Runs the whole questionnaire on `text`, handed out `chunk` bytes at a
  // time, with the record in the scratch directory, saved through `files`.
  run_output run(const std::string& text, std::size_t chunk = SIZE_MAX,
                 file_system& files = system_file_system()) {
    return run_in_folder(dir_, text, chunk, files);
  }
};

// The command line: --help and --version answer at once; any other
// argument, an answer file among them, is refused with status 2. None of
// them reads the input, shows the questionnaire or saves a record; with no
// argument, or only "--", the questionnaire runs.
TEST_F(DialogueTest, CommandLine) {
  struct argument_case {
    const char* what;
    std::vector<std::string> arguments;
    int status;
    std::string out_start;
    std::string err;
  };
  const std::string refused = "; try 'dass42 --help' for more information\n";
  const argument_case cases[] = {
      {"none", {}, 0, "Hello how are you? \n", ""},
      {"only the end of the options", {"--"}, 0, "Hello how are you? \n", ""},
      {"help", {"--help"}, 0, "Usage: dass42\n", ""},
      {"version", {"--version"}, 0, "dass42 ", ""},
      {"help after another option", {"--version", "--help"}, 0, "dass42 ", ""},
      {"an answer file",
       {"answers.txt"},
       2,
       "",
       "dass42: unexpected argument 'answers.txt': the answers are read from standard input, as "
       "in 'dass42 < answers.txt'" +
           refused},
      {"two answer files, the first named",
       {"first.txt", "second.txt"},
       2,
       "",
       "dass42: unexpected argument 'first.txt': the answers are read from standard input, as "
       "in 'dass42 < first.txt'" +
           refused},
      {"standard input named",
       {"-"},
       2,
       "",
       "dass42: unexpected argument '-': the answers are read from standard input, as in "
       "'dass42 < -'" +
           refused},
      {"a wrong option",
       {"--frobnicate"},
       2,
       "",
       "dass42: unknown option '--frobnicate'" + refused},
      {"a short option", {"-h"}, 2, "", "dass42: unknown option '-h'" + refused},
      {"an option after the end of the options",
       {"--", "--help"},
       2,
       "",
       "dass42: unexpected argument '--help': the answers are read from standard input, as in "
       "'dass42 < --help'" +
           refused},
  };
  const std::string input = typed_run("Ann Smith 1/1/2027", answers_of(1));
  for (const argument_case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir_ / kResultFileName);
    const run_output got = run_in_folder(dir_, input, SIZE_MAX, system_file_system(), c.arguments);
    EXPECT_EQ(got.status, c.status);
    EXPECT_THAT(got.out, StartsWith(c.out_start));
    EXPECT_EQ(got.err, c.err);
    const bool ran = c.out_start.rfind("Hello", 0) == 0;
    EXPECT_EQ(fs::exists(dir_ / kResultFileName), ran);
    if (!ran) {
      EXPECT_EQ(got.unread, input);
    }
  }
  // The help shows the command that answers from a file, and where the
  // manual is.
  const run_output help = run_in_folder(dir_, "", SIZE_MAX, system_file_system(), {"--help"});
  EXPECT_THAT(help.out, HasSubstr("; to answer from a file, run\n  dass42 < answers.txt\n"));
  EXPECT_THAT(help.out, EndsWith(" described in\n" + manual_name("dass42") + ".\n"));
}

TEST(AskIdentityTest, ReadsOneWordPerField) {
  struct identity_case {
    const char* input;
    respondent expected;
    const char* unread;
  };
  const identity_case cases[] = {
      {"Ann\nSmith\n19/12/2026\n", {"Ann", "Smith", "19/12/2026"}, "\n"},
      {"Ann Smith\n19/12\n", {"Ann", "Smith", "19/12"}, "\n"},
      {"\n\n  Ann\n\n\t\nSmith\r\n\v\f1/1/2027 ", {"Ann", "Smith", "1/1/2027"}, " "},
      {"Ann Smith 19 12 2026\n", {"Ann", "Smith", "19"}, " 12 2026\n"},
      {"Ann", {"Ann", "", ""}, ""},
      {"", {"", "", ""}, ""},
  };
  for (const identity_case& c : cases) {
    SCOPED_TRACE(c.input);
    string_source source(c.input, 3);
    input in(source);
    std::ostringstream out;
    respondent who;
    EXPECT_EQ(ask_identity(who, in, out), std::nullopt);
    EXPECT_EQ(who.first_name, c.expected.first_name);
    EXPECT_EQ(who.last_name, c.expected.last_name);
    EXPECT_EQ(who.date, c.expected.date);
    EXPECT_EQ(out.str(),
              " Please enter your first name \n\n"
              "\n Please enter your last name\n\n"
              "\n please enter today's date in format DD/MM/YYYY\n\n");
    EXPECT_EQ(unread_after(in, source), c.unread);
  }
}

// How answers are stored: as read, with the first failure ending every
// later read.
TEST(AskItemsTest, StoresWhatTheNumberExtractionReads) {
  struct answers_case {
    const char* what;
    std::string input;
    std::vector<std::int32_t> first;  // the first answers expected
    std::int32_t rest;                // every later answer
    int first_failed;
  };
  const answers_case cases[] = {
      {"one per line", "1\n2\n\n\n3\n" + answers_of(0), {1, 2, 3, 0}, 0, 0},
      {"all on one line", answers_of(2), {2, 2}, 2, 0},
      {"outside 0 to 3", "7 -2 +3 007 " + answers_of(1), {7, -2, 3, 7, 1}, 1, 0},
      {"2.5 stores 2, then the point fails", "1 2.5 3 3", {1, 2}, 0, 3},
      {"a word stores 0 and stops", "3 x 3 3", {3, 0}, 0, 2},
      {"beyond 32 bits is held and stops", "99999999999 -99999999999 3", {2147483647, 0}, 0, 1},
      {"smallest beyond 32 bits", "-2147483649 3", {-2147483647 - 1, 0}, 0, 1},
      {"32-bit limits are kept",
       "2147483647 -2147483648 1",
       {2147483647, -2147483647 - 1, 1},
       0,
       4},
      {"input that ends early", "1 2", {1, 2}, 0, 3},
  };
  for (const answers_case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t chunk : {std::size_t{1}, SIZE_MAX}) {
      string_source source(c.input, chunk);
      input in(source);
      std::ostringstream out;
      answer_sheet answers;
      const items_outcome outcome = ask_items(answers, in, out);
      EXPECT_EQ(outcome.error, std::nullopt);
      EXPECT_EQ(outcome.first_failed, c.first_failed);
      for (int number = 1; number <= kItemCount; ++number) {
        const std::size_t k = static_cast<std::size_t>(number - 1);
        const std::int32_t expected = k < c.first.size() ? c.first[k] : c.rest;
        EXPECT_EQ(answers[number], expected) << "item " << number;
      }
      std::size_t prompts = 0;
      for (std::size_t at = out.str().find(" Q"); at != std::string::npos;
           at = out.str().find(" Q", at + 1)) {
        ++prompts;
      }
      EXPECT_EQ(prompts, 42u);
    }
  }
}

// At a terminal, the date is asked again until it is a calendar date, and an answer until it is a
// rating of 0 to 3; each word asked again goes with the rest of its line. What is typed ahead on a
// line is still taken, up to the first word asked again.
TEST(AtATerminalTest, SlipsAreAskedAgain) {
  const std::string date_prompt = "\n please enter today's date in format DD/MM/YYYY\n\n";
  struct identity_case {
    const char* input;
    const char* date;
    int hints;
    const char* unread;
  };
  const identity_case identities[] = {
      {"Ann Lee 1/2/2027 x\n", "1/2/2027", 0, " x\n"},
      {"Mary Ann Jones 3\n19/12/2026\n", "19/12/2026", 1, "\n"},
      {"Ann Lee 31/02/2027 1/2/2027\n19/12\n\n01/02/2027\n", "01/02/2027", 2, "\n"},
      {"Ann Lee 29/02/2023\n29/02/2024\n", "29/02/2024", 1, "\n"},
      {"Ann Lee 13.08.2026\n", "13.08.2026", 0, "\n"},
      {"Ann Lee 2026-12-07\n", "2026-12-07", 0, "\n"},
      {"Ann Lee 2026-1-5\n17-11-2026\n", "17-11-2026", 1, "\n"},
      {"Ann Lee Jones", "", 1, ""},
  };
  for (const identity_case& c : identities) {
    SCOPED_TRACE(c.input);
    for (std::size_t chunk : {std::size_t{1}, SIZE_MAX}) {
      string_source source(c.input, chunk);
      input in(source);
      std::ostringstream out;
      respondent who;
      EXPECT_EQ(ask_identity(who, in, out, true), std::nullopt);
      EXPECT_EQ(who.date, c.date);
      std::string expected =
          " Please enter your first name \n\n\n Please enter your last name\n\n" + date_prompt;
      for (int k = 0; k < c.hints; ++k) expected += std::string(kDateHint) + date_prompt;
      EXPECT_EQ(out.str(), expected);
      EXPECT_EQ(unread_after(in, source), c.unread);
    }
  }

  struct answers_case {
    std::string input;
    std::vector<std::int32_t> first;  // the first answers; the rest are 1
    std::vector<int> asked_again;     // the item of each hint, in order
    int first_failed;
  };
  const answers_case answer_cases[] = {
      {"0 3 +2 02 -0 " + answers_of(1), {0, 3, 2, 2, 0}, {}, 0},
      {"4\n-1\n3\n" + answers_of(1), {3}, {1, 1}, 0},
      {"l\n7 3 3\n2.5\n1,2 2\n99999999999\n\n\n2\n" + answers_of(1), {2}, {1, 1, 1, 1, 1}, 0},
      {"3 3 x 3 3\n2 " + answers_of(1), {3, 3, 2}, {3}, 0},
      {"1 2", {1, 2, 0}, {}, 3},
      {"1 l", {1, 0}, {2}, 2},
  };
  for (const answers_case& c : answer_cases) {
    SCOPED_TRACE(c.input);
    for (std::size_t chunk : {std::size_t{1}, SIZE_MAX}) {
      string_source source(c.input, chunk);
      input in(source);
      std::ostringstream out;
      answer_sheet answers;
      const items_outcome outcome = ask_items(answers, in, out, true);
      EXPECT_EQ(outcome.error, std::nullopt);
      EXPECT_EQ(outcome.first_failed, c.first_failed);
      for (int number = 1; number <= kItemCount; ++number) {
        const std::size_t k = static_cast<std::size_t>(number - 1);
        const std::int32_t rest = c.first_failed == 0 ? 1 : 0;
        EXPECT_EQ(answers[number], k < c.first.size() ? c.first[k] : rest) << "item " << number;
      }
      std::string expected;
      std::size_t hint = 0;
      for (int number = 1; number <= kItemCount; ++number) {
        expected += item_prompt(number);
        while (hint < c.asked_again.size() && c.asked_again[hint] == number) {
          expected += std::string(kRatingHint) + item_prompt(number);
          ++hint;
        }
      }
      EXPECT_EQ(out.str(), expected);
    }
  }
}

// A whole run at a terminal: a slip put right leaves no warning and the
// record holds what was typed; the end of input still ends the answering
// with its warning.
TEST_F(DialogueTest, RunAtATerminal) {
  const run_place terminal{true, false};
  const run_output fixed =
      run_in_folder(dir_, "Ann Lee 19/12 1/2/2027\n1/2/2027\n9 2\n" + answers_of(2) + "\n\n",
                    SIZE_MAX, system_file_system(), {}, terminal);
  EXPECT_EQ(fixed.status, 0);
  EXPECT_THAT(fixed.err, IsEmpty());
  EXPECT_THAT(fixed.record, StartsWith("Ann\tLee\t1/2/2027\n"));
  EXPECT_THAT(answers_in(fixed.record), Each(2));

  const run_output ended =
      run_in_folder(dir_, "Ann Lee 1/2/2027 3 3", SIZE_MAX, system_file_system(), {}, terminal);
  EXPECT_EQ(ended.status, 0);
  const std::string warning =
      "dass42: warning: Q3 to Q42 were not answered and count as 0: the input ended before Q3\n";
  EXPECT_EQ(ended.err, warning + "dass42: replaced the earlier record of Ann Lee, 1/2/2027\n");
  EXPECT_EQ(warnings_in(ended.record), warning);
}

// A person at a console of the program's own: each read gives one line
// typed; what is typed ahead waits in the console until read or dropped;
// the line typed after the window's prompt comes only once the prompt has
// been shown on `shown`, standard error.
class typing_person : public char_source {
 public:
  typing_person(std::vector<std::string> typed, std::string after_prompt,
                const std::ostringstream& shown)
      : typed_(std::move(typed)), after_prompt_(std::move(after_prompt)), shown_(shown) {}
  source_read read(char* buffer, std::size_t capacity) override {
    std::string line;
    if (next_ < typed_.size()) {
      line = typed_[next_++];
    } else if (!answered_ && shown_.str().find(kCloseWindowPrompt) != std::string::npos) {
      answered_ = true;
      line = after_prompt_;
    }
    const std::size_t size = std::min(capacity, line.size());
    line.copy(buffer, size);
    return {size, std::nullopt};
  }
  void forget_pending() override { next_ = typed_.size(); }
  // Whether the line typed after the window's prompt was read.
  bool answered() const { return answered_; }

 private:
  std::vector<std::string> typed_;
  std::string after_prompt_;
  const std::ostringstream& shown_;
  std::size_t next_ = 0;
  bool answered_ = false;
};

// In a console window of its own, a run that wrote a message waits, after
// the closing prompt's two ENTERs, for a line typed after it asks for it:
// neither the second ENTER, read ahead or typed ahead, nor anything else
// typed before the prompt closes it. A run without a message, or outside
// such a window, does not wait.
TEST_F(DialogueTest, WindowOfItsOwnStaysOpenAfterAMessage) {
  const std::vector<std::string> clean = {"Ann Lee 1/2/2027\n", answers_of(1) + "\n", "\n", "\n"};
  const std::vector<std::string> warned = {"Ann Lee 1/2/2027\n",
                                           "7 " + answers_of(1, kItemCount - 1) + "\n", "\n", "\n",
                                           "typed ahead\n"};
  struct window_case {
    const char* what;
    std::vector<std::string> typed;
    run_place place;
    bool waits;
    bool answered;  // the line typed after the prompt was read
  };
  const window_case cases[] = {
      {"a clean run in its own window", clean, {false, true}, false, false},
      {"a warning in its own window", warned, {false, true}, true, true},
      {"a warning at a shared console", warned, {false, false}, false, false},
      // The end of the input is final: the prompt shows, and nothing is read.
      {"an input that ended, in its own window", {"Ann Lee"}, {false, true}, true, false},
  };
  for (const window_case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir_ / kResultFileName);
    std::ostringstream out, err;
    typing_person person(c.typed, "\n", err);
    input in(person);
    const int status = run_program({}, in, out, err, (dir_ / kResultFileName).string(),
                                   system_file_system(), nullptr, c.place);
    EXPECT_EQ(status, 0);
    EXPECT_THAT(out.str(), EndsWith(std::string(kClosingPrompt)));
    if (c.waits) {
      EXPECT_THAT(err.str(), EndsWith("\n" + std::string(kCloseWindowPrompt)));
    } else {
      EXPECT_THAT(err.str(), Not(HasSubstr(std::string(kCloseWindowPrompt))));
    }
    EXPECT_EQ(person.answered(), c.answered) << "the window closed on a line typed before it";
  }
  // A failed save is a message too.
  fs::remove(dir_ / kResultFileName);
  fs::create_directory(dir_ / kResultFileName);
  const run_output unsaved = run_in_folder(dir_, "Ann Lee 1/2/2027\n" + answers_of(1) + "\n\n\n",
                                           SIZE_MAX, system_file_system(), {}, {false, true});
  EXPECT_EQ(unsaved.status, 1);
  EXPECT_THAT(unsaved.err, EndsWith(std::string(kCloseWindowPrompt)));
}

// The program's last words, as the check that the screen was written, and
// a failure that escapes the run, come before the window's wait, so that
// the window stays open to show them.
TEST_F(DialogueTest, LastMessagesComeBeforeTheWindowsWait) {
  // A source that fails as no source should, by throwing.
  class throwing_source : public char_source {
   public:
    source_read read(char*, std::size_t) override { throw std::runtime_error("boom"); }
  };
  for (const bool own_window : {true, false}) {
    SCOPED_TRACE(own_window ? "its own window" : "a shared console");
    fs::remove(dir_ / kResultFileName);
    std::ostringstream out, err;
    typing_person person({"Ann Lee 1/2/2027\n", answers_of(1) + "\n", "\n", "\n"}, "\n", err);
    input in(person);
    const int status =
        run_program({}, in, out, err, (dir_ / kResultFileName).string(), system_file_system(),
                    nullptr, {false, own_window}, [](std::ostream& messages) {
                      messages << "dass42: could not write to standard output\n";
                      return 1;
                    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), "dass42: could not write to standard output\n" +
                             std::string(own_window ? kCloseWindowPrompt : ""));
    EXPECT_EQ(person.answered(), own_window);

    throwing_source broken;
    input broken_in(broken);
    std::ostringstream broken_err;
    EXPECT_EQ(run_program({}, broken_in, out, broken_err, (dir_ / kResultFileName).string(),
                          system_file_system(), nullptr, {false, own_window}),
              1);
    EXPECT_EQ(broken_err.str(),
              "dass42: boom\n" + std::string(own_window ? kCloseWindowPrompt : ""));
  }
}

// What standard error says about answers never given or outside 0 to 3,
// and that a clean run says nothing.
TEST_F(DialogueTest, WarnsAboutAnswersThatWereNotGiven) {
  const std::string who = "Ann Smith 1/1/2027\n";
  struct warning_case {
    const char* what;
    std::string input;
    std::string err;
  };
  const warning_case cases[] = {
      {"all answered within 0 to 3", who + answers_of(3) + "\n\n", ""},
      {"a decimal answer", who + "1 2.5\n3\n",
       "dass42: warning: Q3 to Q42 were not answered and count as 0: \".5\" at Q3 is not a "
       "whole number\n"},
      {"a word, cut to 20 characters, unprintable bytes as ?",
       who + "1 abc\x01\xe9"
             "defghijklmnopqrstuvwxyz 2",
       "dass42: warning: Q2 to Q42 were not answered and count as 0: \"abc??defghijklmnopqr\" at "
       "Q2 "
       "is not a whole number\n"},
      {"a sign without digits", who + "-x",
       "dass42: warning: Q1 to Q42 were not answered and count as 0: \"-x\" at Q1 is not a whole "
       "number\n"},
      {"a word after a signed answer", who + "-1 x",
       "dass42: warning: Q2 to Q42 were not answered and count as 0: \"x\" at Q2 is not a whole "
       "number\n"
       "dass42: warning: answers outside 0 to 3 are counted as typed: Q1 -1\n"},
      {"DEL", who + "\x7f",
       "dass42: warning: Q1 to Q42 were not answered and count as 0: \"?\" at Q1 is not a whole "
       "number\n"},
      {"the input ends", who + "1 2",
       "dass42: warning: Q3 to Q42 were not answered and count as 0: the input ended before Q3\n"},
      {"the input ends before the last name", "Ann",
       "dass42: warning: Q1 to Q42 were not answered and count as 0: the input ended before the "
       "last name\n"},
      {"the input ends before the date", "Ann\nSmith\n",
       "dass42: warning: Q1 to Q42 were not answered and count as 0: the input ended before the "
       "date\n"},
      {"the input ends right after the date", "Ann Smith 1/1/2027",
       "dass42: warning: Q1 to Q42 were not answered and count as 0: the input ended before Q1\n"},
      {"only the last is missing", who + answers_of(0, 41),
       "dass42: warning: Q42 was not answered and counts as 0: the input ended before Q42\n"},
      {"beyond the 32-bit range", who + "0 -99999999999 1",
       "dass42: warning: Q3 to Q42 were not answered and count as 0: the number at Q2 is beyond "
       "the 32-bit range\n"
       "dass42: warning: answers outside 0 to 3 are counted as typed: Q2 -2147483648\n"},
      {"the last beyond the 32-bit range", who + answers_of(0, 41) + "99999999999\n\n",
       "dass42: warning: answers outside 0 to 3 are counted as typed: Q42 2147483647\n"},
      {"outside 0 to 3", who + "20 0 0 0 0 0 -2 " + answers_of(0, 35),
       "dass42: warning: answers outside 0 to 3 are counted as typed: Q1 20, Q7 -2\n"},
      {"a date that is no calendar date", "Ann Smith 31/02/2026\n" + answers_of(1),
       "dass42: warning: the date \"31/02/2026\" is not a calendar date, and is saved as typed\n"},
      {"the other forms of a calendar date", "Ann Smith 2026-12-07\n" + answers_of(1), ""},
      {"a long date, quoted to 20 bytes, before the answers' warnings",
       "Ann Smith 19/12/2026-and-more-words\n7 " + answers_of(1, 41),
       "dass42: warning: the date \"19/12/2026-and-more-\" is not a calendar date, and is saved "
       "as typed\n"
       "dass42: warning: answers outside 0 to 3 are counted as typed: Q1 7\n"},
      {"not UTF-8, a date that is none and an early end, in that order", "Jos\xE9 Smith 1/1\n1",
       "dass42: warning: text that is not UTF-8 in the first name is saved as U+FFFD\n"
       "dass42: warning: the date \"1/1\" is not a calendar date, and is saved as typed\n"
       "dass42: warning: Q2 to Q42 were not answered and count as 0: the input ended before Q2\n"},
      {"a first name of two words", "Mary Ann\nSmith\n20/12/2026\n" + answers_of(1),
       "dass42: warning: the date \"Smith\" is not a calendar date, and is saved as typed\n"
       "dass42: warning: Q2 to Q42 were not answered and count as 0: \"/12/2026\" at Q2 is not a "
       "whole number\n"
       "dass42: warning: answers outside 0 to 3 are counted as typed: Q1 20\n"},
  };
  for (const warning_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case in a folder without an earlier record, which its save
    // would name.
    fs::remove(dir_ / kResultFileName);
    const run_output got = run(c.input);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, c.err);
    EXPECT_EQ(warnings_in(got.record), c.err);
  }
}

// A code page of the test's own, for the legacy decoding: 0xE9 is é, 0x81,
// which it leaves undefined, cannot be decoded, and the ASCII '#' is '%',
// so that a word decoded that should not have been, or twice, shows.
class test_code_page : public legacy_decoder {
 public:
  bool decode(std::string_view bytes, std::string& out) const override {
    std::string text;
    for (char c : bytes) {
      if (c == '\x81') return false;
      text += c == '\xE9' ? std::string("\xC3\xA9") : std::string(1, c == '#' ? '%' : c);
    }
    out += text;
    return true;
  }
};

// Identity words that are not UTF-8 are saved as valid UTF-8: decoded from
// the legacy code page where there is one that can, and otherwise with
// U+FFFD in the place of each piece that is not, which a warning names, on
// standard error and at the end of the record; the run still saves, with
// status 0, and the record reads back whole.
TEST_F(DialogueTest, IdentityWordsAreSavedAsUtf8) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct word_case {
    const char* what;
    std::string identity;
    bool legacy;
    std::string header;
    std::string err;
  };
  const word_case cases[] = {
      {"UTF-8 is kept", "Jos\xC3\xA9 Smith 1/1/2027", false, "Jos\xC3\xA9\tSmith\t1/1/2027", ""},
      {"Windows-1252 without a code page", "Jos\xE9 Smith 1/1/2027", false,
       "Jos" + fffd + "\tSmith\t1/1/2027",
       "dass42: warning: text that is not UTF-8 in the first name is saved as U+FFFD\n"},
      {"in every word", "\xE9 \xFF \x82", false, fffd + "\t" + fffd + "\t" + fffd,
       "dass42: warning: text that is not UTF-8 in the first name, the last name and the date "
       "is saved as U+FFFD\n"
       "dass42: warning: the date \"?\" is not a calendar date, and is saved as typed\n"},
      {"the last name and the date", "Ann Sm\xC3 1\xF0\x9F", false, "Ann\tSm" + fffd + "\t1" + fffd,
       "dass42: warning: text that is not UTF-8 in the last name and the date is saved as "
       "U+FFFD\n"
       "dass42: warning: the date \"1??\" is not a calendar date, and is saved as typed\n"},
      {"Windows-1252 with its code page", "Jos\xE9# Smith 1/1/2027", true,
       "Jos\xC3\xA9%\tSmith\t1/1/2027", ""},
      {"UTF-8 with a code page is not sent through it", "Jos\xC3\xA9# Smith# 1/1/2027", true,
       "Jos\xC3\xA9#\tSmith#\t1/1/2027", ""},
      {"a byte the code page cannot decode", "Jos\x81 Smith 1/1/2027", true,
       "Jos" + fffd + "\tSmith\t1/1/2027",
       "dass42: warning: text that is not UTF-8 in the first name is saved as U+FFFD\n"},
  };
  const test_code_page code_page;
  for (const word_case& c : cases) {
    SCOPED_TRACE(c.what);
    string_source source(typed_run(c.identity, answers_of(1)));
    input in(source);
    std::ostringstream out, err;
    const fs::path path = dir_ / kResultFileName;
    fs::remove(path);
    EXPECT_EQ(run_questionnaire(in, out, err, path.string(), system_file_system(),
                                c.legacy ? &code_page : nullptr),
              0);
    EXPECT_EQ(err.str(), c.err);
    const std::string record = file_content(path, std::ios::in);
    EXPECT_EQ(record.substr(0, record.find('\n')), c.header);
    EXPECT_EQ(warnings_in(record), c.err);
    bool replaced = false;
    (void)valid_utf8(out.str(), replaced);
    EXPECT_FALSE(replaced) << "the screen is not UTF-8";
    EXPECT_THAT(answers_in(record), Each(1));
  }

  // A file marked as Unicode is decoded once, as what its mark says: its
  // words never go through the code page as well.
  for (const std::string& mark : {std::string("\xEF\xBB\xBF"), std::string()}) {
    SCOPED_TRACE(mark.empty() ? "unmarked" : "marked");
    string_source file(mark + typed_run("Jos\xE9# Smith 1/1/2027", answers_of(1)));
    unicode_source text(file);
    const unmarked_code_page unmarked(text, &code_page);
    input in(text);
    std::ostringstream out, err;
    const fs::path path = dir_ / kResultFileName;
    EXPECT_EQ(run_questionnaire(in, out, err, path.string(), system_file_system(), &unmarked), 0);
    const std::string record = file_content(path, std::ios::in);
    EXPECT_EQ(record.substr(0, record.find('\n')),
              mark.empty() ? "Jos\xC3\xA9%\tSmith\t1/1/2027" : "Jos" + fffd + "#\tSmith\t1/1/2027");
  }

  // In a UTF-16 file, a surrogate without its partner and an odd last byte
  // are no text either, and are warned of as in UTF-8.
  std::u16string typed = u"Ann\xDE00 Smith 1/1/2027 ";
  for (int number = 1; number <= kItemCount; ++number) typed += u"1 ";
  std::string utf16 = "\xFF\xFE";
  for (char16_t unit : typed) {
    utf16 += static_cast<char>(unit & 0xFF);
    utf16 += static_cast<char>(unit >> 8);
  }
  for (const std::string& bytes : {utf16, utf16 + "x"}) {
    string_source file(bytes);
    unicode_source text(file);
    input in(text);
    std::ostringstream out, err;
    const fs::path path = dir_ / kResultFileName;
    fs::remove(path);
    EXPECT_EQ(run_questionnaire(in, out, err, path.string()), 0);
    EXPECT_EQ(err.str(),
              "dass42: warning: text that is not UTF-8 in the first name is saved as U+FFFD\n");
    const std::string record = file_content(path, std::ios::in);
    EXPECT_EQ(record.substr(0, record.find('\n')), "Ann" + fffd + "\tSmith\t1/1/2027");
  }
}

// A run whose input ended before the first name has no respondent: it saves
// nothing, and an earlier record stays as it was.
TEST_F(DialogueTest, NoFirstNameSavesNoRecord) {
  const fs::path path = dir_ / kResultFileName;
  const run_output whole = run("Ann Smith 1/1/2027\n" + answers_of(1) + "\n\n");
  for (const char* input : {"", " \n\t\r\v\f\n"}) {
    SCOPED_TRACE(input);
    for (bool earlier : {false, true}) {
      fs::remove(path);
      if (earlier) std::ofstream(path, std::ios::binary) << whole.record;
      const run_output got = run(input);
      EXPECT_EQ(got.status, 1);
      EXPECT_EQ(got.err,
                "dass42: warning: the input ended before the first name, so no record was saved\n");
      EXPECT_THAT(got.out, HasSubstr(" Your Anxiety scale result is 0\n\n"));
      EXPECT_THAT(got.out, EndsWith(std::string(kClosingPrompt)));
      EXPECT_EQ(fs::exists(path), earlier);
      EXPECT_EQ(got.record, earlier ? whole.record : "");
    }
  }
}

// The input cut at every byte of a complete transcript: every run ends after
// both reports and the closing prompt, says nothing but warnings (none for
// the whole transcript), and saves a record, with the same warnings at its
// end, of the answers typed so far, every later one 0, with status 0; a run
// cut before the first name saves none, with status 1.
TEST_F(DialogueTest, InputEndingAtEveryByte) {
  const std::string transcript = kMainTranscript;
  const std::vector<std::int32_t> full = answers_in(run(transcript).record);
  ASSERT_EQ(full.size(), static_cast<std::size_t>(kItemCount));
  std::size_t last_read = 0;
  for (std::size_t cut = 0; cut <= transcript.size(); ++cut) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    fs::remove(dir_ / kResultFileName);
    const run_output got = run(transcript.substr(0, cut));
    ASSERT_EQ(got.status, got.record.empty() ? 1 : 0);
    EXPECT_THAT(got.out, HasSubstr("\n Your Anxiety scale result is "));
    EXPECT_THAT(got.out, HasSubstr("\nThank you for completing the DASS-42 V3\n"));
    EXPECT_THAT(got.out, EndsWith(std::string(kClosingPrompt)));
    for (std::size_t at = 0; at < got.err.size(); at = got.err.find('\n', at) + 1) {
      ASSERT_THAT(got.err.substr(at), StartsWith("dass42: warning: ")) << got.err;
    }
    if (cut == transcript.size()) {
      EXPECT_THAT(got.err, IsEmpty());
    }
    if (got.record.empty()) {
      EXPECT_THAT(got.err, HasSubstr("before the first name, so no record was saved"));
      continue;
    }
    EXPECT_EQ(warnings_in(got.record), got.err);
    const std::vector<std::int32_t> answers = answers_in(got.record);
    ASSERT_EQ(answers.size(), full.size());
    std::size_t read_so_far = 0;
    while (read_so_far < full.size() && answers[read_so_far] == full[read_so_far]) ++read_so_far;
    for (std::size_t k = read_so_far; k < answers.size(); ++k) {
      EXPECT_EQ(answers[k], 0) << "answer " << k + 1;
    }
    EXPECT_GE(read_so_far, last_read);
    last_read = read_so_far;
  }
  EXPECT_EQ(last_read, full.size());
}

TEST_F(DialogueTest, EarlyEndStillRunsToTheClosingPrompt) {
  for (const char* input : {"", "Ann", "Ann Smith 1/1/2027 3 3"}) {
    SCOPED_TRACE(input);
    const run_output got = run(input);
    EXPECT_EQ(got.status, *input == '\0' ? 1 : 0);
    EXPECT_THAT(got.out, HasSubstr(" \n Q42: "));
    EXPECT_THAT(got.out, HasSubstr("Thank you for completing the DASS-42 V3"));
    EXPECT_THAT(got.out, EndsWith(std::string(kClosingPrompt)));
  }
}

// The closing discard takes the line end after the last answer and one more
// character, whatever it is.
TEST_F(DialogueTest, ClosingPromptDiscardsTwoCharacters) {
  struct discard_case {
    const char* after_answers;
    const char* unread;
  };
  const discard_case cases[] = {
      {"\n\n", ""}, {"\nxyz\n", "yz\n"}, {"\n", ""}, {"", ""}, {" \n\n\n", "\n\n"},
  };
  for (const discard_case& c : cases) {
    SCOPED_TRACE(c.after_answers);
    for (std::size_t chunk : {std::size_t{1}, SIZE_MAX}) {
      const run_output got = run(
          "Ann Smith 1/1/2027\n" + answers_of(1, kItemCount - 1) + "1" + c.after_answers, chunk);
      EXPECT_EQ(got.status, 0);
      EXPECT_EQ(got.unread, c.unread);
    }
  }
}

TEST_F(DialogueTest, UnsavedRecordIsReportedLastAndTheRunGoesOn) {
  const std::string input = "Ann Smith 1/1/2027\n" + answers_of(1) + "\n\n";
  const run_output saved = run(input);
  fs::remove(dir_ / kResultFileName);
  fs::create_directory(dir_ / kResultFileName);
  const run_output unsaved = run(input);
  EXPECT_EQ(unsaved.status, 1);
  EXPECT_EQ(unsaved.out, saved.out);
  EXPECT_EQ(unsaved.err, "dass42: could not save the results to " +
                             (dir_ / kResultFileName).string() + ": " + kDirectoryReason + "\n");
  EXPECT_THAT(saved.err, IsEmpty());

  const run_output both = run("Ann Smith 1/1/2027 9");
  EXPECT_THAT(both.err, StartsWith("dass42: warning: Q2 to Q42 were not answered"));
  EXPECT_THAT(both.err, HasSubstr("\ndass42: warning: answers outside 0 to 3 are counted as "
                                  "typed: Q1 9\ndass42: could not save the results to "));
}

// Whichever step of the save fails, the earlier record stays byte for byte,
// no new file is left beside it, the reason is reported after the warnings
// and the run ends with status 1 after its closing prompt.
TEST_F(DialogueTest, FailedSaveLeavesTheEarlierRecordAsItWas) {
  const std::string input = "Ann Smith 1/1/2027\n" + answers_of(1) + "\n\n";
  faulty_file_system counted;
  const run_output saved = run(input, SIZE_MAX, counted);
  ASSERT_EQ(saved.status, 0);
  const int writes = counted.calls(file_step::write);
  ASSERT_GE(writes, 3);

  struct fault_case {
    const char* what;
    file_step step;
    int nth;
    int error_number;
  };
  const fault_case cases[] = {
      {"looking at the name", file_step::look, 1, EACCES},
      {"creating the new file", file_step::create, 1, EACCES},
      {"keeping the earlier record's mode", file_step::set_permissions, 1, EPERM},
      {"the first write", file_step::write, 1, ENOSPC},
      {"a middle write", file_step::write, 2, EIO},
      {"the last write", file_step::write, writes, ENOSPC},
      {"flushing to the disk", file_step::sync, 1, EIO},
      {"flushing to a disk that cannot", file_step::sync, 1, EINVAL},
      {"closing", file_step::close, 1, EIO},
      {"renaming", file_step::rename, 1, EACCES},
  };
  const fs::path record_path = dir_ / kResultFileName;
  const std::string earlier = "an earlier record\n";
  for (const fault_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(record_path, std::ios::binary) << earlier;
    faulty_file_system files(c.step, c.nth, c.error_number);
    const run_output got = run(input, SIZE_MAX, files);
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.out, saved.out);
    EXPECT_EQ(got.err, "dass42: could not save the results to " + record_path.string() + ": " +
                           std::generic_category().message(c.error_number) + "\n");
    EXPECT_EQ(file_content(record_path), earlier);
    std::vector<std::string> names;
    for (const auto& found : fs::directory_iterator(dir_)) {
      names.push_back(found.path().filename().string());
    }
    EXPECT_THAT(names, ElementsAre(kResultFileName));
  }
}

// A save that replaced a file names what it held, from its first line: the
// earlier record's names and date, each quoted as a warning quotes a word,
// those that are empty left out; or says that it held no record dass42
// could read. Nothing is said when nothing stood there or the save failed,
// and the screen and the new record are as they would be without it.
TEST_F(DialogueTest, TheEarlierRecordReplacedIsNamed) {
  const std::string input = "Bo Lee 2/1/2027\n" + answers_of(1) + "\n\n";
  const fs::path record_path = dir_ / kResultFileName;
  const run_output fresh = run(input);
  ASSERT_EQ(fresh.status, 0);
  EXPECT_EQ(fresh.err, "");
  const std::string no_record =
      "dass42: replaced dass42result.txt, which held no record that dass42 could read\n";
  struct earlier_case {
    const char* what;
    std::string earlier;
    std::string err;
  };
  const std::string rest = "\nQ1\t1\n";
  const std::vector<earlier_case> cases = {
      {"a record", record_text({"Ann", "Smith", "03/11/2026"}, all_answers(2)),
       "dass42: replaced the earlier record of Ann Smith, 03/11/2026\n"},
      {"with CR LF", "Ann\tSmith\t03/11/2026\r" + rest,
       "dass42: replaced the earlier record of Ann Smith, 03/11/2026\n"},
      {"bytes beyond printable ASCII", "Jos\xC3\xA9\tO\x01Neil\t1/1/2027" + rest,
       "dass42: replaced the earlier record of Jos?? O?Neil, 1/1/2027\n"},
      {"words of more than 20 bytes",
       std::string(30, 'a') + "\tSmith\t" + std::string(25, '1') + rest,
       "dass42: replaced the earlier record of " + std::string(20, 'a') + " Smith, " +
           std::string(20, '1') + "\n"},
      {"no date", "Ann\tSmith\t" + rest, "dass42: replaced the earlier record of Ann Smith\n"},
      {"no last name", "Ann\t\t1/1/2027" + rest,
       "dass42: replaced the earlier record of Ann, 1/1/2027\n"},
      {"no first name", "\tSmith\t1/1/2027" + rest,
       "dass42: replaced the earlier record of Smith, 1/1/2027\n"},
      {"no names", "\t\t1/1/2027" + rest, no_record},
      {"two fields", "Ann\tSmith" + rest, no_record},
      {"four fields", "Ann\tSmith\t1/1/2027\tx" + rest, no_record},
      {"an empty file", "", no_record},
      {"larger than 1 MiB", "Ann\tSmith\t1/1/2027" + rest + std::string(1024 * 1024, 'x'),
       no_record},
  };
  for (const earlier_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(record_path, std::ios::binary) << c.earlier;
    const run_output got = run(input);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, c.err);
    EXPECT_EQ(got.out, fresh.out);
    EXPECT_EQ(got.record, fresh.record);
  }

  // The start that cannot be read leaves only the word that it was replaced.
  std::ofstream(record_path, std::ios::binary) << cases.front().earlier;
  faulty_file_system unreadable(file_step::read_start, 1, EIO);
  EXPECT_EQ(run(input, SIZE_MAX, unreadable).err, no_record);
  // A failed save says nothing of it.
  faulty_file_system full(file_step::write, 1, ENOSPC);
  const run_output unsaved = run(input, SIZE_MAX, full);
  EXPECT_EQ(unsaved.status, 1);
  EXPECT_THAT(unsaved.err, Not(HasSubstr("replaced")));
}

// A save that cannot keep the earlier record's group succeeds, and says
// who can read the record now; a failed save whose new file cannot be
// removed names what it leaves behind.
TEST_F(DialogueTest, GroupAndLeftoverAreReported) {
  const std::string input = "Ann Smith 1/1/2027\n" + answers_of(1) + "\n\n";
  const fs::path record_path = dir_ / kResultFileName;
  std::ofstream(record_path) << "an earlier record\n";
  faulty_file_system no_group(file_step::group_of, 1, EIO);
  const run_output kept = run(input, SIZE_MAX, no_group);
  EXPECT_EQ(kept.status, 0);
  EXPECT_EQ(kept.err,
            "dass42: warning: the record's group could not be kept; only you can read it now\n"
            "dass42: replaced dass42result.txt, which held no record that dass42 could read\n");
  EXPECT_THAT(kept.record, StartsWith("Ann\tSmith\t1/1/2027\n"));

  faulty_file_system read_only(file_step::rename, 1, EROFS);
  read_only.also_fail(file_step::remove);
  const run_output left = run(input, SIZE_MAX, read_only);
  EXPECT_EQ(left.status, 1);
  std::vector<std::string> names;
  for (const auto& found : fs::directory_iterator(dir_)) {
    if (found.path().filename() != kResultFileName) names.push_back(found.path().string());
  }
  ASSERT_EQ(names.size(), 1u);
  // Written and flushed whole, only its rename failed: it is the record.
  EXPECT_EQ(left.err, "dass42: could not save the results to " + record_path.string() +
                          ": Read-only file system; the whole new record is in " + names[0] +
                          ", which could not be put in its place or removed: check it with "
                          "dass42-table and rename it to dass42result.txt\n");
  EXPECT_EQ(read_back(file_content(names[0])).who.first_name, "Ann");
  fs::remove(names[0]);

  // Its write or its flush failed: what is left is no whole record.
  for (const file_step step : {file_step::write, file_step::sync}) {
    faulty_file_system cut(step, 1, EIO);
    cut.also_fail(file_step::remove);
    const run_output unfinished = run(input, SIZE_MAX, cut);
    EXPECT_EQ(unfinished.status, 1);
    std::vector<std::string> left_names;
    for (const auto& found : fs::directory_iterator(dir_)) {
      if (found.path().filename() != kResultFileName) left_names.push_back(found.path().string());
    }
    ASSERT_EQ(left_names.size(), 1u);
    EXPECT_EQ(unfinished.err, "dass42: could not save the results to " + record_path.string() +
                                  ": Input/output error; the unfinished " + left_names[0] +
                                  " could not be removed and is not a whole record\n");
    fs::remove(left_names[0]);
  }
}

// A folder that cannot be flushed after the rename leaves the new record
// in place, but a power cut may still bring the earlier one back: the run
// says so and ends with status 1.
TEST_F(DialogueTest, UnflushedFolderIsAFailedSave) {
  const std::string input = "Ann Smith 1/1/2027\n" + answers_of(1) + "\n\n";
  const run_output saved = run(input);
  ASSERT_EQ(saved.status, 0);
  const fs::path record_path = dir_ / kResultFileName;
  std::ofstream(record_path, std::ios::binary) << "an earlier record\n";
  faulty_file_system files(file_step::sync_folder, 1, EIO);
  const run_output got = run(input, SIZE_MAX, files);
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, saved.out);
  EXPECT_EQ(got.record, saved.record);
  EXPECT_EQ(got.err, "dass42: the results were saved to " + record_path.string() +
                         ", but may not survive a power cut: its folder could not be flushed to "
                         "the disk: Input/output error\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

// A record that its owner made read-only is not replaced, as the shell's
// `>` refuses it; making it writable again lets the next run replace it.
TEST_F(DialogueTest, OwnReadOnlyRecordIsRefused) {
  const std::string input = "Ann Smith 1/1/2027\n" + answers_of(1) + "\n\n";
  const fs::path record_path = dir_ / kResultFileName;
  const std::string earlier = "a protected record\n";
  std::ofstream(record_path, std::ios::binary) << earlier;
  const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(record_path, read_only);
  const run_output refused = run(input);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "dass42: could not save the results to " + record_path.string() +
                             ": Permission denied\n");
  EXPECT_EQ(file_content(record_path), earlier);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);

  fs::permissions(record_path, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run(input).status, 0);
  EXPECT_NE(file_content(record_path), earlier);
}

// Unreadable input ends the run without results or record, except at the
// closing prompt, where the run is complete and the error counts as its
// end. A source may fail from then on, or once and then end, as a reset
// connection does; either way the failure is not lost.
TEST_F(DialogueTest, ReadErrorEndsTheRunUnlessOnlyTheClosingPromptIsLeft) {
  struct read_error_case {
    const char* what;
    std::string text;  // what the source gives in its first read
    int failing_read;
    int status;
  };
  const std::string reason =
      "dass42: could not read the input: " + std::generic_category().message(EIO) + "\n";
  const read_error_case cases[] = {
      {"between two answers", "Ann Smith 1/1/2027 1 2 ", 2, 1},
      {"at the last name", "Ann ", 2, 1},
      {"inside an answer's digits", "Ann Smith 1/1/2027 1 2", 2, 1},
      {"at the closing prompt", "Ann Smith 1/1/2027\n" + answers_of(1, kItemCount - 1) + "1\n", 2,
       0},
  };
  for (const read_error_case& c : cases) {
    for (failing how : {failing::from_then_on, failing::once}) {
      SCOPED_TRACE(std::string(c.what) + (how == failing::once ? ", once" : ", from then on"));
      fs::remove(dir_ / kResultFileName);
      counting_source source(c.text, c.failing_read, EIO, how);
      input in(source);
      std::ostringstream out, err;
      EXPECT_EQ(run_questionnaire(in, out, err, (dir_ / kResultFileName).string()), c.status);
      EXPECT_EQ(err.str(), c.status == 0 ? "" : reason);
      EXPECT_EQ(fs::exists(dir_ / kResultFileName), c.status == 0);
    }
  }
}

// A source that hands out `text` and then runs out of memory, as a word
// that outgrows the memory does.
class exhausted_source : public char_source {
 public:
  explicit exhausted_source(std::string text) : text_(std::move(text)) {}
  source_read read(char* buffer, std::size_t capacity) override {
    if (given_) throw std::bad_alloc();
    given_ = true;
    const std::size_t size = text_.copy(buffer, capacity);
    return {size, std::nullopt};
  }

 private:
  std::string text_;
  bool given_ = false;
};

TEST_F(DialogueTest, MemoryRunningOutEndsTheRunWithoutReports) {
  for (const char* text : {"Annnnnnnnnnnnn", "Ann Smith 1/1/2027"}) {
    SCOPED_TRACE(text);
    exhausted_source source(text);
    input in(source);
    std::ostringstream out, err;
    EXPECT_EQ(run_questionnaire(in, out, err, (dir_ / kResultFileName).string()), 1);
    EXPECT_EQ(err.str(), "dass42: could not read the input: out of memory\n");
    EXPECT_THAT(out.str(), Not(HasSubstr("Your test results")));
    EXPECT_THAT(out.str(), Not(HasSubstr(std::string(kClosingPrompt))));
    EXPECT_FALSE(fs::exists(dir_ / kResultFileName));
  }
}

// One respondent's typed answers and what they imply: the answers the
// record must hold, by the reading rules.
struct answer_file {
  std::string text;
  answer_sheet implied;
};

// A random answer file: names with commas, quotes and letters beyond ASCII
// among plain ones; answers mostly 0 to 3, some outside, some negative; and
// now and then a decimal, a word or an early end that stops the answering.
answer_file random_answer_file(std::mt19937& random) {
  const char* const names[] = {"Ann",
                               "O'Neil",
                               "Smith,Jr",
                               "\"Bo\"",
                               "Jos\xC3\xA9",
                               "\xC5\x81ukasz",
                               "\xE4\xB8\xAD\xE6\x96\x87",
                               "a,\"b\",c"};
  const auto pick = [&](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
  answer_file file;
  file.text = std::string(names[pick(7)]) + " " + names[pick(7)] + " " + std::to_string(pick(31)) +
              "/12/2026\n";
  const int stop_at = pick(3) == 0 ? 1 + pick(kItemCount - 1) : 0;
  const int how = pick(2);  // at `stop_at`: a decimal, a word, or the end
  for (int number = 1; number <= kItemCount; ++number) {
    if (number == stop_at) {
      if (how == 0) {
        file.text += "2.5 1 1";
        file.implied[number] = 2;
      } else if (how == 1) {
        file.text += "x 1 1";
      }
      break;
    }
    std::int32_t answer = pick(3);
    if (pick(9) == 0) answer = pick(20) - 10;
    if (pick(40) == 0) answer = pick(1) == 0 ? 2147483647 : -2147483647 - 1;
    file.implied[number] = answer;
    file.text += std::to_string(answer) + (pick(5) == 0 ? "\n" : " ");
  }
  file.text += "\n\n";
  return file;
}

// Records that dass42 saves read back as the answers their answer files
// imply, with the scores, levels and warnings of the run, in both kinds of
// line end.
TEST_F(DialogueTest, RecordsReadBackAsTheirAnswerFilesImply) {
  std::mt19937 random(20261220);
  for (int sheet = 0; sheet < 300; ++sheet) {
    SCOPED_TRACE("answer sheet " + std::to_string(sheet));
    const answer_file file = random_answer_file(random);
    fs::remove(dir_ / kResultFileName);
    const run_output run_of_file = run(file.text);
    ASSERT_EQ(run_of_file.status, 0);
    const std::string& record = run_of_file.record;
    for (const std::string& text : {record, with_crlf(record)}) {
      const read_outcome read = read_record(text);
      ASSERT_TRUE(read.whole) << read.problem.line << ": " << read.problem.what << "\n" << text;
      EXPECT_THAT(read.fields.answers.answers, ElementsAreArray(file.implied.answers));
      const scale_scores scores = score_answers(file.implied);
      for (scale s : report_order) EXPECT_EQ(read.fields.scores[s], scores[s]);
      std::ostringstream again;
      format_result_record(again, read.fields.who, read.fields.answers, read.fields.scores,
                           read.fields.warnings);
      EXPECT_EQ(again.str(), record);
    }
  }
}

}  // namespace
}  // namespace dass42
