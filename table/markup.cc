/*
 * Builds the page's text as one growing string. Outside text goes through a byte walk that swaps
 * hidden characters for U+FFFD and turns five special characters into references, while markup and
 * finished pieces are appended untouched. Fractions are rounded in `fixed_point`, and text shown
 * to the reader then gets a true minus sign where coordinates keep the ASCII one. A page with a
 * sink hands its text over through `spill`, and what remains needs a last `write_to`.
 */
#include "table/markup.h"

#include <cmath>
#include <cstdlib>

namespace dass42 {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the character of valid UTF-8 that starts with `lead`.
std::size_t sequence_length(unsigned char lead) {
  // A continuation byte (0x80 to 0xBF) also gives 2. The walks below do meet these, as they copy a
  // kept character byte by byte, and `is_hidden` then says no because the first byte is not 0xC2.
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Whether the character `c` (whole UTF-8) is one the page shows as U+FFFD:
// a control character other than tab and line ends, DEL, a C1 control, or
// a noncharacter.
bool is_hidden(std::string_view c) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(c[k]); };
  switch (c.size()) {
    case 1:
      return (byte(0) < 0x20 && c[0] != '\t' && c[0] != '\n' && c[0] != '\r') || byte(0) == 0x7F;
    case 2:
      return byte(0) == 0xC2 && byte(1) < 0xA0;
    case 3:
      // U+FDD0 to U+FDEF, then U+FFFE and U+FFFF; U+FFFD itself ends in 0xBD and stays.
      return (byte(0) == 0xEF && byte(1) == 0xB7 && byte(2) >= 0x90 && byte(2) <= 0xAF) ||
             (byte(0) == 0xEF && byte(1) == 0xBF && byte(2) >= 0xBE);
    default:
      // The last two code points of a plane above the first: F0 9F BF BE is U+1FFFE.
      return (byte(1) & 0x0F) == 0x0F && byte(2) == 0xBF && byte(3) >= 0xBE;
  }
}

// Appends `text` to `escaped`, with &, <, >, " and ' as references and
// each character `is_hidden` says as U+FFFD. Bytes that end the text
// before their character is whole are kept as they are.
void append_escaped(std::string& escaped, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    const std::size_t length = sequence_length(static_cast<unsigned char>(c));
    // The length test comes first, since `substr` would cut an unfinished character short and
    // `is_hidden` chooses its case by size.
    if (at + length <= text.size() && is_hidden(text.substr(at, length))) {
      escaped += kReplacement;
      at += length;
      continue;
    }
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
    ++at;
  }
}

}  // namespace

std::string shown_text(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = sequence_length(static_cast<unsigned char>(text[at]));
    if (at + length <= text.size() && is_hidden(text.substr(at, length))) {
      shown += kReplacement;
      at += length;
    } else {
      shown += text[at++];
    }
  }
  return shown;
}

std::string isolated(std::string_view text) { return "\u2068" + std::string(text) + "\u2069"; }

std::string html_escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  append_escaped(escaped, text);
  return escaped;
}

std::string fixed_point(double value, int digits) {
  long long scale_by = 1;
  for (int k = 0; k < digits; ++k) scale_by *= 10;
  // Rounds once, to an integer, halves away from zero: -3.46 with 1 digit gives -35, then "-3.5".
  // The scaled value must fit a `long long`.
  const long long whole = std::llround(value * static_cast<double>(scale_by));
  const long long magnitude = std::llabs(whole);
  // The sign comes from the rounded integer: -0.5 gives -5, whose whole part 0 would lose it, and
  // -0.04 gives 0 and no sign.
  std::string text = (whole < 0 ? "-" : "") + std::to_string(magnitude / scale_by);
  if (digits > 0) {
    // Puts back the zeros the remainder lost: 2.05 with 2 digits leaves 5, written as "05".
    std::string fraction = std::to_string(magnitude % scale_by);
    text += "." + std::string(static_cast<std::size_t>(digits) - fraction.size(), '0') + fraction;
  }
  return text;
}

std::string number_text(long long value) {
  // The magnitude in unsigned arithmetic, which holds the lowest value too.
  if (value < 0) return "\u2212" + std::to_string(0ULL - static_cast<unsigned long long>(value));
  return std::to_string(value);
}

std::string change_text(long long difference) {
  return (difference > 0 ? "+" : "") + number_text(difference);
}

std::string count_text(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string decimal_text(double value, int digits) {
  std::string text = fixed_point(value, digits);
  if (text.front() == '-') text.replace(0, 1, "\u2212");
  return text;
}

std::string date_shown(const calendar_date& date) {
  const std::string iso = iso_date(date);  // YYYY-MM-DD
  // Needs the padded ten characters: 2026-09-07 splits into 07, 09 and 2026.
  return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

page_text& page_text::operator<<(markup piece) {
  text_ += piece.view();
  return *this;
}

page_text& page_text::operator<<(const plain& text) {
  append_escaped(text_, text.value);
  return *this;
}

page_text& page_text::operator<<(const name& text) {
  text_ += "<bdi>";
  append_escaped(text_, text.value);
  text_ += "</bdi>";
  return *this;
}

page_text& page_text::operator<<(whole number) {
  text_ += number_text(number.value);
  return *this;
}

page_text& page_text::operator<<(decimal number) {
  text_ += decimal_text(number.value, number.digits);
  return *this;
}

page_text& page_text::operator<<(coordinate number) {
  text_ += fixed_point(number.value, number.digits);
  return *this;
}

page_text& page_text::operator<<(const page_text& made) {
  text_ += made.text_;
  return *this;
}

void page_text::spill() {
  constexpr std::size_t kBlock = 64 * 1024;
  if (sink_ != nullptr && text_.size() > kBlock) write_to(*sink_);
}

void page_text::write_to(std::ostream& out) {
  out << text_;
  // Cleared even if the write failed, so the text is not there to write again.
  text_.clear();
}

}  // namespace dass42
