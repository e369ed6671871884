/*
 * Writes the column list as CSV text: a header from the names, and rows from the values
 * append_value gives. Text goes through the formula guard and then quoting, while other kinds are
 * written bare. The writer sends out the mark and header when it is made, so rows can follow as
 * they come, with none held back.
 */
#include "table/csv.h"

#include <array>
#include <vector>

#include "questionnaire/item_bank.h"
#include "table/columns.h"

namespace dass42 {
namespace {

constexpr std::string_view kRowEnd = "\r\n";

// `text` between double quotes, after `lead`, each quote in it doubled.
std::string quoted(std::string_view lead, std::string_view text) {
  std::string field = "\"";
  field += lead;
  for (char c : text) {
    // With a lead of ' the text =a"b becomes "'=a""b".
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

// Appends the row of `values` ("a,b,c" and the row end) to `out`.
template <typename Values>
void append_row(std::string& out, const Values& values) {
  // A flag rather than a test for an empty `out`, since an empty first value must still be
  // followed by a comma.
  bool first = true;
  for (const auto& value : values) {
    if (!first) out += ',';
    out += value;
    first = false;
  }
  out += kRowEnd;
}

}  // namespace

std::string csv_field(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  return quoted("", field);
}

std::string csv_text(std::string_view text) {
  // A lone "-" stays as it is, while "-5" as text becomes "'-5" in quotes.
  const bool formula =
      text.size() > 1 && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
  return formula ? quoted("'", text) : csv_field(text);
}

std::string csv_header() {
  std::vector<std::string> names;
  for (const column& c : table_columns()) names.push_back(csv_field(c.name));
  std::string row;
  append_row(row, names);
  return row;
}

std::string csv_row(const table_row& row) {
  std::string line;
  std::string value;
  bool first = true;
  for (const column& c : table_columns()) {
    if (!first) line += ',';
    first = false;
    // append_value only appends, so the last column's value must go first.
    value.clear();
    append_value(value, c, row);
    // A score of -2 is not text and stays a plain number, without the apostrophe.
    line += c.kind == column_kind::text ? csv_text(value) : value;
  }
  return line + std::string(kRowEnd);
}

std::string items_table() {
  std::string table;
  append_row(table, std::array<std::string_view, 4>{"item", "column", "scale", "statement"});
  for (const item& i : item_bank) {
    append_row(table, std::array<std::string, 4>{std::to_string(i.number),
                                                 csv_field(answer_column(i.number)),
                                                 scale_word(i.on_scale), csv_text(i.text)});
  }
  return table;
}

csv_writer::csv_writer(std::ostream& out, bool mark) : out_(out) {
  // The mark has to be the very first bytes of the output, so it goes before the header.
  if (mark) out_ << kByteOrderMark;
  out_ << csv_header();
}

void csv_writer::add(table_row&& row) { out_ << csv_row(row); }

}  // namespace dass42
