#include "result_file/record_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include "questionnaire/entry_check.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "result_file/record_format.h"
#include "result_file/replace_file.h"
#include "result_file/result_file.h"
#include "text/input.h"
#include "text/unicode.h"

namespace dass42 {
namespace {

// The end of every line, as the record is read (CR LF taken as LF).
constexpr char kLineEnd = '\n';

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

// True when `why` is the reason that dass42 gives for the statements from
// `first` on, for a record of `who` and `answers`: consistent with where the
// answering stopped.
bool is_unanswered_reason(std::string_view why, int first, const respondent& who,
                          const answer_sheet& answers) {
  const std::string before = who.last_name.empty() ? std::string(kLastNameWords)
                             : who.date.empty()    ? std::string(kDateWords)
                                                   : item_name(first);
  if (why == input_ended_reason(before)) return true;
  if (first > 1 && why == beyond_range_reason(first - 1)) {
    return answers[first - 1] == std::numeric_limits<std::int32_t>::max() ||
           answers[first - 1] == std::numeric_limits<std::int32_t>::min();
  }
  // The quoted text, between the quotes that `not_a_number_reason` puts
  // around it, as the dialogue quotes it.
  const std::string empty = not_a_number_reason("", first);
  const std::string_view lead = std::string_view(empty).substr(0, 1);
  const std::string_view end = std::string_view(empty).substr(1);
  if (why.size() < lead.size() + end.size() || !starts_with(why, lead) ||
      why.substr(why.size() - end.size()) != end) {
    return false;
  }
  const std::string_view quoted = why.substr(lead.size(), why.size() - lead.size() - end.size());
  if (quoted.empty() || quoted.size() > kQuoteLength) return false;
  for (char c : quoted) {
    if (!is_quoted_form(c)) return false;
  }
  return true;
}

// The first statement not answered when `warning` is the one dass42 gives
// about statements not answered, for a record of `who` and `answers`: its
// reason one that the dialogue gives, and every statement it names as
// unanswered 0. Otherwise 0.
int unanswered_from(std::string_view warning, const respondent& who, const answer_sheet& answers) {
  for (int first = 1; first <= kItemCount; ++first) {
    const std::string start = unanswered_warning(first, "");
    if (!starts_with(warning, start)) continue;
    for (int number = first; number <= kItemCount; ++number) {
      if (answers[number] != 0) return 0;
    }
    return is_unanswered_reason(warning.substr(start.size()), first, who, answers) ? first : 0;
  }
  return 0;
}

// Each item's two lines as the writer makes them, up to the answer, made
// once.
const std::array<std::string, kItemCount>& item_records() {
  static const std::array<std::string, kItemCount> records = [] {
    std::array<std::string, kItemCount> made;
    for (int number = 1; number <= kItemCount; ++number) {
      made[static_cast<std::size_t>(number - 1)] = item_record(number);
    }
    return made;
  }();
  return records;
}

// The fault at line `line`, for a text that is not a whole record.
std::optional<record_problem> fault(std::size_t line, std::string what) {
  return record_problem{line, std::move(what)};
}

// What is wrong at a line that is not `expected`, the line dass42 writes
// there; `actual` is the line found, `last` whether it is the text's last.
std::string what_differs(std::string_view expected, std::string_view actual, bool last) {
  if (last && actual.size() < expected.size() && starts_with(expected, actual)) {
    return "the record is cut short here";
  }
  for (scale s : report_order) {
    const std::string name(display_name(s));
    const std::string score = score_line_start(s);
    if (starts_with(expected, score)) {
      return "the " + name + " score is not the sum of its answers, " +
             std::string(expected.substr(score.size()));
    }
    const std::string diagnosis = diagnosis_line_start(s);
    if (starts_with(expected, diagnosis)) {
      return "the " + name + " level is not the band of its score, " +
             std::string(expected.substr(diagnosis.size()));
    }
  }
  if (expected == kThanksLine) return "the thanks line is missing or altered";
  return "not the line that dass42 writes here";
}

// The lines of `text`, with CR LF line ends, as a record saved on Windows
// has them, read as LF into `unix_text`; a record has one kind of line end
// throughout.
std::optional<record_problem> split_lines(std::string_view text, std::string& unix_text,
                                          std::vector<std::string_view>& lines) {
  const std::size_t first_end = text.find('\n');
  if (first_end != std::string_view::npos && first_end > 0 && text[first_end - 1] == '\r') {
    unix_text.reserve(text.size());
    std::size_t line = 1;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
      if (text[k] == '\n') {
        if (text[k - 1] != '\r') return fault(line, "a line end without CR among CR LF ones");
        ++line;
      }
      unix_text += text[k];
    }
    text = unix_text;
  }
  lines = pieces_of(text, kLineEnd);
  return std::nullopt;
}

// Line 1: three words between tabs; the last name and the date are empty
// when the input ended before them, the date first.
std::optional<record_problem> read_identity(std::string_view line, respondent& who) {
  const std::vector<std::string_view> words = pieces_of(line, kIdentitySeparator);
  const bool ended_early =
      words.size() == 3 && words[2].empty() && (words[1].empty() || is_token(words[1]));
  if (words.size() != 3 || !is_token(words[0]) ||
      (!ended_early && (!is_token(words[1]) || !is_token(words[2])))) {
    return fault(1,
                 "not a dass42 record: the first line is not a first name, a last name and a "
                 "date between tabs");
  }
  who = {std::string(words[0]), std::string(words[1]), std::string(words[2])};
  return std::nullopt;
}

// The 42 items, each on its two lines with its exact text and a whole
// number.
std::optional<record_problem> read_items(const std::vector<std::string_view>& lines,
                                         answer_sheet& answers) {
  for (int number = 1; number <= kItemCount; ++number) {
    // The item's two lines as the writer makes them, up to the answer.
    const std::string& record = item_records()[static_cast<std::size_t>(number - 1)];
    const std::size_t split = record.find(kLineEnd);
    const std::string_view spacer = std::string_view(record).substr(0, split);
    const std::string_view written = std::string_view(record).substr(split + 1);
    const std::size_t line = item_line(number);
    const std::string& name = item_name(number);
    if (lines.size() < line) return fault(lines.size(), "the record is cut short before " + name);
    if (lines[line - 2] != spacer) {
      return fault(line - 1, "not the line of a single space before " + name);
    }
    const std::string_view found = lines[line - 1];
    if (line == lines.size() && starts_with(written, found)) {
      return fault(line, "the record is cut short here");
    }
    if (!starts_with(found, written)) {
      const std::string_view named = written.substr(0, written.find(name) + name.size() + 2);
      return fault(line, starts_with(found, named) ? "the statement of " + name + " is not its text"
                                                   : "not the line of " + name);
    }
    if (!parse_answer(found.substr(written.size()), answers[number])) {
      return fault(line, "the answer to " + name + " is not a whole number");
    }
  }
  return std::nullopt;
}

// The warnings after the thanks line, after an empty line; `thanks` is the
// index of the thanks line in `lines`, or their count when there is none.
std::optional<record_problem> read_warnings(const std::vector<std::string_view>& lines,
                                            std::size_t thanks,
                                            std::vector<std::string>& warnings) {
  for (std::size_t k = thanks + 1; k < lines.size(); ++k) {
    const bool fits = k == thanks + 1 ? lines[k].empty() && k + 1 < lines.size()
                                      : starts_with(lines[k], kWarningLead) &&
                                            lines[k].size() > kWarningLead.size();
    if (!fits) return fault(k + 1, "after the thanks line, a line that is not a warning");
    if (k > thanks + 1) warnings.emplace_back(lines[k].substr(kWarningLead.size()));
  }
  return std::nullopt;
}

// True when `warning` is the one dass42 gives about identity words that
// held text that is not UTF-8, for `who`: every word it names holds the
// U+FFFD that took that text's place.
bool is_not_utf8_warning(std::string_view warning, const respondent& who) {
  const auto replaced = [](const std::string& word) {
    return word.find(kReplacementUtf8) != std::string::npos;
  };
  for (int named = 1; named < 8; ++named) {
    const bool first = (named & 1) != 0, last = (named & 2) != 0, date = (named & 4) != 0;
    if (warning != not_utf8_warning(first, last, date)) continue;
    return (!first || replaced(who.first_name)) && (!last || replaced(who.last_name)) &&
           (!date || replaced(who.date));
  }
  return false;
}

// True when `warning` is the one dass42 gives about `who`'s date that is no
// calendar date. Its quote is of the bytes as read: the saved date's own,
// or, when `date_replaced` (text in it that was not UTF-8 is saved as
// U+FFFD), any quote of at most `kQuoteLength` characters.
bool is_date_warning(std::string_view warning, const respondent& who, bool date_replaced) {
  if (who.date.empty() || calendar_date_of(who.date)) return false;
  const std::string start = date_warning("");
  const std::size_t quote_at = start.find('"') + 1;
  const std::size_t tail = start.size() - quote_at;
  if (warning.size() < start.size() || warning.substr(0, quote_at) != start.substr(0, quote_at) ||
      warning.substr(warning.size() - tail) != start.substr(quote_at)) {
    return false;
  }
  const std::string_view quoted = warning.substr(quote_at, warning.size() - start.size());
  if (quoted == date_quoted(who.date)) return true;
  return date_replaced && !quoted.empty() && quoted.size() <= kQuoteLength &&
         std::all_of(quoted.begin(), quoted.end(), is_quoted_form);
}

// The warnings are the ones dass42 gives for this record: perhaps one about
// identity words that were not UTF-8, perhaps one about a date that is no
// calendar date, perhaps one about the statements not answered, then one
// listing the answers outside 0 to 3 when there are any. `thanks` is the
// index of the thanks line.
std::optional<record_problem> check_warnings(record_fields& fields, std::size_t thanks) {
  const std::vector<std::string>& warnings = fields.warnings;
  const bool not_utf8 = !warnings.empty() && is_not_utf8_warning(warnings[0], fields.who);
  std::size_t begin = not_utf8 ? 1 : 0;
  const bool date_replaced = not_utf8 && warnings[0].find(kDateWords) != std::string::npos;
  if (warnings.size() > begin && is_date_warning(warnings[begin], fields.who, date_replaced)) {
    ++begin;
  }
  const std::size_t first_warning = thanks + 3 + begin;  // the line number of the first
  std::size_t count = warnings.size() - begin;
  const std::string outside = outside_range_warning(fields.answers);
  if (!outside.empty()) {
    if (count == 0 || warnings[begin + count - 1] != outside) {
      return fault(
          count == 0 ? (begin == 0 ? thanks + 1 : thanks + 2 + begin) : first_warning + count - 1,
          "the warning about the answers outside 0 to 3 is missing or altered");
    }
    --count;
  }
  if (count > 1) return fault(first_warning + 1, "a warning that dass42 does not give here");
  if (count == 1) {
    const int first = unanswered_from(warnings[begin], fields.who, fields.answers);
    if (first == 0)
      return fault(first_warning, "not a warning that dass42 gives for these answers");
    fields.answered = first - 1;
  }
  return std::nullopt;
}

// Everything is the record that dass42 writes for `fields`, line for line.
std::optional<record_problem> compare_with_writer(const std::vector<std::string_view>& lines,
                                                  const record_fields& fields) {
  // One stream for every record a thread reads, which spares setting one
  // up each time, the most of what a record costs.
  thread_local std::ostringstream written;
  written.str("");
  written.clear();
  format_result_record(written, fields.who, fields.answers, fields.scores, fields.warnings);
  const std::string expected_text = written.str();
  const std::vector<std::string_view> expected = pieces_of(expected_text, kLineEnd);
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (k == lines.size()) return fault(lines.size(), "the record is cut short here");
    if (lines[k] != expected[k]) {
      return fault(k + 1, what_differs(expected[k], lines[k], k + 1 == lines.size()));
    }
  }
  if (lines.size() > expected.size()) {
    return fault(expected.size() + 1, "after the thanks line, a line that is not a warning");
  }
  return std::nullopt;
}

