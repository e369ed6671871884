/*
 * Compares the list from `manual_differences` with six known scores, position by position, then
 * tries `manual_level` directly around chosen edges. A moved edge that changes where the two
 * scales of levels disagree shows up here, as does a new order of the results.
 */
#include "table/manual.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questionnaire/scoring.h"

namespace dass42 {
namespace {

// The six edges the manual page names: Depression 13, 20 and 27, Stress
// 14 and 18, Anxiety 7, each a level lower in the manual.
TEST(ManualTest, TheSixEdgesWhereTheManualDiffers) {
  struct expected {
    scale on_scale;
    std::int32_t score;
    severity here;
  };
  // In the order `manual_differences` gives them, since the loop pairs the two lists by index.
  const std::vector<expected> six = {{scale::depression, 13, severity::moderate},
                                     {scale::depression, 20, severity::severe},
                                     {scale::depression, 27, severity::extremely_severe},
                                     {scale::stress, 14, severity::mild},
                                     {scale::stress, 18, severity::moderate},
                                     {scale::anxiety, 7, severity::mild}};
  const std::vector<level_difference> got = manual_differences();
  // Stops the test on a length mismatch, as the loop could otherwise read past the end of `got`.
  ASSERT_EQ(got.size(), six.size());
  for (std::size_t k = 0; k < six.size(); ++k) {
    SCOPED_TRACE(std::string(display_name(six[k].on_scale)) + " " + std::to_string(six[k].score));
    EXPECT_EQ(got[k].on_scale, six[k].on_scale);
    EXPECT_EQ(got[k].score, six[k].score);
    EXPECT_EQ(got[k].here, six[k].here);
    // Depression 13 reaches only the manual's edge at 10, so it is mild there, one below moderate
    // here.
    EXPECT_EQ(static_cast<int>(got[k].in_manual), static_cast<int>(six[k].here) - 1);
  }
  // Each side of the manual's own edges.
  EXPECT_EQ(manual_level(scale::depression, 9), severity::normal);
  EXPECT_EQ(manual_level(scale::depression, 10), severity::mild);
  EXPECT_EQ(manual_level(scale::depression, 28), severity::extremely_severe);
  EXPECT_EQ(manual_level(scale::anxiety, 8), severity::mild);
  EXPECT_EQ(manual_level(scale::stress, 34), severity::extremely_severe);
  EXPECT_EQ(manual_level(scale::stress, 33), severity::severe);
}

}  // namespace
}  // namespace dass42
