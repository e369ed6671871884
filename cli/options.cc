/*
 * Sorts a command line in one pass from left to right, in which the first help request, version
 * request or unknown option settles the exit status and leaves later arguments unread.
 */
#include "cli/options.h"

#include <algorithm>

#include "cli/report.h"

namespace dass42 {

std::string_view program_version() { return DASS42_VERSION; }

std::string version_text(std::string_view name) {
  // Adjacent literals join at compile time, so DASS42_VERSION must expand to a string literal.
  return std::string(name) + " " DASS42_VERSION
                             "\n"
                             "Copyright (c) 2026 the dass42 project.\n"
                             "License MIT: <https://opensource.org/licenses/MIT>.\n"
                             "This is free software: you are free to change and redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::optional<int> read_options(const std::vector<std::string>& arguments,
                                const program_texts& texts, std::vector<std::string>& operands,
                                std::vector<std::string>& flags_given, std::ostream& out,
                                std::ostream& err) {
  operands.clear();
  flags_given.clear();
  bool options_end = false;
  for (const std::string& argument : arguments) {
    // The empty test must precede argument[0]. After "--" everything lands here, so "-- --help"
    // yields the operand "--help".
    if (options_end || argument == "-" || argument.empty() || argument[0] != '-') {
      operands.push_back(argument);
    } else if (argument == "--") {
      options_end = true;
    } else if (std::find(texts.flags.begin(), texts.flags.end(), argument) != texts.flags.end()) {
      // Repeated flags are kept, in the order given. Being tested first, a program's own flag
      // would win over --help or --version.
      flags_given.push_back(argument);
    } else if (argument == "--help" || argument == "--version") {
      out << (argument == "--help" ? std::string(texts.help) : version_text(texts.name));
      out.flush();
      return 0;
    } else {
      report(
          err, texts.name,
          {"unknown option '", argument, "'; try '", texts.name, " --help' for more information"});
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace dass42
