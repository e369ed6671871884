#include "io/page_files.h"

#include <filesystem>
#include <system_error>

namespace dass42 {
namespace {

namespace fs = std::filesystem;

// `path` as the file system's own, from UTF-8 on every system.
fs::path native(const std::string& path) { return fs::u8path(path); }

// The system's words for `code`, by the error number it stands for.
io_error error_of(const std::error_code& code) {
  return error_from_errno(code.default_error_condition().value());
}

}  // namespace

std::optional<io_error> prepare_page_folder(const std::string& path, folder_found& found) {
  std::error_code code;
  const fs::path folder = native(path);
  const fs::file_status status = fs::symlink_status(folder, code);
  if (code && status.type() != fs::file_type::not_found) return error_of(code);
  if (status.type() == fs::file_type::not_found) {
    if (!fs::create_directory(folder, code)) {
      return error_of(code ? code : std::make_error_code(std::errc::file_exists));
    }
    found = folder_found::nothing;
  } else if (status.type() == fs::file_type::directory && fs::is_empty(folder, code) && !code) {
    found = folder_found::empty;
  } else {
    found = folder_found::not_empty;
    return std::nullopt;
  }
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, code);
  if (code) return error_of(code);
  return std::nullopt;
}

}  // namespace dass42
