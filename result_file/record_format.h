// The record's format: the one description of what a record holds and where,
// from which its writer (result_file.cc), its reader (record_reader.cc) and
// the dialogue's warnings take every text and position. Lines end in LF (CR
// LF on Windows) and are counted from 1:
//
//   1         the first name, the last name and the date, between tabs
//   2n, 2n+1  item n, 1 to 42: `item_record(n)` of the item bank (a line of
//             one space, then the item's name, its text and a tab), then
//             its answer in plain decimal
//   86, 87    empty
//   88        the first name, then `kResultsHeading`
//   89        empty
//   then, for each scale in report order, five lines: `kResultSpacer`, an
//   empty line, the score line (`kScoreLead`, the scale's name,
//   `kScoreMiddle`, the score), an empty line, and the diagnosis line
//   (`kDiagnosisLead`, the scale's name, `kDiagnosisMiddle`, the label);
//   after an extremely severe anxiety, two more empty lines;
//   two empty lines, then `kThanksLine`, which ends the record without a
//   line end when there are no warnings; otherwise an empty line, and a
//   line `kWarningLead` + warning for each warning.
#ifndef DASS42_RESULT_FILE_RECORD_FORMAT_H_
#define DASS42_RESULT_FILE_RECORD_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "questionnaire/scoring.h"
#include "questionnaire/types.h"

namespace dass42 {

// Between the three identity words on line 1.
inline constexpr char kIdentitySeparator = '\t';

// The line of item `number`'s name, text and answer; the line before it
// holds one space.
constexpr std::size_t item_line(int number) { return 2 * static_cast<std::size_t>(number) + 1; }

// The line that follows the first name, after the items and two empty lines.
inline constexpr std::string_view kResultsHeading = "\t Your test results are as follows:";

// The lines of each scale's result.
inline constexpr std::string_view kResultSpacer = " ";
inline constexpr std::string_view kScoreLead = "Your ";
inline constexpr std::string_view kScoreMiddle = " scale result is ";
inline constexpr std::string_view kDiagnosisLead = "\t ";
inline constexpr std::string_view kDiagnosisMiddle = " Diagnosis: ";

// The start of the score line and of the diagnosis line of scale `s`, up to
// the score and the label.
std::string score_line_start(scale s);
std::string diagnosis_line_start(scale s);

// The record's last line when the run gave no warnings. Each warning then
// follows it on a line of its own, after an empty line, behind
// `kWarningLead`.
inline constexpr std::string_view kThanksLine =
    "Thank you for completing the DASS-42  v3 (Questionnaire program design: dass42 project, "
    "2026)";
inline constexpr std::string_view kWarningLead = "Warning: ";

// The warnings about the answers that a record ends with, as the dialogue
// words them and the reader checks them:
// - the statements from `first_unanswered` to the last that were not
//   answered, for the reason `why`; empty when `first_unanswered` is past
//   the last statement;
std::string unanswered_warning(int first_unanswered, std::string_view why);
// - the reasons: text `quoted` that does not begin a number at statement
//   `number`, a number beyond the 32-bit range at it, and the end of the
//   input before `what` (`kLastNameWords`, `kDateWords`, or an item's
//   name);
std::string not_a_number_reason(std::string_view quoted, int number);
std::string beyond_range_reason(int number);
std::string input_ended_reason(std::string_view what);
// - the answers outside 0 to 3, each with its value; empty when there is
//   none;
std::string outside_range_warning(const answer_sheet& answers);
// - the identity words that held text that is not UTF-8, each such piece
//   saved as U+FFFD: `first`, `last` and `date` say which; empty when none
//   did. It comes first, before the warnings about the answers.
std::string not_utf8_warning(bool first, bool last, bool date);
// - the date as read, `quoted` by `date_quoted`, when it is not a calendar
//   date: it comes right after the one about UTF-8, before those about the
//   answers. A record saved before this warning has none, and is whole.
std::string date_warning(std::string_view quoted);

// The words for the three identity words, in the warnings: what the input
// ended before, and what held text that is not UTF-8.
inline constexpr std::string_view kFirstNameWords = "the first name";
inline constexpr std::string_view kLastNameWords = "the last name";
inline constexpr std::string_view kDateWords = "the date";

// The text that `not_a_number_reason` quotes: at most `kQuoteLength`
// characters of the word that the failed read met, each shown as
// `quoted_form` gives it, so that only printable ASCII without a space
// stands between the quotes.
inline constexpr std::size_t kQuoteLength = 20;
constexpr char quoted_form(char c) { return (c > 0x20 && c < 0x7f) ? c : '?'; }
constexpr bool is_quoted_form(char c) { return quoted_form(c) == c; }

// The date as a warning quotes it: its first `kQuoteLength` bytes as read,
// each in its `quoted_form`.
std::string date_quoted(std::string_view date);

}  // namespace dass42

#endif  // DASS42_RESULT_FILE_RECORD_FORMAT_H_
