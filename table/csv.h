// The table as CSV (RFC 4180): UTF-8, CR LF after each row, a header row,
// then one row per record; and the key of the statements.
#ifndef DASS42_TABLE_CSV_H_
#define DASS42_TABLE_CSV_H_

#include <ostream>
#include <string>
#include <string_view>

#include "table/rows.h"

namespace dass42 {

// `field` as one CSV field: as it is, or between double quotes, each quote
// in it doubled, when it holds a comma, a quote, a CR or an LF.
std::string csv_field(std::string_view field);

// `text` as a CSV field that no spreadsheet takes for a formula: one that
// begins with =, +, -, @, a tab or a CR and is more than that character
// gets a leading apostrophe and is quoted, as OWASP advises; otherwise as
// `csv_field` writes it.
std::string csv_text(std::string_view text);

// The header row: the names of the table's columns.
std::string csv_header();

// The row of `row`: text columns as `csv_text` writes them, the others as
// they are, and empty cells for the statements that were not answered.
std::string csv_row(const table_row& row);

// The key of the statements: a header row item,column,scale,statement,
// then one row per statement in order, with the name of its column in the
// table, its scale's word and its text as the record shows it.
std::string items_table();

// The UTF-8 byte-order mark, which spreadsheets opened by a double-click
// need to read a CSV as UTF-8.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Writes the table to `out` as its rows come: the mark when `mark`, the
// header when made, then a row per record. A file that gives no row gets
// none. Failures are left in `out`'s state.
class csv_writer : public row_sink {
 public:
  csv_writer(std::ostream& out, bool mark);
  void add(table_row&& row) override;
  void refuse(const std::string&, const std::string&) override {}

 private:
  std::ostream& out_;
};

}  // namespace dass42

#endif  // DASS42_TABLE_CSV_H_
