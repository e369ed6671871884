// libFuzzer target: reads arbitrary bytes as a record, as dass42-table does,
// and checks that nothing crashes and that only a whole record gives a row:
// a text the reader takes is, but for its line ends, exactly the record
// that dass42 writes for the fields read from it, and its row holds its
// answers and is valid UTF-8.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "result_file/record_reader.h"
#include "result_file/result_file.h"
#include "table/csv.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

// `text` with each CR LF as LF.
std::string without_cr(const std::string& text) {
  std::string lf;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    lf += text[k];
  }
  return lf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const dass42::read_outcome read = dass42::read_record(text);
  if (!read.whole) {
    require(read.problem.line >= 1, "a refused text names a line from 1");
    require(!read.problem.what.empty(), "a refused text says what is wrong");
    return 0;
  }
  std::ostringstream written;
  dass42::format_result_record(written, read.fields.who, read.fields.answers, read.fields.scores,
                               read.fields.warnings);
  require(written.str() == without_cr(text), "a text taken is the record dass42 writes for it");
  // The row holds the 42 answers read, in order, empty from the first one
  // not answered, then how many were, and is valid UTF-8.
  std::string answers;
  for (int number = 1; number <= dass42::kItemCount; ++number) {
    answers += ",";
    if (number <= read.fields.answered) answers += std::to_string(read.fields.answers[number]);
  }
  answers += "," + std::to_string(read.fields.answered) + ",";
  // The text as the table cleans it: the row is then valid UTF-8 without
  // a NUL, whatever the record held.
  dass42::record_fields clean = read.fields;
  bool replaced = false;
  for (std::string* word : {&clean.who.first_name, &clean.who.last_name, &clean.who.date}) {
    *word = dass42::table_text(*word, replaced);
  }
  const std::string row = dass42::csv_row("f", clean);
  require(row.find(answers) != std::string::npos, "a record taken gives a row with its answers");
  (void)dass42::table_text(row, replaced);
  require(!replaced, "a row is valid UTF-8 without a NUL");
  return 0;
}
