#include "table/record_reader.h"

#include <cstdint>
#include <limits>
#include <sstream>
#include <utility>

#include "io/input.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "result_file/result_file.h"

namespace dass42 {
namespace {

// The pieces of `text` between each `separator`; the last is what follows
// the last separator, empty when the text ends with one.
std::vector<std::string_view> pieces_of(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t end = text.find(separator);
    pieces.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// True when `text` is a whole number as dass42 writes one: an optional
// minus sign and digits without a leading zero, within the 32-bit range.
bool parse_answer(std::string_view text, std::int32_t& value) {
  const bool negative = starts_with(text, "-");
  std::string_view digits = text.substr(negative ? 1 : 0);
  if (digits.empty() || digits.size() > 10 || (digits[0] == '0' && digits.size() > 1)) return false;
  std::int64_t magnitude = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
  }
  const std::int64_t signed_value = negative ? -magnitude : magnitude;
  if ((negative && magnitude == 0) || signed_value < std::numeric_limits<std::int32_t>::min() ||
      signed_value > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  value = static_cast<std::int32_t>(signed_value);
  return true;
}

// True when `word` is one token as the dialogue reads it: not empty, and
// without whitespace.
bool is_token(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (is_space(c)) return false;
  }
  return true;
}

// True when `warning` is the one dass42 gives about statements not
// answered, for a record of `who` and `answers`: its reason one that the
// dialogue gives, consistent with where the answering stopped, and every
// statement it names as unanswered 0.
bool is_unanswered_warning(std::string_view warning, const respondent& who,
                           const answer_sheet& answers) {
  for (int first = 1; first <= kItemCount; ++first) {
    const std::string start = unanswered_warning(first, "");
    if (!starts_with(warning, start)) continue;
    for (int number = first; number <= kItemCount; ++number) {
      if (answers[number] != 0) return false;
    }
    const std::string_view why = warning.substr(start.size());
    const std::string before = who.last_name.empty() ? "the last name"
                               : who.date.empty()    ? "the date"
                                                     : "Q" + std::to_string(first);
    if (why == input_ended_reason(before)) return true;
    if (first > 1 && why == beyond_range_reason(first - 1)) {
      return answers[first - 1] == std::numeric_limits<std::int32_t>::max() ||
             answers[first - 1] == std::numeric_limits<std::int32_t>::min();
    }
    // The quoted text: printable ASCII without spaces, at most the length
    // the dialogue quotes.
    const std::string end = not_a_number_reason("", first).substr(1);
    if (why.size() < 1 + end.size() || why[0] != '"' ||
        why.substr(why.size() - end.size()) != end) {
      return false;
    }
    const std::string_view quoted = why.substr(1, why.size() - 1 - end.size());
    if (quoted.empty() || quoted.size() > kQuoteLength) return false;
    for (char c : quoted) {
      if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
  }
  return false;
}

read_outcome problem(std::size_t line, std::string what) {
  read_outcome outcome;
  outcome.problem = {line, std::move(what)};
  return outcome;
}

// What is wrong at a line that is not `expected`, the line dass42 writes
// there; `actual` is the line found, `last` whether it is the text's last.
std::string what_differs(std::string_view expected, std::string_view actual, bool last) {
  if (last && actual.size() < expected.size() && starts_with(expected, actual)) {
    return "the record is cut short here";
  }
  for (scale s : report_order) {
    const std::string name(display_name(s));
    if (starts_with(expected, "Your " + name + " scale result is ")) {
      return "the " + name + " score is not the sum of its answers, " +
             std::string(expected.substr(expected.rfind(' ') + 1));
    }
    const std::string diagnosis = "\t " + name + " Diagnosis: ";
    if (starts_with(expected, diagnosis)) {
      return "the " + name + " level is not the band of its score, " +
             std::string(expected.substr(diagnosis.size()));
    }
  }
  if (expected == kThanksLine) return "the thanks line is missing or altered";
  return "not the line that dass42 writes here";
}

}  // namespace

read_outcome read_record(std::string_view text) {
  if (text.empty()) return problem(1, "an empty file, not a record");

  // CR LF line ends, as a record saved on Windows has them, are read as LF;
  // a record has one kind of line end throughout.
  std::string unix_text;
  const std::size_t first_end = text.find('\n');
  if (first_end != std::string_view::npos && first_end > 0 && text[first_end - 1] == '\r') {
    unix_text.reserve(text.size());
    std::size_t line = 1;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
      if (text[k] == '\n') {
        if (text[k - 1] != '\r') return problem(line, "a line end without CR among CR LF ones");
        ++line;
      }
      unix_text += text[k];
    }
    text = unix_text;
  }
  const std::vector<std::string_view> lines = pieces_of(text, '\n');

