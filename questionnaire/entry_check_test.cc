/*
 * Feeds tables of typed words to the rating and date parsers and compares each result with the
 * expected value or refusal. An accepted date is checked through `iso_date`, so a failure in the
 * date table can come from either the parser or the formatter. `day_number` is tested apart, on
 * dates built directly from year, month and day.
 */
#include "questionnaire/entry_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dass42 {
namespace {

TEST(EntryCheckTest, TypedRatingIsAWholeNumberFromZeroToThree) {
  const struct {
    const char* word;
    // Empty means the word is refused, which differs from a rating of 0: "-0" expects 0, "-1"
    // expects nothing.
    std::optional<int> rating;
  } cases[] = {
      {"0", 0},
      {"3", 3},
      {"2", 2},
      {"+2", 2},
      {"02", 2},
      {"-0", 0},
      {"0003", 3},
      {"+000", 0},
      {"4", {}},
      {"-1", {}},
      {"7", {}},
      {"l", {}},
      {"2.5", {}},
      {"1,2", {}},
      {"", {}},
      {"+", {}},
      {"-", {}},
      {"30", {}},
      {"10", {}},
      {"99999999999", {}},
      {"2x", {}},
      {"+-2", {}},
      {"00000000000000000000001", 1},
      {"-00", 0},
  };
  for (const auto& c : cases) {
    // The quotes keep the empty word visible in a failure message.
    EXPECT_EQ(typed_rating(c.word), c.rating) << '"' << c.word << '"';
  }
}

// Day comes before month in the separated form: "1/2/2027" is 1 February. "2026/12/19" is refused
// because its first separator follows four characters, and "1/2/-027" because its four-character
// year is not all digits.
TEST(EntryCheckTest, CalendarDatesByTheOneRule) {
  const struct {
    const char* word;
    const char* iso;  // nullptr when the word is not a date
  } cases[] = {
      {"1/2/2027", "2027-02-01"},   {"01/02/2027", "2027-02-01"}, {"19/12/2026", "2026-12-19"},
      {"29/02/2024", "2024-02-29"}, {"29/02/2000", "2000-02-29"}, {"31/12/9999", "9999-12-31"},
      {"1/1/1000", "1000-01-01"},   {"31/01/2026", "2026-01-31"}, {"13.08.2026", "2026-08-13"},
      {"17-11-2026", "2026-11-17"}, {"1.2.2027", "2027-02-01"},   {"2026-12-07", "2026-12-07"},
      {"2024-02-29", "2024-02-29"}, {"2000-02-29", "2000-02-29"}, {"1/1/0999", nullptr},
      {"1/1/0001", nullptr},        {"2023-02-29", nullptr},      {"1900-02-29", nullptr},
      {"2026-04-31", nullptr},      {"2026-1-5", nullptr},        {"2026-01-5", nullptr},
      {"2026-1-05", nullptr},       {"2026/12/19", nullptr},      {"2026.12.19", nullptr},
      {"1/2-2027", nullptr},        {"1.2/2027", nullptr},        {"1-2.2027", nullptr},
      {"00/01/2026", nullptr},      {"+2026-01-05", nullptr},     {"2026-01-05x", nullptr},
      {"-1/2/2027", nullptr},       {"1/-2/2027", nullptr},       {"0999-12-31", nullptr},
      {"2026-00-10", nullptr},      {"2026-13-10", nullptr},      {"2026-12-1a", nullptr},
      {"29/02/2023", nullptr},      {"29/02/1900", nullptr},      {"31/04/2026", nullptr},
      {"31/02/2027", nullptr},      {"32/01/2026", nullptr},      {"0/1/2026", nullptr},
      {"1/0/2026", nullptr},        {"1/13/2026", nullptr},       {"19/12", nullptr},
      {"Jones", nullptr},           {"19-12", nullptr},           {"", nullptr},
      {"1/2/27", nullptr},          {"1/2/20277", nullptr},       {"001/2/2027", nullptr},
      {"1/002/2027", nullptr},      {"1/2/2027/", nullptr},       {"/2/2027", nullptr},
      {"1//2027", nullptr},         {"a/2/2027", nullptr},        {"1/2/2O27", nullptr},
      {"1/2/0000", nullptr},        {"+1/2/2027", nullptr},       {"1/2/-027", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const std::optional<calendar_date> date = calendar_date_of(c.word);
    // A mismatch ends the whole test here, so later words go unchecked; past this line a parsed
    // date implies that `iso` is not null.
    ASSERT_EQ(date.has_value(), c.iso != nullptr);
    if (date) {
      EXPECT_EQ(iso_date(*date), c.iso);
    }
  }
}

TEST(EntryCheckTest, DayNumbersCountDaysFrom1970) {
  EXPECT_EQ(day_number({1970, 1, 1}), 0);
  EXPECT_EQ(day_number({1969, 12, 31}), -1);
  // 2000 divides by 400 and so has a 29 February between the two dates; 2023 has none.
  EXPECT_EQ(day_number({2000, 3, 1}) - day_number({2000, 2, 28}), 2);
  EXPECT_EQ(day_number({2023, 3, 1}) - day_number({2023, 2, 28}), 1);
  EXPECT_EQ(day_number({2027, 1, 1}) - day_number({2026, 1, 1}), 365);
  // 56 years of 365 days, 14 leap days from 1972 to 2024, and 354 days since 1 January: 20440 + 14
  // + 354.
  EXPECT_EQ(day_number({2026, 12, 21}), 20808);
}

}  // namespace
}  // namespace dass42
