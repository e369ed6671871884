// The day a tool runs on, for a page that says when it was made.
#ifndef DASS42_IO_CLOCK_H_
#define DASS42_IO_CLOCK_H_

#include <optional>
#include <string_view>

namespace dass42 {

// A day of the Gregorian calendar.
struct civil_day {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

// The day that `epoch`, a count of seconds since 1970-01-01 00:00 UTC in
// plain decimal digits, falls on in UTC; nothing for any other text, or a
// count beyond the clock's range.
std::optional<civil_day> day_of_epoch(std::string_view epoch);

// Today: the day that SOURCE_DATE_EPOCH names when it is set to such a
// count, as reproducible builds ask, so that a page made twice is the
// same; otherwise the local date. Nothing when the clock cannot be read.
std::optional<civil_day> today();

}  // namespace dass42

#endif  // DASS42_IO_CLOCK_H_
