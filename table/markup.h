// The page's text builder. Markup and outside text are distinct types:
// markup is made only from string literals (`"<td>"_html`) and by the
// builder's own number formats, and every other text reaches the page
// through `plain`, which escapes it as it is appended. A `std::string`
// appended as markup does not compile. Numbers shown as text have a true
// minus sign (U+2212); SVG coordinates keep ASCII.
#ifndef DASS42_TABLE_MARKUP_H_
#define DASS42_TABLE_MARKUP_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "questionnaire/entry_check.h"

namespace dass42 {

class markup;
constexpr markup operator""_html(const char* text, std::size_t size);

// A piece of markup written into the program: a string literal.
class markup {
 public:
  constexpr std::string_view view() const { return text_; }

 private:
  constexpr explicit markup(std::string_view text) : text_(text) {}
  friend constexpr markup operator""_html(const char* text, std::size_t size);
  std::string_view text_;
};

// The literal `text` as markup.
constexpr markup operator""_html(const char* text, std::size_t size) {
  return markup(std::string_view(text, size));
}

// Text from outside the program's markup (a record, a file name, a word
// of the program's own), escaped when it is appended.
struct plain {
  explicit plain(std::string_view text) : value(text) {}
  std::string_view value;
};

// A person's name, escaped like `plain` and isolated in a <bdi>, so that
// its direction cannot reorder the text around it.
struct name {
  explicit name(std::string_view text) : value(text) {}
  std::string_view value;
};

// A whole number shown as text: "−9", "42".
struct whole {
  explicit whole(long long number) : value(number) {}
  long long value;
};

// A number shown with `digits` digits after the point, rounded: "−6.00".
struct decimal {
  decimal(double number, int digits) : value(number), digits(digits) {}
  double value;
  int digits;
};

// An SVG coordinate in ASCII, with one digit after the point unless
// `digits` says otherwise: "-3.5".
struct coordinate {
  explicit coordinate(double number, int digits = 1) : value(number), digits(digits) {}
  double value;
  int digits;
};

// `text` with &, <, >, " and ' written as character references, for the
// text of an element or the value of an attribute, and each character that
// `shown_text` hides as U+FFFD.
std::string html_escape(std::string_view text);

// `text` (valid UTF-8) as the page shows it: each control character other
// than tab and line ends, DEL, each C1 control and each noncharacter as
// U+FFFD.
std::string shown_text(std::string_view text);

// `text` between U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL
// ISOLATE, for a name inside SVG text, which has no <bdi>.
std::string isolated(std::string_view text);

// `value` in plain ASCII decimal with `digits` digits after the point,
// rounded; never "-0".
std::string fixed_point(double value, int digits);

// The text of a whole number, with a true minus sign when negative.
std::string number_text(long long value);

// A change as the page shows it, with its sign: "+6", "−6", "0".
std::string change_text(long long difference);

// `count` with the word that fits it: "1 record", "2 records".
std::string count_text(std::size_t count, std::string_view one, std::string_view many);

// `value` with `digits` digits after the point, rounded, with a true minus
// sign when negative; never "−0".
std::string decimal_text(double value, int digits);

// `date` as the page shows every calendar date, the form the program asks
// for: "07/09/2026".
std::string date_shown(const calendar_date& date);

// The page as it is made, appended to a string rather than through a
// stream, which costs more than the text itself; written out a section at
// a time.
class page_text {
 public:
  page_text() = default;
  // A page that `spill` writes out to `sink` as it grows.
  explicit page_text(std::ostream& sink) : sink_(&sink) {}

  page_text& operator<<(markup piece);
  page_text& operator<<(const plain& text);
  page_text& operator<<(const name& text);
  page_text& operator<<(whole number);
  page_text& operator<<(decimal number);
  page_text& operator<<(coordinate number);
  // Markup made before by the builder, as it stands.
  page_text& operator<<(const page_text& made);

  // What has been made since the last `write_to`.
  const std::string& str() const { return text_; }

  // Writes what was made to `out`, and starts again. Failures are left in
  // `out`'s state.
  void write_to(std::ostream& out);

  // Writes what was made to the sink, if the page has one, once it holds
  // more than a block, so that a long section does not wait in memory
  // whole. Failures are left in the sink's state.
  void spill();

 private:
  std::ostream* sink_ = nullptr;
  std::string text_;
};

}  // namespace dass42

#endif  // DASS42_TABLE_MARKUP_H_
