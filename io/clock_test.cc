/*
 * Runs day_of_epoch over a table of texts and expected days, where no day means that the text must
 * be refused.
 */
#include "io/clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dass42 {
namespace {

TEST(ClockTest, TheDayOfAnEpoch) {
  struct epoch_case {
    const char* epoch;
    std::optional<civil_day> day;
  };
  // 86399 is the last second of the first day and 86400 the first of the next; the 19 digits would
  // fit a long long but are refused for their length.
  for (const epoch_case& c :
       {epoch_case{"0", civil_day{1970, 1, 1}}, epoch_case{"86399", civil_day{1970, 1, 1}},
        epoch_case{"86400", civil_day{1970, 1, 2}}, epoch_case{"1798848000", civil_day{2027, 1, 2}},
        epoch_case{"951782400", civil_day{2000, 2, 29}}, epoch_case{"", std::nullopt},
        epoch_case{"-1", std::nullopt}, epoch_case{"12a", std::nullopt},
        epoch_case{" 1", std::nullopt}, epoch_case{"1234567890123456789", std::nullopt},
        // 18 digits are still read; 2^31 - 1 seconds fit a 32-bit time.
        epoch_case{"000000000000086400", civil_day{1970, 1, 2}},
        epoch_case{"2147483647", civil_day{2038, 1, 19}}}) {
    SCOPED_TRACE(c.epoch);
    const std::optional<civil_day> got = day_of_epoch(c.epoch);
    ASSERT_EQ(got.has_value(), c.day.has_value());
    // Both are empty here, so there are no fields to compare.
    if (!got) continue;
    EXPECT_EQ(got->year, c.day->year);
    EXPECT_EQ(got->month, c.day->month);
    EXPECT_EQ(got->day, c.day->day);
  }
}

}  // namespace
}  // namespace dass42
