// libFuzzer target: reads arbitrary bytes as a record, as dass42-table does,
// and checks that nothing crashes and that only a whole record gives a row:
// a text the reader takes is, but for its line ends, exactly the record
// that dass42 writes for the fields read from it.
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
  // The row holds the date and then the 42 answers read, in order.
  std::string answers = "," + dass42::csv_field(read.fields.who.date);
  for (int number = 1; number <= dass42::kItemCount; ++number) {
    answers += "," + std::to_string(read.fields.answers[number]);
  }
  require(dass42::csv_row("f", read.fields).find(answers + ",") != std::string::npos,
          "a record taken gives a row with its answers");
  return 0;
}
