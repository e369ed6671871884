// dass42-table: many records that dass42 saved, checked, into one table.
#ifndef DASS42_TABLE_TABLE_H_
#define DASS42_TABLE_TABLE_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/window.h"
#include "text/input.h"

namespace dass42 {

// The program's name, before each of its messages.
inline constexpr std::string_view kTableProgramName = "dass42-table";

// Runs the program on its command-line `arguments`: writes the CSV table of
// the records named (standard input, `in`, for "-", or for none unless
// `input_is_terminal`) to `out`, one row per whole record in the order
// given (after the byte-order mark with --bom), or with --html the page of
// them; and for every file that is not one a line "dass42-table:
// FILE:LINE: what is wrong" on `err`, as `read_rows` says. --help,
// --version and --items write their text instead; --items with a FILE, and
// --html with --bom or --items, are wrong arguments.
// Returns 0 when every file gave a row, 1 when one did not, 2 after a
// message for a wrong option, or after the usage when no file was given
// and `input_is_terminal`. In a console window of its own (`own_window`,
// a double-click), the usage also says how to open Command Prompt in the
// folder of the records and gives a command to paste there, naming the
// program by `program` (its full path), and a run that wrote to `err` asks
// for ENTER before it returns, as `keep_window_open` does.
// An exception that escapes the run is reported on `err` with status 1,
// and `finally`, when given, has its say before the window's wait.
int run_table(const std::vector<std::string>& arguments, char_source& in, std::ostream& out,
              std::ostream& err, bool input_is_terminal = false, bool own_window = false,
              const last_words& finally = {}, const std::string& program = "dass42-table.exe");

}  // namespace dass42

#endif  // DASS42_TABLE_TABLE_H_
