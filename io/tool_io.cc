/*
 * Each function here passes its arguments on unchanged to the os function of the same name, and
 * the two that return something return its result.
 */
#include "io/tool_io.h"

#include "io/system.h"

namespace dass42 {

std::optional<io_error> read_file(const std::string& path, std::string& content) {
  return os::read_file(path, content);
}

std::vector<std::string> command_arguments(int argc, char** argv) {
  return os::command_arguments(argc, argv);
}

void write_bytes_as_they_are(int descriptor) { os::write_bytes_as_they_are(descriptor); }

}  // namespace dass42
