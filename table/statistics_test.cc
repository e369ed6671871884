#include "table/statistics.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dass42 {
namespace {

TEST(StatisticsTest, MeanAndSampleDeviation) {
  running_moments none;
  EXPECT_EQ(none.mean(), std::nullopt);
  EXPECT_EQ(none.deviation(), std::nullopt);
  running_moments one;
  one.add(3);
  EXPECT_EQ(one.mean(), 3.0);
  EXPECT_EQ(one.variance(), std::nullopt);
  running_moments four;
  for (double value : {0, 1, 2, 3}) four.add(value);
  EXPECT_DOUBLE_EQ(*four.mean(), 1.5);
  // ((1.5² + 0.5²) · 2) / 3 = 5/3.
  EXPECT_DOUBLE_EQ(*four.variance(), 5.0 / 3.0);
  EXPECT_EQ(four.count(), 4u);
}

// Alpha worked by hand for three respondents and three items:
// items (1,2,3), (2,2,4), (3,4,5); sums 6, 8, 12, whose sample variance is
// 28/3; the items' variances are 1, 4/3 and 1, so alpha is
// 3/2 · (1 - (10/3) / (28/3)) = 3/2 · 18/28 = 27/28.
TEST(StatisticsTest, CronbachAlphaAsWorkedByHand) {
  const std::vector<std::vector<double>> rows = {{1, 2, 3}, {2, 2, 4}, {3, 4, 5}};
  ASSERT_TRUE(cronbach_alpha(rows).alpha.has_value());
  EXPECT_DOUBLE_EQ(*cronbach_alpha(rows).alpha, 27.0 / 28.0);
  EXPECT_EQ(cronbach_alpha(rows).why_not, "");
  // Items that vary against each other: their variances 1 and 1/3 against
  // the sums' 1/3 give 2 · (1 - 4) = -6.
  EXPECT_DOUBLE_EQ(*cronbach_alpha({{0, 2}, {2, 1}, {1, 1}}).alpha, -6.0);
}

// Not computed, with the reason: fewer than two rows or items, rows of
// unequal length, or sums that do not vary.
TEST(StatisticsTest, CronbachAlphaNotComputed) {
  struct refusal {
    std::vector<std::vector<double>> rows;
    const char* why;
  };
  for (const refusal& r : std::vector<refusal>{
           {{}, "fewer than 2 rows"},
           {{{1, 2, 3}}, "fewer than 2 rows"},
           {{{1}, {2}, {3}}, "fewer than 2 items"},
           {{{1, 2, 3}, {2, 2}, {3, 4, 5}}, "rows of unequal length"},
           {{{1, 2}, {2, 2}, {3, 4, 5}}, "rows of unequal length"},
           {{{1, 2, 3}, {1, 2, 3}}, "the sums do not vary"},
           {{{0, 3}, {3, 0}, {1, 2}}, "the sums do not vary"},
       }) {
    SCOPED_TRACE(r.why);
    const alpha_outcome got = cronbach_alpha(r.rows);
    EXPECT_EQ(got.alpha, std::nullopt);
    EXPECT_EQ(got.why_not, r.why);
  }
}

}  // namespace
}  // namespace dass42
