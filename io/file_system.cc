/*
 * Passes the steps of saving a file straight to the system layer in `os`, with no check, retry or
 * state added here. An error therefore reaches the caller just as `os` returned it, and results
 * come back through the reference parameters. The steps share nothing but the descriptor and names
 * that the caller carries from one to the next.
 */
#include "io/file_system.h"

#include "io/system.h"

namespace dass42 {

std::optional<io_error> file_system::look(const std::string& path, entry& found) {
  return os::look(path, found);
}

std::optional<io_error> file_system::read_link(const std::string& path, std::string& target) {
  return os::read_link(path, target);
}

std::optional<io_error> file_system::create_new(const std::string& prefix, int& descriptor,
                                                std::string& name) {
  return os::create_new(prefix, descriptor, name);
}

std::optional<io_error> file_system::open_existing(const std::string& path, const entry& looked,
                                                   int& descriptor) {
  return os::open_existing(path, looked, descriptor);
}

std::optional<io_error> file_system::set_permissions(int descriptor, unsigned permissions) {
  return os::set_permissions(descriptor, permissions);
}

std::optional<io_error> file_system::sync(int descriptor) { return os::sync_file(descriptor); }

std::optional<io_error> file_system::close(int descriptor) { return os::close_file(descriptor); }

std::optional<io_error> file_system::rename(const std::string& from, const std::string& to) {
  return os::rename_file(from, to);
}

std::optional<io_error> file_system::sync_folder(const std::string& path) {
  return os::sync_folder(path);
}

std::optional<io_error> file_system::remove(const std::string& path) {
  return os::remove_file(path);
}

// Built on the first call, once even if several threads make it together; later calls return the
// same object.
file_system& system_file_system() {
  static file_system files;
  return files;
}

}  // namespace dass42
