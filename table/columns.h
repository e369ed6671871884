// The table's columns, described once: each with its name, its kind and
// where it takes its value from a checked row. Every output of the table
// (the CSV header and rows, the key of the statements) is made from this.
#ifndef DASS42_TABLE_COLUMNS_H_
#define DASS42_TABLE_COLUMNS_H_

#include <string>
#include <string_view>
#include <vector>

#include "questionnaire/types.h"
#include "table/rows.h"

namespace dass42 {

// What a column holds.
enum class column_kind {
  text,          // text from the record or the file name, any characters
  whole_number,  // a whole number in plain decimal, or empty
  yes_no,        // "yes" or "no"
  level,         // a severity's word ("extremely severe")
};

// Where a column takes its value.
enum class column_source {
  file,        // the file's name
  first_name,  // the three identity words
  last_name,
  date,
  date_iso,  // the date as YYYY-MM-DD, empty when it is no calendar date
  answer,    // the answer to one statement, empty when it was not answered
  answered,  // how many statements were answered
  score,     // one scale's score
  level,     // one scale's severity word
  complete,  // whether the questionnaire is complete
  warnings,  // the record's warnings, joined by "; "
};

// One column of the table.
struct column {
  std::string name;
  column_kind kind;
  column_source source;
  int item;        // the statement, for an answer (1 to 42)
  scale on_scale;  // the scale, for a score and a level
};

// The table's columns, in their order. Made once; cannot fail.
const std::vector<column>& table_columns();

// The name of the column of statement `number`'s answer (1 to 42).
const std::string& answer_column(int number);

// The word of scale `s` in the table ("depression").
std::string scale_word(scale s);

// The word of `level` in the table ("normal" to "extremely severe").
std::string_view level_word(severity level);

// Whether statement `number` (1 to 42) of `fields` was answered: the
// statements up to the count answered, as the answer columns show them.
bool is_answered(const record_fields& fields, int number);

// Appends the value of `c` in `row` to `out`, as plain text, before any
// output's own quoting.
void append_value(std::string& out, const column& c, const table_row& row);

}  // namespace dass42

#endif  // DASS42_TABLE_COLUMNS_H_
