/*
 * Turns an errno value into an io_error through the standard generic category.
 */
#include "text/io_error.h"

#include <cerrno>
#include <system_error>

namespace dass42 {

io_error error_from_errno(int error_number) {
  // Unreplaced, 0 would give a message meaning success.
  return io_error{std::generic_category().message(error_number != 0 ? error_number : EIO)};
}

}  // namespace dass42
