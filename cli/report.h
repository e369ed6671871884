// The one way the program and its companion tools report a message.
#ifndef DASS42_CLI_REPORT_H_
#define DASS42_CLI_REPORT_H_

#include <initializer_list>
#include <ostream>
#include <string_view>

namespace dass42 {

// Writes the parts of a message to `err` as one line, after the name of
// `program` and a colon, and flushes it at once. Every message goes through
// here; it needs no memory of its own, so that it works when there is none
// left.
void report(std::ostream& err, std::string_view program,
            std::initializer_list<std::string_view> message);

}  // namespace dass42

#endif  // DASS42_CLI_REPORT_H_
