#include "result_file/result_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "tests/scratch_dir.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;

const respondent kAnn{"Ann", "Smith", "19/12"};

// What the system says when a directory is opened as a file for writing.
#ifdef _WIN32
constexpr const char* kDirectoryReason = "Permission denied";
#else
constexpr const char* kDirectoryReason = "Is a directory";
#endif

answer_sheet counting_answers() {
  answer_sheet answers;
  for (int number = 1; number <= kItemCount; ++number) answers[number] = number % 4;
  return answers;
}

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
  EXPECT_EQ(text.rfind("Ann\tSmith\t19/12\n \n Q1: I found myself getting upset "
                       "by quite trival things\t1\n \n Q2: ",
                       0),
            0u);
  EXPECT_NE(text.find("\n \n Q5: I couldn't seem to get going\t9\n"), std::string::npos);
  EXPECT_NE(text.find("\n \n Q6: I tended to over-react to situations\t-2147483648\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n \n Q36: I felt terrified \t0\n"), std::string::npos);
  EXPECT_EQ(text.back(), ')');
  EXPECT_EQ(text.find("\n\nThank you for completing the DASS-42  v3 ("), text.rfind('\n') - 1);
}

TEST(ResultRecordTest, ResultLines) {
  answer_sheet answers;
  for (int number : scale_key(scale::depression)) answers[number] = 1;  // 14
  for (int number : scale_key(scale::anxiety)) answers[number] = 2;     // 28
  const std::string text = record(answers);
  const std::string results = text.substr(text.find("\n\n\nAnn\t"));
  EXPECT_EQ(results,
            "\n\n\nAnn\t Your test results are as follows:\n\n"
            " \n\nYour Depression scale result is 14\n"
            "\n\t Depression Diagnosis: Moderate DEPRESSION\n"
            " \n\nYour Stress scale result is 0\n"
            "\n\t Stress Diagnosis: Normal - NO STRESS\n"
            " \n\nYour Anxiety scale result is 28\n"
            "\n\t Anxiety Diagnosis: Extremely Severe ANXIETY\n\n\n"
            "\n\nThank you for completing the DASS-42  v3 "
            "(Questionnaire program design: dass42 project, 2026)");
}

class ResultFileTest : public ::testing::Test {
 protected:
  scratch_dir scratch_;
  const fs::path dir_ = scratch_.path();
};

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
    const char* reason;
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
    const auto error = write_result_file(kAnn, answers, score_answers(answers), c.path.string());
    ASSERT_TRUE(error.has_value()) << c.what;
    EXPECT_EQ(error->reason, c.reason) << c.what;
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_TRUE(fs::is_empty(dir_ / "taken"));
}

}  // namespace
}  // namespace dass42
