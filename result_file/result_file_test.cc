#include "result_file/result_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "tests/test_support.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const respondent kAnn{"Ann", "Smith", "19/12"};

std::string record(const answer_sheet& answers) {
  std::ostringstream out;
  format_result_record(out, kAnn, answers, score_answers(answers));
  return out.str();
}

// The file's content read in text mode, so in the form it was written.
std::string read_file(const fs::path& path) { return file_content(path, std::ios::in); }

TEST(ResultRecordTest, HeaderItemsAndEnding) {
  answer_sheet answers = counting_answers();
  answers[5] = 9;
  answers[6] = -2147483647 - 1;
  const std::string text = record(answers);
  EXPECT_THAT(text, StartsWith("Ann\tSmith\t19/12\n \n Q1: I found myself getting upset "
                               "by quite trival things\t1\n \n Q2: "));
  EXPECT_THAT(text, HasSubstr("\n \n Q5: I couldn't seem to get going\t9\n"));
  EXPECT_THAT(text, HasSubstr("\n \n Q6: I tended to over-react to situations\t-2147483648\n"));
  EXPECT_THAT(text, HasSubstr("\n \n Q36: I felt terrified \t0\n"));
  // The thanks and credit are the last line, with no line end after them.
  const std::size_t thanks = text.rfind("\n\nThank you");
  ASSERT_NE(thanks, std::string::npos) << text;
  const std::string last_lines = text.substr(thanks);
  EXPECT_THAT(last_lines, StartsWith("\n\nThank you for completing the DASS-42  v3 ("));
  EXPECT_THAT(last_lines.substr(2), Not(HasSubstr("\n")));
  EXPECT_THAT(last_lines, EndsWith(")"));
}

TEST(ResultRecordTest, ResultLines) {
  answer_sheet answers;
  for (int number : scale_key(scale::depression)) answers[number] = 1;  // 14
  for (int number : scale_key(scale::anxiety)) answers[number] = 2;     // 28
  EXPECT_THAT(record(answers), EndsWith("\n\n\nAnn\t Your test results are as follows:\n\n"
                                        " \n\nYour Depression scale result is 14\n"
                                        "\n\t Depression Diagnosis: Moderate DEPRESSION\n"
                                        " \n\nYour Stress scale result is 0\n"
                                        "\n\t Stress Diagnosis: Normal - NO STRESS\n"
                                        " \n\nYour Anxiety scale result is 28\n"
                                        "\n\t Anxiety Diagnosis: Extremely Severe ANXIETY\n\n\n"
                                        "\n\nThank you for completing the DASS-42  v3 "
                                        "(Questionnaire program design: dass42 project, 2026)"));
}

class ResultFileTest : public with_scratch_dir<> {};

TEST_F(ResultFileTest, ReplacesAnEarlierRecordWhole) {
  const fs::path path = dir_ / kResultFileName;
  std::ofstream(path) << std::string(100000, 'x');
  const answer_sheet answers = counting_answers();
  EXPECT_EQ(write_result_file(kAnn, answers, score_answers(answers), path.string()), std::nullopt);
  EXPECT_EQ(read_file(path), record(answers));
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
  if (fs::exists("/dev/full")) {
    cases.push_back({"a full disk", "/dev/full", "No space left on device"});
  }
  const answer_sheet answers = counting_answers();
  for (const failure_case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto error = write_result_file(kAnn, answers, score_answers(answers), c.path.string());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->reason, c.reason);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_TRUE(fs::is_empty(dir_ / "taken"));
}

}  // namespace
}  // namespace dass42
