/*
 * Checks the results screen as exact text: the whole of it once, then the spacing after labels,
 * scores at the ends of the int range, and the flushes. Tests of the text go through a local
 * report() that prints into a string stream. The flush test calls print_console_report itself,
 * with a buffer that keeps the text present at each flush.
 */
#include "dialogue/console_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/test_support.h"

namespace dass42 {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

std::string report(const scale_scores& scores, const char* first_name = "Ann") {
  std::ostringstream out;
  print_console_report(respondent{first_name, "Smith", "19/12"}, scores, out);
  return out.str();
}

TEST(ConsoleReportTest, WholeScreenInDepressionStressAnxietyOrder) {
  EXPECT_EQ(report(scores_of({{scale::depression, 11}, {scale::stress, 20}, {scale::anxiety, 3}})),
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
  // The label's line ends add to the one that opens the thanks: 3 + 1 = 4 at 20, but 1 + 1 = 2 at
  // 19. These two scores sit on either side of the extremely severe boundary.
  const ending_case cases[] = {
      {20, " Extremely Severe ANXIETY\n\n\n\nThank you"},
      {19, " Severe ANXIETY\n\nThank you"},
      {0, " Normal - NO ANXIETY\n\nThank you"},
  };
  for (const ending_case& c : cases) {
    SCOPED_TRACE(c.anxiety);
    EXPECT_THAT(report(scores_of({{scale::anxiety, c.anxiety}})), HasSubstr(c.ending));
  }
}

TEST(ConsoleReportTest, NegativeAndExtremeScoresInPlainDecimal) {
  // The lowest int is written as a subtraction because 2147483648 alone does not fit a 32-bit int.
  const std::string text = report(scores_of(
      {{scale::depression, -2147483647 - 1}, {scale::stress, 2147483647}, {scale::anxiety, -3}}));
  EXPECT_THAT(text, HasSubstr(" Your Depression scale result is -2147483648\n\n"));
  EXPECT_THAT(text, HasSubstr(" Your Stress scale result is 2147483647\n\n"));
  EXPECT_THAT(text, HasSubstr(" Your Anxiety scale result is -3\n\n"));
  // A score below zero still falls in the lowest band.
  EXPECT_THAT(text, HasSubstr("\n\n Normal - NO ANXIETY\n"));
}

// Each label line reaches the screen as soon as it is written.
TEST(ConsoleReportTest, FlushesAfterEachLabelLine) {
  flush_recording_buffer buffer;
  std::ostream out(&buffer);
  print_console_report(respondent{"Ann", "Smith", "19/12"},
                       scores_of({{scale::depression, 11}, {scale::anxiety, 20}}), out);
  // ElementsAre wants exactly three flushes, so an extra one anywhere on the screen fails here
  // too.
  EXPECT_THAT(buffer.text_at_flush,
              ElementsAre(EndsWith("\n\n Mild DEPRESSION\n"), EndsWith("\n\n Normal - NO STRESS\n"),
                          EndsWith("\n\n Extremely Severe ANXIETY\n\n\n")));
}

}  // namespace
}  // namespace dass42
