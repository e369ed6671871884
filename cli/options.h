// The command line of both programs, as coreutils has it: --help and
// --version answer and end the run, "--" ends the options, anything else
// that starts with "-" is a wrong option.
#ifndef DASS42_CLI_OPTIONS_H_
#define DASS42_CLI_OPTIONS_H_

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace dass42 {

// What a program says about itself.
struct program_texts {
  std::string_view name;                // the program's name, before each message
  std::string_view help;                // the whole text of --help
  std::vector<std::string_view> flags;  // its own options, none taking a value
};

// The version of both programs: "1.0.0".
std::string_view program_version();

// The text of --version for the program `name`: its name and version, the
// copyright and the licence.
std::string version_text(std::string_view name);

// Reads the options in `arguments` (the command line after the program's
// name). --help or --version writes its text to `out` and gives 0; a wrong
// option gives 2 after one line on `err` that names it and points to
// --help. Otherwise gives nothing, with the arguments that are not options
// ("-" among them) in `operands`, in order, and those of the program's own
// `flags` that were given in `flags_given`.
std::optional<int> read_options(const std::vector<std::string>& arguments,
                                const program_texts& texts, std::vector<std::string>& operands,
                                std::vector<std::string>& flags_given, std::ostream& out,
                                std::ostream& err);

}  // namespace dass42

#endif  // DASS42_CLI_OPTIONS_H_
