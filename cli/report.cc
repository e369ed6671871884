/*
 * Streams each part as it stands, without joining them first; std::endl flushes the line.
 */
#include "cli/report.h"

namespace dass42 {

void report(std::ostream& err, std::string_view program,
            std::initializer_list<std::string_view> message) {
  err << program << ": ";
  for (std::string_view part : message) err << part;
  err << std::endl;
}

}  // namespace dass42
