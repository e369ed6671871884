// The table of records as CSV (RFC 4180): UTF-8, CR LF after each row, a
// header row, then one row per record; and the table of the statements.
#ifndef DASS42_TABLE_CSV_H_
#define DASS42_TABLE_CSV_H_

#include <string>
#include <string_view>

#include "result_file/record_reader.h"

namespace dass42 {

// `field` as one CSV field: as it is, or between double quotes, each quote
// in it doubled, when it holds a comma, a quote, a CR or an LF.
std::string csv_field(std::string_view field);

// `text` as a CSV field that no spreadsheet takes for a formula: one that
// begins with =, +, -, @, a tab or a CR and is more than that character
// gets a leading apostrophe and is quoted, as OWASP advises; otherwise as
// `csv_field` writes it.
std::string csv_text(std::string_view text);

// `text` as valid UTF-8 without NUL: each NUL, and each piece that is not
// UTF-8, as U+FFFD; `replaced` tells whether one was.
std::string table_text(std::string_view text, bool& replaced);

// The header row: file, first_name, last_name, date, q1 to q42, answered,
// the three scores and the three levels in the order results are
// reported, complete and warnings.
std::string csv_header();

// The row of the whole record read from `file`: the text fields as
// `csv_text` writes them (each already `table_text`), the answers of the
// statements answered, and empty cells for those that were not.
std::string csv_row(std::string_view file, const record_fields& fields);

// The table of the statements: a header row item,scale,statement, then one
// row per statement in order, with its scale's word and its text as the
// record shows it.
std::string items_table();

}  // namespace dass42

#endif  // DASS42_TABLE_CSV_H_
