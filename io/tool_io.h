// What the record tools need of the system besides the standard
// descriptors: the command line, whole files read, and output written as
// bytes.
#ifndef DASS42_IO_TOOL_IO_H_
#define DASS42_IO_TOOL_IO_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/io_error.h"

namespace dass42 {

// Reads the file at `path` into `content`, but no more than `most` bytes
// and one: a larger file is not read further, and `content` then holds
// `most` + 1 bytes. Returns why not; a directory gives "Is a directory" on
// every system, and on Windows a name with * or ?, a pattern that matched
// no file, gives "no file matches".
[[nodiscard]] std::optional<io_error> read_file(const std::string& path, std::string& content,
                                                std::size_t most);

// True when `descriptor` is a terminal, or on Windows a console. Cannot
// fail: anything that cannot be examined is none.
bool is_terminal(int descriptor);

// True when the program is the only process attached to its console, as
// when a double-click on Windows opened a console window for it alone,
// which closes when it exits. Always false elsewhere. Cannot fail:
// anything that cannot be examined is not.
bool console_of_its_own();

// Where the manual of the program `page` ("dass42") is read, for its
// --help: the manual page "the manual page dass42(1)"; on Windows, whose
// zip carries the manuals as text, the file beside the program
// ("dass42-manual.txt, beside dass42.exe"). Cannot fail.
std::string manual_name(std::string_view page);

// The command-line arguments after the program's name, in UTF-8. On
// Windows, wildcards in any part of a path (`records\*\dass42result.txt`)
// are expanded to the names they match, in the order of the names, as a
// Unix shell does; a pattern that matches nothing stays as it is. Cannot
// fail.
std::vector<std::string> command_arguments(int argc, char** argv);

// The full path of the running program's file, in UTF-8, as Command
// Prompt can run it from any folder, on Windows, where a double-clicked
// program names itself; `fallback` (its file's name) elsewhere, or where
// the system cannot tell. Cannot fail.
std::string program_path(const std::string& fallback);

// The line end of a text the system's users read: CR LF on Windows, LF
// elsewhere. Cannot fail.
std::string_view text_line_end();

// Makes `descriptor` write its bytes as they are, with no line ends
// changed (Windows writes text mode otherwise). Cannot fail.
void write_bytes_as_they_are(int descriptor);

}  // namespace dass42

#endif  // DASS42_IO_TOOL_IO_H_
