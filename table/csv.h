// The table of records as CSV (RFC 4180): UTF-8, CR LF after each row, a
// header row, then one row per record.
#ifndef DASS42_TABLE_CSV_H_
#define DASS42_TABLE_CSV_H_

#include <string>
#include <string_view>

#include "result_file/record_reader.h"

namespace dass42 {

// `field` as one CSV field: as it is, or between double quotes, each quote
// in it doubled, when it holds a comma, a quote, a CR or an LF.
std::string csv_field(std::string_view field);

// The header row: file, first_name, last_name, date, q1 to q42, the three
// scores and the three levels in the order results are reported, complete
// and warnings.
std::string csv_header();

// The row of the whole record read from `file`.
std::string csv_row(std::string_view file, const record_fields& fields);

}  // namespace dass42

#endif  // DASS42_TABLE_CSV_H_
