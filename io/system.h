// The system calls behind the descriptors, the file system and the
// signals, defined once for POSIX (system_posix.cc) and once for Windows
// (system_windows.cc); the build compiles the one that fits. Only io/ uses
// these.
#ifndef DASS42_IO_SYSTEM_H_
#define DASS42_IO_SYSTEM_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "io/file_system.h"
#include "io/io_error.h"

namespace dass42::os {

// One read of at most `size` bytes from `descriptor`: the count, 0 at end
// of input, or -1 with the error number in `error_number`.
long read_some(int descriptor, char* buffer, std::size_t size, int& error_number);

// How an input descriptor is read.
enum class input_kind {
  bytes,      // as bytes, as they are
  text_mode,  // as bytes, switched out of the C runtime's text mode so that
              // no byte is changed before the program sees it (Windows)
  console,    // a Windows console, read with `read_console`
};

// Readies `descriptor` for reading and says how it is to be read. Cannot
// fail: a descriptor that cannot be examined is read as bytes.
input_kind prepare_input(int descriptor);

// One read of at most `capacity` UTF-16 units from the console behind
// `descriptor`: the count, 0 at end of input, or the failure in `error`.
std::size_t read_console(int descriptor, char16_t* units, std::size_t capacity,
                         std::optional<io_error>& error);

// One write of at most `size` bytes: the count written, or -1 with the
// error number in `error_number`. On Windows, UTF-8 written to a console is
// shown as Unicode text (a sequence cut by the end of one write is finished
// by the next), and bytes that are not UTF-8 show as U+FFFD.
long write_some(int descriptor, const char* buffer, std::size_t size, int& error_number);

// After a read (or, with `writing`, a write) that failed with
// `error_number`: when the descriptor is non-blocking and the call would
// have blocked, waits until it is ready and returns true. Otherwise returns
// false, with `error_number` left as it was, or set to the wait's own error
// when the wait failed.
bool wait_until_ready(int descriptor, bool writing, int& error_number);

// The steps of `file_system`, as the system does them; each is described
// there.
std::optional<io_error> look(const std::string& path, entry& found);
std::optional<io_error> read_link(const std::string& path, std::string& target);
std::optional<io_error> create_new(const std::string& prefix, int& descriptor, std::string& name);
std::optional<io_error> open_existing(const std::string& path, const entry& looked,
                                      int& descriptor);
std::optional<io_error> set_permissions(int descriptor, unsigned permissions);
std::optional<io_error> sync_file(int descriptor);
std::optional<io_error> close_file(int descriptor);
std::optional<io_error> rename_file(const std::string& from, const std::string& to);
std::optional<io_error> sync_folder(const std::string& path);
std::optional<io_error> remove_file(const std::string& path);

// The functions of io/tool_io.h, as the system does them; each is
// described there.
std::optional<io_error> read_file(const std::string& path, std::string& content);
std::vector<std::string> command_arguments(int argc, char** argv);
void write_bytes_as_they_are(int descriptor);

// Holds back the signals that interrupt a run until `release_interruptions`;
// see io/signals.h.
void hold_interruptions();
void release_interruptions();

}  // namespace dass42::os

#endif  // DASS42_IO_SYSTEM_H_
