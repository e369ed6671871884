#include "result_file/result_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/types.h>
#endif

#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "tests/records.h"
#include "tests/test_support.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const respondent kAnn{"Ann", "Smith", "19/12"};

// The record's last line when there are no warnings.
constexpr const char* kThanks =
    "\n\nThank you for completing the DASS-42  v3 (Questionnaire program design: dass42 project, "
    "2026)";

// The file's content read in text mode, so in the form it was written.
std::string read_file(const fs::path& path) { return file_content(path, std::ios::in); }

TEST(ResultRecordTest, HeaderItemsAndEnding) {
  answer_sheet answers = counting_answers();
  answers[5] = 9;
  answers[6] = -2147483647 - 1;
  const std::string text = record_text(kAnn, answers);
  EXPECT_THAT(text, StartsWith("Ann\tSmith\t19/12\n \n Q1: I found myself getting upset "
                               "by quite trival things\t1\n \n Q2: "));
  EXPECT_THAT(text, HasSubstr("\n \n Q5: I couldn't seem to get going\t9\n"));
  EXPECT_THAT(text, HasSubstr("\n \n Q6: I tended to over-react to situations\t-2147483648\n"));
  EXPECT_THAT(text, HasSubstr("\n \n Q36: I felt terrified \t0\n"));
  // The thanks and credit are the last line, with no line end after them.
  EXPECT_THAT(text, EndsWith(kThanks));
}

TEST(ResultRecordTest, ResultLines) {
  answer_sheet answers;
  for (int number : scale_key(scale::depression)) answers[number] = 1;  // 14
  for (int number : scale_key(scale::anxiety)) answers[number] = 2;     // 28
  EXPECT_THAT(record_text(kAnn, answers),
              EndsWith(std::string("\n\n\nAnn\t Your test results are as follows:\n\n"
                                   " \n\nYour Depression scale result is 14\n"
                                   "\n\t Depression Diagnosis: Moderate DEPRESSION\n"
                                   " \n\nYour Stress scale result is 0\n"
                                   "\n\t Stress Diagnosis: Normal - NO STRESS\n"
                                   " \n\nYour Anxiety scale result is 28\n"
                                   "\n\t Anxiety Diagnosis: Extremely Severe ANXIETY\n\n\n") +
                       kThanks));
}

// The warnings of a run stand after the credit, one line each, after an
// empty line; everything before them is the record of a clean run.
TEST(ResultRecordTest, WarningsFollowTheCredit) {
  struct warnings_case {
    const char* what;
    std::vector<std::string> warnings;
    std::string ending;  // what follows the credit
  };
  const warnings_case cases[] = {
      {"a clean run", {}, ""},
      {"a decimal answer",
       {"Q12 to Q42 were not answered and count as 0: \".5\" at Q12 is not a whole number"},
       "\n\nWarning: Q12 to Q42 were not answered and count as 0: \".5\" at Q12 is not a whole "
       "number"},
      {"the input ended before the last name",
       {"Q1 to Q42 were not answered and count as 0: the input ended before the last name"},
       "\n\nWarning: Q1 to Q42 were not answered and count as 0: the input ended before the last "
       "name"},
      {"a number beyond the range",
       {"Q3 to Q42 were not answered and count as 0: the number at Q2 is beyond the 32-bit range"},
       "\n\nWarning: Q3 to Q42 were not answered and count as 0: the number at Q2 is beyond the "
       "32-bit range"},
      {"both warnings",
       {"Q12 to Q42 were not answered and count as 0: \".5\" at Q12 is not a whole number",
        "answers outside 0 to 3 are counted as typed: Q1 20, Q7 -2"},
       "\n\nWarning: Q12 to Q42 were not answered and count as 0: \".5\" at Q12 is not a whole "
       "number\nWarning: answers outside 0 to 3 are counted as typed: Q1 20, Q7 -2"},
  };
  const answer_sheet answers = counting_answers();
  const std::string clean = record_text(kAnn, answers);
  for (const warnings_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(record_text(kAnn, answers, c.warnings), clean + c.ending);
  }
}

