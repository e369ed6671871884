// The files of a folder of pages: the folder made, or found empty, for its
// owner alone, and each page written into it readable by its owner alone,
// as the records are, since the pages hold the same health information.
#ifndef DASS42_IO_PAGE_FILES_H_
#define DASS42_IO_PAGE_FILES_H_

#include <optional>
#include <string>
#include <string_view>

#include "text/io_error.h"

namespace dass42 {

// What stood at a folder's name before the pages.
enum class folder_found {
  nothing,    // nothing: the folder was made
  empty,      // an empty folder, which is used
  not_empty,  // a folder with something in it, or something that is no folder: left alone
};

// Makes the folder `path` (UTF-8), or finds it empty, and gives it the
// permissions of its owner alone (0700, whatever the umask; on Windows the
// folder's own). Sets `found`; returns why not, the folder then not made.
[[nodiscard]] std::optional<io_error> prepare_page_folder(const std::string& path,
                                                          folder_found& found);

// Writes `content` to the new file `path` (UTF-8) in such a folder, which
// must not exist yet, readable and writable by its owner alone (0600; on
// Windows the folder's own), closed and checked, but not flushed to the
// disk, as the CSV on standard output is not. Returns why not. Its system
// calls are in the platform's file.
[[nodiscard]] std::optional<io_error> write_page_file(const std::string& path,
                                                      std::string_view content);

}  // namespace dass42

#endif  // DASS42_IO_PAGE_FILES_H_
