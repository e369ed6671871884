#include "table/markup.h"

#include <cmath>
#include <cstdlib>

namespace dass42 {

namespace {

// Appends `text` to `escaped`, with &, <, >, " and ' as references.
void append_escaped(std::string& escaped, std::string_view text) {
  for (char c : text) {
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
  }
}

}  // namespace

std::string html_escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  append_escaped(escaped, text);
  return escaped;
}

std::string fixed_point(double value, int digits) {
  long long scale_by = 1;
  for (int k = 0; k < digits; ++k) scale_by *= 10;
  const long long whole = std::llround(value * static_cast<double>(scale_by));
  const long long magnitude = std::llabs(whole);
  std::string text = (whole < 0 ? "-" : "") + std::to_string(magnitude / scale_by);
  if (digits > 0) {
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

void page_text::write_to(std::ostream& out) {
  out << text_;
  text_.clear();
}

}  // namespace dass42