// Each diagnosis line reaches the file as soon as it is written.
TEST(ResultRecordTest, FlushesAfterEachDiagnosisLine) {
  flush_recording_buffer buffer;
  std::ostream out(&buffer);
  format_result_record(out, kAnn, answer_sheet{}, scores_of({{scale::anxiety, 20}}), {});
  EXPECT_THAT(buffer.text_at_flush,
              ElementsAre(EndsWith("\n\t Depression Diagnosis: Normal - NO DEPRESSION\n"),
                          EndsWith("\n\t Stress Diagnosis: Normal - NO STRESS\n"),
                          EndsWith("\n\t Anxiety Diagnosis: Extremely Severe ANXIETY\n\n\n")));
}

class ResultFileTest : public with_scratch_dir<> {
 protected:
  // Saves the record of `answers`, with `warnings`, at `path` through
  // `files`.
  std::optional<save_error> save(const fs::path& path, const answer_sheet& answers,
                                 const std::vector<std::string>& warnings = {},
                                 file_system& files = system_file_system()) {
    return write_result_file(kAnn, answers, score_answers(answers), warnings, path.string(), files);
  }
};

TEST_F(ResultFileTest, ReplacesAnEarlierRecordWhole) {
  const fs::path path = dir_ / kResultFileName;
  std::ofstream(path) << std::string(100000, 'x');
  const answer_sheet answers = counting_answers();
  const std::vector<std::string> warnings = {"answers outside 0 to 3 are counted as typed: Q1 9"};
  EXPECT_EQ(save(path, answers, warnings), std::nullopt);
  EXPECT_EQ(read_file(path), record_text(kAnn, answers, warnings));
}

TEST_F(ResultFileTest, ReportsWhyItCouldNotSave) {
  struct failure_case {
    const char* what;
    fs::path path;
    std::string reason;
  };
  fs::create_directory(dir_ / "taken");
  std::vector<failure_case> cases = {
      {"a directory of that name", dir_ / "taken", kDirectoryReason},
      {"a missing directory", dir_ / "missing" / kResultFileName, "No such file or directory"},
  };
  // A full disk, through a link in the scratch directory, so that no fault
  // can make the test write the system's own device.
  std::error_code no_link;
  fs::create_symlink("/dev/full", dir_ / "full", no_link);
  if (!no_link && fs::exists("/dev/full")) {
    cases.push_back({"a full disk", dir_ / "full", "No space left on device"});
  }
  const answer_sheet answers = counting_answers();
  for (const failure_case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto error = save(c.path, answers);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->error.reason, c.reason);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_TRUE(fs::is_empty(dir_ / "taken"));
}

#ifndef _WIN32
// A new record is its owner's alone; one that replaces the user's own
// earlier record takes its mode. The earlier file itself is never written,
// so another hard link to it keeps the earlier record.
TEST_F(ResultFileTest, NewRecordIsPrivateAndAnExistingOneKeepsItsMode) {
  const mode_t umask_before = ::umask(022);
  const fs::path fresh = dir_ / "fresh.txt";
  const fs::path existing = dir_ / "existing.txt";
  std::ofstream(existing) << "an earlier record\n";
  ::chmod(existing.c_str(), 0640);
  fs::create_hard_link(existing, dir_ / "link.txt");
  const answer_sheet answers = counting_answers();
  EXPECT_EQ(save(fresh, answers), std::nullopt);
  EXPECT_EQ(save(existing, answers), std::nullopt);
  ::umask(umask_before);

  struct stat status {};
  ASSERT_EQ(::stat(fresh.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(existing.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(read_file(existing), record_text(kAnn, answers));
  EXPECT_EQ(read_file(dir_ / "link.txt"), "an earlier record\n");
}
#endif

}  // namespace
}  // namespace dass42
