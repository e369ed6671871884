#include "table/table.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <utility>

#include "cli/options.h"
#include "cli/report.h"
#include "cli/window.h"
#include "io/clock.h"
#include "io/page_files.h"
#include "io/tool_io.h"
#include "table/csv.h"
#include "table/html.h"
#include "table/rows.h"

namespace dass42 {
namespace {

constexpr std::string_view kHelp =
    "Usage: dass42-table [--bom] [FILE]...\n"
    "  or:  dass42-table --html [FILE]...\n"
    "  or:  dass42-table --html-dir DIR [FILE]...\n"
    "  or:  dass42-table [--bom] --items\n"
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
    "      --bom      start the table with the UTF-8 byte-order mark, for a\n"
    "                   spreadsheet that opens it by a double-click\n"
    "      --html     write one HTML page instead: each respondent's scores over\n"
    "                   time as charts, with the change since the last record,\n"
    "                   and for two or more respondents a summary of them all\n"
    "      --html-dir DIR  write the pages into DIR, new or empty, instead:\n"
    "                   index.html of them all, and one page per respondent\n"
    "                   that holds that respondent's records alone\n"
    "      --items    write the key of the 42 statements: each one's column in\n"
    "                   the table, its scale and its text\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Exit status: 0 when every file gave a row, 1 when one did not, 2 for a\n"
    "wrong option or for no FILE at a terminal.\n"
    "\n"
    "The columns and the checks are described in\n";

// What a double-click on the program shows after its usage: how to give it
// the records, which a window of its own cannot, as a command that works
// when pasted in the folder that holds the records folder, whichever
// folder the program is in: it is named by its full path, `program`, in
// quotes, since the path may hold spaces.
std::string from_explorer(const std::string& program) {
  return "\n"
         "This program is run from Command Prompt, not by a double-click. In File\n"
         "Explorer, open the folder that holds your records folder, click the\n"
         "address bar, type cmd and press ENTER. In the window that opens, paste:\n"
         "  \"" +
         program +
         "\" --bom records\\*\\*\\dass42result.txt > results.csv\n"
         "and press ENTER; then double-click results.csv.\n";
}

// The program on its command line, as `run_table` says, without the window
// kept open.
int make_table(const std::vector<std::string>& arguments, char_source& in, std::ostream& out,
               std::ostream& err, bool input_is_terminal, bool own_window,
               const std::string& program) {
  std::vector<std::string> files, flags;
  const std::string help = std::string(kHelp) + manual_name(kTableProgramName) + ".\n";
  // --html-dir, the one option that takes a value, before the others.
  std::vector<std::string> others;
  std::optional<std::string> folder;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (argument == "--") {
      others.insert(others.end(), arguments.begin() + static_cast<std::ptrdiff_t>(k),
                    arguments.end());
      break;
    }
    const bool joined = argument.rfind("--html-dir=", 0) == 0;
    if (argument != "--html-dir" && !joined) {
      others.push_back(argument);
      continue;
    }
    if (folder || (!joined && k + 1 == arguments.size()) ||
        (joined ? argument.size() == 11 : arguments[k + 1].empty())) {
      report(err, kTableProgramName,
             {"--html-dir takes one folder, given once; try '", kTableProgramName,
              " --help' for more information"});
      return 2;
    }
    folder = joined ? argument.substr(11) : arguments[++k];
  }
  // Standard output writes its bytes as they are, for the table's CR LF:
  // --help and --version get the system's line ends here, as every other
  // text the program writes has them.
  std::ostringstream answer;
  if (auto done = read_options(others, {kTableProgramName, help, {"--items", "--bom", "--html"}},
                               files, flags, answer, err)) {
    const std::string text = answer.str();
    for (char c : text) {
      if (c == '\n') {
        out << text_line_end();
      } else {
        out << c;
      }
    }
    return *done;
  }
  const auto given = [&](std::string_view flag) {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
  };
  const bool mark = given("--bom");
  if (folder && (given("--html") || mark || given("--items"))) {
    report(err, kTableProgramName,
           {"--html-dir writes a folder of pages, which takes neither --html, --bom nor --items; "
            "try '",
            kTableProgramName, " --help' for more information"});
    return 2;
  }
  if (given("--html") && (mark || given("--items"))) {
    report(err, kTableProgramName,
           {"--html writes a page, which takes neither --bom nor --items; try '", kTableProgramName,
            " --help' for more information"});
    return 2;
  }
  if (given("--items")) {
    if (!files.empty()) {
      // The key is the same for every table; a file named here would go
      // unread without a word.
      report(err, kTableProgramName,
             {"--items takes no FILE, but was given '", files.front(), "'; try '",
              kTableProgramName, " --help' for more information"});
      return 2;
    }
    if (mark) out << kByteOrderMark;
    out << items_table();
    out.flush();
    return 0;
  }
  if (files.empty()) {
    // Nobody types a record: at a terminal, say how to use the program
    // rather than wait for one.
    if (input_is_terminal) {
      err << help;
      if (own_window) err << from_explorer(program);
      err.flush();
      return 2;
    }
    files.push_back("-");
  }

  // One reading of the records, for whichever writer was asked for.
  page_origin origin{std::nullopt, std::string(program_version()), files.size()};
  if (const std::optional<civil_day> day = today()) {
    origin.made_on = calendar_date{day->year, day->month, day->day};
  }
  std::unique_ptr<row_sink> writer;
  html_folder_writer* pages = nullptr;
  if (folder) {
    // The folder first, so that one that is no new or empty folder stops
    // the run before anything is read or written.
    folder_found found = folder_found::nothing;
    if (const std::optional<io_error> error = prepare_page_folder(*folder, found)) {
      report(err, kTableProgramName, {"could not make ", *folder, ": ", error->reason});
      return 1;
    }
    if (found == folder_found::not_empty) {
      report(err, kTableProgramName,
             {*folder, " is not a new or an empty folder; the pages go into one of those"});
      return 2;
    }
    auto folder_writer = std::make_unique<html_folder_writer>(*folder, std::move(origin), err);
    pages = folder_writer.get();
    writer = std::move(folder_writer);
  } else if (given("--html")) {
    writer = std::make_unique<html_writer>(out, std::move(origin));
  } else {
    writer = std::make_unique<csv_writer>(out, mark);
  }
  int status = read_rows(files, in, err, *writer);
  writer->finish();
  if (pages != nullptr && pages->failed()) status = 1;
  out.flush();
  return status;
}

}  // namespace

int run_table(const std::vector<std::string>& arguments, char_source& in, std::ostream& out,
              std::ostream& err_stream, bool input_is_terminal, bool own_window,
              const last_words& finally, const std::string& program) {
  // Standard error, watched for a message that a window must stay open for.
  watched_stream err(err_stream);
  int status = 1;
  try {
    status = make_table(arguments, in, out, err, input_is_terminal, own_window, program);
  } catch (const std::exception& failure) {
    report(err, kTableProgramName, {failure.what()});
  } catch (...) {
    report(err, kTableProgramName, {"unexpected failure"});
  }
  if (finally) status = std::max(status, finally(err));
  // The keys are read only where the window waits: the input's window is
  // memory that a table run does not otherwise need.
  if (own_window && err.noticed()) {
    input keys(in);
    keep_window_open(keys, err, own_window, true);
  }
  return status;
}

}  // namespace dass42
