#include "table/table.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "cli/options.h"
#include "cli/report.h"
#include "cli/window.h"
#include "io/tool_io.h"
#include "result_file/record_format.h"
#include "result_file/record_reader.h"
#include "table/csv.h"

namespace dass42 {
namespace {

constexpr std::string_view kHelp =
    "Usage: dass42-table [FILE]...\n"
    "  or:  dass42-table --items\n"
    "Read each FILE, a record that dass42 saved, check that it is whole and\n"
    "consistent with itself, and write one table of them all to standard\n"
    "output, as CSV: a header row, then one row per record in the order\n"
    "given. An edit that keeps a record consistent cannot be told from the\n"
    "original.\n"
    "\n"
    "With FILE -, read one record from standard input; with no FILE, too,\n"
    "unless standard input is a terminal. A file that is not a whole record\n"
    "gets no row and a line on standard error, FILE:LINE: what is wrong.\n"
    "\n"
    "      --items    write the table of the 42 statements and their scales\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Exit status: 0 when every file gave a row, 1 when one did not, 2 for a\n"
    "wrong option or for no FILE at a terminal.\n"
    "\n"
    "The columns and the checks are described in the manual page,\n"
    "dass42-table(1).\n";

// What a double-click on the program shows after its usage: how to give it
// the records, which a window of its own cannot.
constexpr std::string_view kFromExplorer =
    "\n"
    "This program is run from Command Prompt, not by a double-click. In File\n"
    "Explorer, open the folder that holds the records, click the address bar,\n"
    "type cmd and press ENTER. In the window that opens, type, for example:\n"
    "  dass42-table.exe *\\dass42result.txt > results.csv\n"
    "and press ENTER; then double-click results.csv.\n";

// Everything `in` gives, but no more than `most` bytes and one, or why it
// could not be read.
std::optional<io_error> read_all(char_source& in, std::string& content, std::size_t most) {
  content.clear();
  std::string buffer(input::kWindowSize, '\0');
  while (content.size() <= most) {
    source_read got = in.read(buffer.data(), std::min(buffer.size(), most + 1 - content.size()));
    if (got.error) return std::move(got.error);
    if (got.size == 0) return std::nullopt;
    content.append(buffer, 0, got.size);
  }
  return std::nullopt;
}

// The row of the record that `file` holds, its text made valid UTF-8 with
// a warning for each field that was not; or 1 after the message that says
// why there is none.
int add_row(const std::string& file, char_source& in, std::string& content, std::ostream& out,
            std::ostream& err) {
  const std::optional<io_error> unread = file == "-" ? read_all(in, content, kMostRecordBytes)
                                                     : read_file(file, content, kMostRecordBytes);
  if (unread) {
    report(err, kTableProgramName, {file, ": ", unread->reason});
    return 1;
  }
  if (content.size() > kMostRecordBytes) {
    report(err, kTableProgramName, {file, ": larger than a record"});
    return 1;
  }
  read_outcome record = read_record(content);
  if (!record.whole) {
    report(err, kTableProgramName,
           {file, ":", std::to_string(record.problem.line), ": ", record.problem.what});
    return 1;
  }
  bool replaced = false;
  const std::string name = table_text(file, replaced);
  if (replaced) {
    report(err, kTableProgramName,
           {name, ": warning: the file name is not UTF-8; U+FFFD stands for what is not"});
  }
  const std::pair<std::string*, std::string_view> words[] = {
      {&record.fields.who.first_name, kFirstNameWords},
      {&record.fields.who.last_name, kLastNameWords},
      {&record.fields.who.date, kDateWords}};
  for (const auto& [word, what] : words) {
    *word = table_text(*word, replaced);
    if (replaced) {
      report(err, kTableProgramName,
             {name, ":1: warning: ", what,
              " is not UTF-8 or holds a NUL; U+FFFD stands for what is not"});
    }
  }
  out << csv_row(name, record.fields);
  return 0;
}

// The program on its command line, as `run_table` says, without the window
// kept open.
int make_table(const std::vector<std::string>& arguments, char_source& in, std::ostream& out,
               std::ostream& err, bool input_is_terminal, bool own_window) {
  std::vector<std::string> files, flags;
  if (auto done = read_options(arguments, {kTableProgramName, kHelp, {"--items"}}, files, flags,
                               out, err)) {
    return *done;
  }
  if (!flags.empty()) {
    out << items_table();
    out.flush();
    return 0;
  }
  if (files.empty()) {
    // Nobody types a record: at a terminal, say how to use the program
    // rather than wait for one.
    if (input_is_terminal) {
      err << kHelp;
      if (own_window) err << kFromExplorer;
      err.flush();
      return 2;
    }
    files.push_back("-");
  }

  out << csv_header();
  int status = 0;
  std::string content;
  for (const std::string& file : files) {
    try {
      status = std::max(status, add_row(file, in, content, out, err));
    } catch (const std::bad_alloc&) {
      // One file too much for the memory left does not end the table.
      std::string().swap(content);
      report(err, kTableProgramName, {file, ": out of memory"});
      status = 1;
    }
  }
  out.flush();
  return status;
}

}  // namespace

int run_table(const std::vector<std::string>& arguments, char_source& in, std::ostream& out,
              std::ostream& err_stream, bool input_is_terminal, bool own_window) {
  // Standard error, watched for a message that a window must stay open for.
  noticing_buffer watched(err_stream.rdbuf());
  std::ostream err(&watched);
  err.tie(err_stream.tie());
  const int status = make_table(arguments, in, out, err, input_is_terminal, own_window);
  if (own_window && watched.noticed()) {
    input keys(in);
    keep_window_open(keys, err, own_window, true);
  }
  return status;
}

}  // namespace dass42
