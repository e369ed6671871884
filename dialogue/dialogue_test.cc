#include "dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <vector>

#include "tests/scratch_dir.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;

// What the system says when a directory is opened as a file for writing.
#ifdef _WIN32
const std::string kDirectoryReason = "Permission denied";
#else
const std::string kDirectoryReason = "Is a directory";
#endif

// What one run wrote, with the input left unread after it.
struct run_output {
  int status;
  std::string out;
  std::string err;
  std::string record;  // empty when no record was written
  std::string unread;
};

// Runs the whole questionnaire on `input` with the record in a scratch
// directory.
run_output run_on(std::istream& in, const fs::path& record_path) {
  std::ostringstream out, err;
  run_output result;
  result.status = run_questionnaire(in, out, err, record_path.string());
  result.out = out.str();
  result.err = err.str();
  if (fs::is_regular_file(record_path)) result.record = file_content(record_path);
  in.clear();
  result.unread.assign(std::istreambuf_iterator<char>(in), {});
  return result;
}

class DialogueTest : public ::testing::Test {
 protected:
  run_output run(const std::string& input) {
    std::istringstream in(input);
    return run_on(in, dir_ / kResultFileName);
  }

  scratch_dir scratch_;
  const fs::path dir_ = scratch_.path();
};

// `count` answers of `value`, each followed by a space.
std::string answers_of(int value, int count = kItemCount) {
  std::string line;
  for (int k = 0; k < count; ++k) line += std::to_string(value) + " ";
  return line;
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
      {"\n\n  Ann\n\n\t\nSmith\r\n\v\f1/1 ", {"Ann", "Smith", "1/1"}, " "},
      {"Ann Smith 19 12 2026\n", {"Ann", "Smith", "19"}, " 12 2026\n"},
      {"Ann", {"Ann", "", ""}, ""},
      {"", {"", "", ""}, ""},
  };
  for (const identity_case& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    respondent who;
    EXPECT_EQ(ask_identity(who, in, out), std::nullopt);
    EXPECT_EQ(who.first_name, c.expected.first_name) << c.input;
    EXPECT_EQ(who.last_name, c.expected.last_name) << c.input;
    EXPECT_EQ(who.date, c.expected.date) << c.input;
    EXPECT_EQ(out.str(),
              " Please enter your first name \n\n"
              "\n Please enter your last name\n\n"
              "\n please enter today's date in format DD/MM/YYYY\n\n");
    in.clear();
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.unread) << c.input;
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
  };
  const answers_case cases[] = {
      {"one per line", "1\n2\n\n\n3\n" + answers_of(0), {1, 2, 3, 0}, 0},
      {"all on one line", answers_of(2), {2, 2}, 2},
      {"outside 0 to 3", "7 -2 +3 007 " + answers_of(1), {7, -2, 3, 7, 1}, 1},
      {"2.5 stores 2, then the point fails", "1 2.5 3 3", {1, 2}, 0},
      {"a word stores 0 and stops", "3 x 3 3", {3, 0}, 0},
      {"beyond 32 bits is held and stops", "99999999999 -99999999999 3", {2147483647, 0}, 0},
      {"smallest beyond 32 bits", "-2147483649 3", {-2147483647 - 1, 0}, 0},
      {"32-bit limits are kept", "2147483647 -2147483648 1", {2147483647, -2147483647 - 1, 1}, 0},
      {"input that ends early", "1 2", {1, 2}, 0},
  };
  for (const answers_case& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream out;
    answer_sheet answers;
    EXPECT_EQ(ask_items(answers, in, out), std::nullopt) << c.what;
    for (int number = 1; number <= kItemCount; ++number) {
      const std::size_t k = static_cast<std::size_t>(number - 1);
      const std::int32_t expected = k < c.first.size() ? c.first[k] : c.rest;
      EXPECT_EQ(answers[number], expected) << c.what << ", item " << number;
    }
    std::size_t prompts = 0;
    for (std::size_t at = out.str().find(" Q"); at != std::string::npos;
         at = out.str().find(" Q", at + 1)) {
      ++prompts;
    }
    EXPECT_EQ(prompts, 42u) << c.what;
  }
}

TEST_F(DialogueTest, EarlyEndStillRunsToTheClosingPrompt) {
  for (const char* input : {"", "Ann", "Ann Smith 1/1 3 3"}) {
    const run_output got = run(input);
    EXPECT_EQ(got.status, 0) << input;
    EXPECT_EQ(got.err, "") << input;
    EXPECT_NE(got.out.find(" \n Q42: "), std::string::npos) << input;
    EXPECT_NE(got.out.find("Thank you for completing the DASS-42 V3"), std::string::npos);
    EXPECT_EQ(got.out.substr(got.out.size() - 37), "\nPlease press ENTER twice to exit...\n");
    EXPECT_EQ(got.record.back(), ')') << input;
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
    const run_output got =
        run("Ann Smith 1/1\n" + answers_of(1, kItemCount - 1) + "1" + c.after_answers);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.unread, c.unread) << c.after_answers;
  }
}

TEST_F(DialogueTest, UnsavedRecordIsReportedAndTheRunGoesOn) {
  const std::string input = "Ann Smith 1/1\n" + answers_of(1) + "\n\n";
  const run_output saved = run(input);
  fs::remove(dir_ / kResultFileName);
  fs::create_directory(dir_ / kResultFileName);
  const run_output unsaved = run(input);
  EXPECT_EQ(unsaved.status, 0);
  EXPECT_EQ(unsaved.out, saved.out);
  EXPECT_EQ(unsaved.err, "dass42: could not save the results to " +
                             (dir_ / kResultFileName).string() + ": " + kDirectoryReason + "\n");
  EXPECT_EQ(saved.err, "");
}

// A stream buffer that hands out `text` and then fails as the standard
// string extraction does when memory runs out.
class exhausted_buffer : public std::streambuf {
 public:
  explicit exhausted_buffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::bad_alloc(); }

 private:
  std::string text_;
};

TEST_F(DialogueTest, MemoryRunningOutEndsTheRunWithoutReports) {
  for (const char* input : {"Annnnnnnnnnnnn", "Ann Smith 1/1 1 2 3"}) {
    exhausted_buffer buffer(input);
    std::istream in(&buffer);
    std::ostringstream out, err;
    EXPECT_EQ(run_questionnaire(in, out, err, (dir_ / kResultFileName).string()), 1);
    EXPECT_EQ(err.str(), "dass42: could not read the input: out of memory\n");
    EXPECT_EQ(out.str().find("Your test results"), std::string::npos);
    EXPECT_EQ(out.str().find("Please press ENTER"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / kResultFileName));
    EXPECT_EQ(in.exceptions(), std::ios_base::goodbit);
  }
}

}  // namespace
}  // namespace dass42
