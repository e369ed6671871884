#include "dialogue/console_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace dass42 {
namespace {

using ::testing::HasSubstr;

std::string report(const scale_scores& scores, const char* first_name = "Ann") {
  std::ostringstream out;
  print_console_report(respondent{first_name, "Smith", "19/12"}, scores, out);
  return out.str();
}

TEST(ConsoleReportTest, WholeScreenInDepressionStressAnxietyOrder) {
  EXPECT_EQ(report({11, 20, 3}),
            "\n Hello \tAnn\t Your test results are as follows:\n\n"
            " Your Depression scale result is 11\n\n"
            " Your Stress scale result is 20\n\n"
            " Your Anxiety scale result is 3\n\n"
            "The above scores have identified you experience\n"
            "\n\n Mild DEPRESSION\n"
            "\n\n Moderate STRESS\n"
            "\n\n Normal - NO ANXIETY\n"
            "\nThank you for completing the DASS-42 V3\n\n");
}

// The extremely severe anxiety label brings two line ends of its own.
TEST(ConsoleReportTest, LineEndsBeforeTheThanks) {
  struct ending_case {
    std::int32_t anxiety;
    const char* ending;
  };
  const ending_case cases[] = {
      {20, " Extremely Severe ANXIETY\n\n\n\nThank you"},
      {19, " Severe ANXIETY\n\nThank you"},
      {0, " Normal - NO ANXIETY\n\nThank you"},
  };
  for (const ending_case& c : cases) {
    SCOPED_TRACE(c.anxiety);
    EXPECT_THAT(report({0, 0, c.anxiety}), HasSubstr(c.ending));
  }
}

TEST(ConsoleReportTest, NegativeAndExtremeScoresInPlainDecimal) {
  const std::string text = report({-2147483647 - 1, 2147483647, -3});
  EXPECT_THAT(text, HasSubstr(" Your Depression scale result is -2147483648\n\n"));
  EXPECT_THAT(text, HasSubstr(" Your Stress scale result is 2147483647\n\n"));
  EXPECT_THAT(text, HasSubstr(" Your Anxiety scale result is -3\n\n"));
  EXPECT_THAT(text, HasSubstr("\n\n Normal - NO ANXIETY\n"));
}

}  // namespace
}  // namespace dass42