// Reads `text` into `fields`, step by step; returns the first fault.
std::optional<record_problem> read_into(std::string_view text, record_fields& fields) {
  if (text.empty()) return fault(1, "an empty file, not a record");
  std::string unix_text;
  std::vector<std::string_view> lines;
  if (auto problem = split_lines(text, unix_text, lines)) return problem;
  if (auto problem = read_identity(lines[0], fields.who)) return problem;
  if (auto problem = read_items(lines, fields.answers)) return problem;
  std::size_t thanks = item_line(kItemCount);
  while (thanks < lines.size() && lines[thanks] != kThanksLine) ++thanks;
  if (thanks < lines.size()) {
    if (auto problem = read_warnings(lines, thanks, fields.warnings)) return problem;
    if (auto problem = check_warnings(fields, thanks)) return problem;
  }
  fields.scores = score_answers(fields.answers);
  return compare_with_writer(lines, fields);
}

}  // namespace

read_outcome read_record(std::string_view text) {
  read_outcome outcome;
  if (auto problem = read_into(text, outcome.fields)) {
    outcome.problem = std::move(*problem);
    outcome.fields = record_fields{};
    return outcome;
  }
  outcome.whole = true;
  return outcome;
}

std::optional<respondent> record_identity(std::string_view start) {
  if (start.size() > kMostEarlierBytes) return std::nullopt;
  std::string_view line = start.substr(0, start.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t first_tab = line.find('\t');
  if (first_tab == std::string_view::npos) return std::nullopt;
  const std::size_t second_tab = line.find('\t', first_tab + 1);
  if (second_tab == std::string_view::npos ||
      line.find('\t', second_tab + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  respondent who{std::string(line.substr(0, first_tab)),
                 std::string(line.substr(first_tab + 1, second_tab - first_tab - 1)),
                 std::string(line.substr(second_tab + 1))};
  if (who.first_name.empty() && who.last_name.empty()) return std::nullopt;
  return who;
}

}  // namespace dass42
