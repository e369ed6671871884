// What a person at a keyboard must type: a rating of 0 to 3, and a date in
// the form the date prompt gives. Words read from a file or a pipe are
// taken as they stand; these checks are for typed words, and for the
// table's reading of a record's date.
#ifndef DASS42_QUESTIONNAIRE_ENTRY_CHECK_H_
#define DASS42_QUESTIONNAIRE_ENTRY_CHECK_H_

#include <optional>
#include <string>
#include <string_view>

namespace dass42 {

// A day of the calendar.
struct calendar_date {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to the month's length
};

// The rating that `word` spells: a whole number from 0 to 3, with an
// optional sign and any number of leading zeros ("2", "+2", "02", "-0").
// Nothing for any other word.
std::optional<int> typed_rating(std::string_view word);

// The calendar date that `word` spells, by the one rule of both programs:
// D/M/YYYY, a day and a month of one or two digits and a year of four,
// with the same separator ("/", "." or "-") in both places ("1/2/2027",
// "01.02.2027", "1-2-2027"); or YYYY-MM-DD, with exactly two digits for
// the month and the day ("2027-02-01"). The year is 1000 to 9999 and the
// word names a day that the Gregorian calendar has. Nothing for any other
// word ("31/02/2027", "19/12", "1/2-2027", "2027-2-1", "+1/2/2027").
std::optional<calendar_date> calendar_date_of(std::string_view word);

// The number of days from 1970-01-01 to `date`, negative before it.
long day_number(const calendar_date& date);

// `date` as YYYY-MM-DD.
std::string iso_date(const calendar_date& date);

}  // namespace dass42

#endif  // DASS42_QUESTIONNAIRE_ENTRY_CHECK_H_
