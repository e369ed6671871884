/*
 * Opens a record, locks it and then empties it, handing the caller a descriptor to give back to
 * `close`.
 */
#include "io/record_file.h"

#include "io/system.h"

namespace dass42 {

opened_record record_files::open_locked(const std::string& path) {
  int error_number = 0;
  const int descriptor = os::open_for_rewrite(path, error_number);
  if (descriptor < 0) return {-1, error_from_errno(error_number)};
  // Emptying before the lock is held would wipe what another run is still writing.
  std::optional<io_error> error = os::lock_exclusive(descriptor);
  if (!error) error = os::empty_file(descriptor);
  if (error) {
    (void)os::close_file(descriptor);
    return {-1, error};
  }
  return {descriptor, std::nullopt};
}

std::optional<io_error> record_files::close(int descriptor) { return os::close_file(descriptor); }

record_files& system_record_files() {
  static record_files files;
  return files;
}

}  // namespace dass42
