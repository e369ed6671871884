#include "questionnaire/entry_check.h"

#include <cstddef>

namespace dass42 {
namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number that the `count` digits at `at` of `word` spell; -1 when one
// of them is not a digit.
int digits_at(std::string_view word, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t k = at; k < at + count; ++k) {
    if (!is_digit(word[k])) return -1;
    value = value * 10 + (word[k] - '0');
  }
  return value;
}

constexpr bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The days of `month` (1 to 12) in `year`.
constexpr int days_in(int month, int year) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<int> typed_rating(std::string_view word) {
  std::size_t at = 0;
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) at = 1;
  if (at == word.size()) return std::nullopt;
  int value = 0;
  for (; at < word.size(); ++at) {
    if (!is_digit(word[at])) return std::nullopt;
    // Leading zeros keep the value 0; anything that passes 3 is refused at
    // once, so no number of any length can overflow.
    value = value * 10 + (word[at] - '0');
    if (value > 3) return std::nullopt;
  }
  // A minus sign is allowed before a zero alone.
  if (word[0] == '-' && value != 0) return std::nullopt;
  return value;
}

std::optional<calendar_date> calendar_date_of(std::string_view word) {
  calendar_date date;
  if (word.size() == 10 && word[4] == '-' && word[7] == '-') {
    // YYYY-MM-DD, two digits for the month and the day.
    date = {digits_at(word, 0, 4), digits_at(word, 5, 2), digits_at(word, 8, 2)};
  } else {
    // D/M/YYYY, one or two digits for the day and the month, the same
    // separator twice.
    const std::size_t first = word.find_first_of("/.-");
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = word.find(word[first], first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::size_t month_digits = second - first - 1;
    if (first < 1 || first > 2 || month_digits < 1 || month_digits > 2 ||
        word.size() - second - 1 != 4) {
      return std::nullopt;
    }
    date = {digits_at(word, second + 1, 4), digits_at(word, first + 1, month_digits),
            digits_at(word, 0, first)};
  }
  if (date.year < 1000 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > days_in(date.month, date.year)) {
    return std::nullopt;
  }
  return date;
}

long day_number(const calendar_date& date) {
  // Howard Hinnant's days_from_civil: years counted from March, so that
  // the leap day ends the year.
  const long year = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long of_era = year - era * 400;
  const long month = date.month > 2 ? date.month - 3 : date.month + 9;
  const long of_year = (153 * month + 2) / 5 + date.day - 1;
  const long of_cycle = of_era * 365 + of_era / 4 - of_era / 100 + of_year;
  return era * 146097 + of_cycle - 719468;
}

std::string iso_date(const calendar_date& date) {
  std::string text = "0000-00-00";
  const int parts[3] = {date.year, date.month, date.day};
  const std::size_t ends[3] = {4, 7, 10};
  for (int k = 0; k < 3; ++k) {
    int value = parts[k];
    for (std::size_t at = ends[k]; value > 0 && at > ends[k] - (k == 0 ? 4 : 2); --at) {
      text[at - 1] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
  }
  return text;
}

}  // namespace dass42
