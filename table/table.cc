#include "table/table.h"

#include <optional>
#include <utility>

#include "cli/options.h"
#include "cli/report.h"
#include "io/tool_io.h"
#include "result_file/record_reader.h"
#include "table/csv.h"

namespace dass42 {
namespace {

constexpr std::string_view kHelp =
    "Usage: dass42-table [FILE]...\n"
    "Read each FILE, a record that dass42 saved, check that it is whole and\n"
    "unaltered, and write one table of them all to standard output, as CSV:\n"
    "a header row, then one row per record in the order given.\n"
    "\n"
    "With no FILE, or when FILE is -, read one record from standard input.\n"
    "A file that is not a whole record gets no row and a line on standard\n"
    "error, FILE:LINE: what is wrong.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Exit status: 0 when every file gave a row, 1 when one did not, 2 for a\n"
    "wrong option.\n"
    "\n"
    "The columns and the checks are described in the manual page,\n"
    "dass42-table(1).\n";

// Everything `in` gives, or why it could not be read.
std::optional<io_error> read_all(char_source& in, std::string& content) {
  content.clear();
  std::string buffer(input::kWindowSize, '\0');
  for (;;) {
    source_read got = in.read(buffer.data(), buffer.size());
    if (got.error) return std::move(got.error);
    if (got.size == 0) return std::nullopt;
    content.append(buffer, 0, got.size);
  }
}

}  // namespace

int run_table(const std::vector<std::string>& arguments, char_source& in, std::ostream& out,
              std::ostream& err) {
  std::vector<std::string> files;
  if (auto done = read_options(arguments, {kTableProgramName, kHelp}, files, out, err)) {
    return *done;
  }
  if (files.empty()) files.push_back("-");

  out << csv_header();
  int status = 0;
  std::string content;
  for (const std::string& file : files) {
    const std::optional<io_error> unread =
        file == "-" ? read_all(in, content) : read_file(file, content);
    if (unread) {
      report(err, kTableProgramName, {file, ": ", unread->reason});
      status = 1;
      continue;
    }
    const read_outcome record = read_record(content);
    if (!record.whole) {
      report(err, kTableProgramName,
             {file, ":", std::to_string(record.problem.line), ": ", record.problem.what});
      status = 1;
      continue;
    }
    out << csv_row(file, record.fields);
  }
  out.flush();
  return status;
}

}  // namespace dass42
