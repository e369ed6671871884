// What the record tools need of the system besides the standard
// descriptors: the command line, whole files read, and output written as
// bytes.
#ifndef DASS42_IO_TOOL_IO_H_
#define DASS42_IO_TOOL_IO_H_

#include <optional>
#include <string>
#include <vector>

#include "text/io_error.h"

namespace dass42 {

// Reads the whole file at `path` into `content`. Returns why not; a
// directory gives "Is a directory" on every system.
[[nodiscard]] std::optional<io_error> read_file(const std::string& path, std::string& content);

// The command-line arguments after the program's name, in UTF-8. On
// Windows, wildcards in them (`records\*.txt`) are expanded to the names
// they match, as Windows programs do. Cannot fail.
std::vector<std::string> command_arguments(int argc, char** argv);

// Makes `descriptor` write its bytes as they are, with no line ends
// changed (Windows writes text mode otherwise). Cannot fail.
void write_bytes_as_they_are(int descriptor);

}  // namespace dass42

#endif  // DASS42_IO_TOOL_IO_H_
