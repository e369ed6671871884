/*
 * Builds the record's line starts and warning sentences as plain strings, keeping no state between
 * calls. The reader rebuilds these strings and compares them byte for byte, so after a change of
 * wording it rejects records that hold the old one. An empty result means nothing to warn about;
 * `date_warning` leaves that test to its caller.
 */
#include "result_file/record_format.h"

#include <vector>

#include "questionnaire/item_bank.h"

namespace dass42 {

std::string score_line_start(scale s) {
  return std::string(kScoreLead) + std::string(display_name(s)) + std::string(kScoreMiddle);
}

std::string diagnosis_line_start(scale s) {
  return std::string(kDiagnosisLead) + std::string(display_name(s)) + std::string(kDiagnosisMiddle);
}

// With an empty `why` this yields just the start, which the reader matches to find
// `first_unanswered`.
std::string unanswered_warning(int first_unanswered, std::string_view why) {
  if (first_unanswered > kItemCount) return "";
  const std::string start = first_unanswered == kItemCount
                                ? item_name(kItemCount) + " was not answered and counts as 0: "
                                : item_name(first_unanswered) + " to " + item_name(kItemCount) +
                                      " were not answered and count as 0: ";
  return start + std::string(why);
}

// The reader takes the first character as the opening quote, so nothing may precede it.
std::string not_a_number_reason(std::string_view quoted, int number) {
  return "\"" + std::string(quoted) + "\" at " + item_name(number) + " is not a whole number";
}

std::string beyond_range_reason(int number) {
  return "the number at " + item_name(number) + " is beyond the 32-bit range";
}

std::string input_ended_reason(std::string_view what) {
  return "the input ended before " + std::string(what);
}

std::string outside_range_warning(const answer_sheet& answers) {
  std::string outside;
  for (int number = 1; number <= kItemCount; ++number) {
    if (answers[number] >= 0 && answers[number] <= 3) continue;
    outside +=
        (outside.empty() ? "" : ", ") + item_name(number) + " " + std::to_string(answers[number]);
  }
  return outside.empty() ? "" : "answers outside 0 to 3 are counted as typed: " + outside;
}

std::string not_utf8_warning(bool first, bool last, bool date) {
  std::vector<std::string_view> named;
  if (first) named.push_back(kFirstNameWords);
  if (last) named.push_back(kLastNameWords);
  if (date) named.push_back(kDateWords);
  if (named.empty()) return "";
  std::string list(named[0]);
  for (std::size_t k = 1; k < named.size(); ++k) {
    // All three flags give "the first name, the last name and the date".
    list += (k + 1 == named.size() ? " and " : ", ") + std::string(named[k]);
  }
  return "text that is not UTF-8 in " + list + " is saved as U+FFFD";
}

}  // namespace dass42

namespace dass42 {

// The reader finds the quoted text by the first quote mark, so none may come earlier.
std::string date_warning(std::string_view quoted) {
  return std::string(kDateWords) + " \"" + std::string(quoted) +
         "\" is not a calendar date, and is saved as typed";
}

std::string date_quoted(std::string_view date) {
  std::string quoted;
  for (char c : date.substr(0, kQuoteLength)) quoted += quoted_form(c);
  return quoted;
}

}  // namespace dass42
