// The records that the table is made of, read and checked apart from any
// way of writing them: each file named gives one checked row, or a message
// that says why it gives none.
#ifndef DASS42_TABLE_ROWS_H_
#define DASS42_TABLE_ROWS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "questionnaire/entry_check.h"
#include "questionnaire/item_bank.h"
#include "result_file/record_reader.h"
#include "text/input.h"

namespace dass42 {

// The largest file that is read as a record: a record is a few KiB.
inline constexpr std::size_t kMostRecordBytes = 1024 * 1024;

// One whole record, checked, with every text valid UTF-8 without NUL.
struct table_row {
  std::string file;                   // the name it was read from ("-" for standard input)
  record_fields fields;               // its names, answers, scores and warnings
  std::optional<calendar_date> date;  // its date, when that is a calendar date
  bool complete = false;              // all 42 answered, every answer 0 to 3
};

// Where the rows go, in the order of the files: a writer of one output.
class row_sink {
 public:
  virtual ~row_sink() = default;

  // Takes the row of a whole record.
  virtual void add(table_row&& row) = 0;

  // Hears that `file` (valid UTF-8) gave no row, and why: `message`, as
  // standard error has it already, after "line N: " for a line at fault.
  virtual void refuse(const std::string& file, const std::string& message) = 0;

  // Hears that every file has been read, for a writer that writes only
  // then. Failures are left in its stream.
  virtual void finish() {}
};

// `text` as valid UTF-8 without NUL: each NUL, and each piece that is not
// UTF-8, as U+FFFD; `replaced` tells whether one was.
std::string table_text(std::string_view text, bool& replaced);

// Whether `answer` is one of the ratings of the legend, 0 to 3.
constexpr bool is_rating(std::int32_t answer) {
  return answer >= 0 && answer < static_cast<std::int32_t>(rating_legend.size());
}

// Whether `fields` are those of a complete questionnaire: every statement
// answered, every answer within 0 to 3, whatever else was warned about.
bool is_complete(const record_fields& fields);

// Reads each of `files` ("-" for `in`, standard input) as a record, and
// gives `sink` the row of each whole one and the refusal of each other, in
// order. For a file that gives no row, and for each text of a row that had
// to be made UTF-8 or whose date is not a calendar date, a line
// "dass42-table: FILE:LINE: ..." goes to `err`. A file larger than
// `kMostRecordBytes` is not read further, and one that memory runs out on
// is named. Returns 0 when every file gave a row, otherwise 1.
int read_rows(const std::vector<std::string>& files, char_source& in, std::ostream& err,
              row_sink& sink);

}  // namespace dass42

#endif  // DASS42_TABLE_ROWS_H_