  record_fields fields;
  {
    const std::vector<std::string_view> words = pieces_of(lines[0], '\t');
    // The last name and the date are empty when the input ended before
    // them, the date first.
    const bool ended_early =
        words.size() == 3 && words[2].empty() && (words[1].empty() || is_token(words[1]));
    if (words.size() != 3 || !is_token(words[0]) ||
        (!ended_early && (!is_token(words[1]) || !is_token(words[2])))) {
      return problem(1,
                     "not a dass42 record: the first line is not a first name, a last name and a "
                     "date between tabs");
    }
    fields.who = {std::string(words[0]), std::string(words[1]), std::string(words[2])};
  }

  for (int number = 1; number <= kItemCount; ++number) {
    const std::size_t space = 2 * static_cast<std::size_t>(number) - 1;
    const std::size_t item = space + 1;
    const std::string name = "Q" + std::to_string(number);
    if (lines.size() <= item) {
      return problem(lines.size(), "the record is cut short before " + name);
    }
    if (lines[space] != " ") {
      return problem(space + 1, "not the line of a single space before " + name);
    }
    // The item's line as the record writes it, without the line of a
    // single space before it; the record's last line when it was cut there.
    const std::string written = item_record(number).substr(2);
    const bool last = item + 1 == lines.size();
    if (last && (starts_with(written, lines[item]) || lines[item] == written)) {
      return problem(item + 1, "the record is cut short here");
    }
    if (!starts_with(lines[item], written)) {
      return problem(item + 1, starts_with(lines[item], " " + name + ": ")
                                   ? "the statement of " + name + " is not its text"
                                   : "not the line of " + name);
    }
    if (!parse_answer(lines[item].substr(written.size()), fields.answers[number])) {
      return problem(item + 1, "the answer to " + name + " is not a whole number");
    }
  }

  // The warnings after the thanks line, after an empty line.
  std::size_t thanks = 2 * kItemCount + 1;
  while (thanks < lines.size() && lines[thanks] != kThanksLine) ++thanks;
  for (std::size_t k = thanks + 1; k < lines.size(); ++k) {
    const bool fits = k == thanks + 1 ? lines[k].empty() && k + 1 < lines.size()
                                      : starts_with(lines[k], kWarningLead) &&
                                            lines[k].size() > kWarningLead.size();
    if (!fits) return problem(k + 1, "after the thanks line, a line that is not a warning");
    if (k > thanks + 1) fields.warnings.emplace_back(lines[k].substr(kWarningLead.size()));
  }

  // The warnings are the ones dass42 gives for these answers: perhaps one
  // about the statements not answered, then one listing the answers
  // outside 0 to 3 when there are any.
  if (thanks < lines.size()) {
    const std::size_t first_warning = thanks + 3;  // the line number of the first
    std::size_t count = fields.warnings.size();
    const std::string outside = outside_range_warning(fields.answers);
    if (!outside.empty()) {
      if (count == 0 || fields.warnings[count - 1] != outside) {
        return problem(count == 0 ? thanks + 1 : first_warning + count - 1,
                       "the warning about the answers outside 0 to 3 is missing or altered");
      }
      --count;
    }
    if (count > 1) return problem(first_warning + 1, "a warning that dass42 does not give here");
    if (count == 1 && !is_unanswered_warning(fields.warnings[0], fields.who, fields.answers)) {
      return problem(first_warning, "not a warning that dass42 gives for these answers");
    }
  }

  // Everything is then the record that dass42 writes for these fields, line
  // for line.
  fields.scores = score_answers(fields.answers);
  std::ostringstream written;
  format_result_record(written, fields.who, fields.answers, fields.scores, fields.warnings);
  const std::string expected_text = written.str();
  const std::vector<std::string_view> expected = pieces_of(expected_text, '\n');
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (k == lines.size()) return problem(lines.size(), "the record is cut short here");
    if (lines[k] != expected[k]) {
      return problem(k + 1, what_differs(expected[k], lines[k], k + 1 == lines.size()));
    }
  }
  if (lines.size() > expected.size()) {
    return problem(expected.size() + 1, "after the thanks line, a line that is not a warning");
  }
  read_outcome outcome;
  outcome.whole = true;
  outcome.fields = std::move(fields);
  return outcome;
}

}  // namespace dass42
