// The system calls behind the descriptors, the record's file and the
// signals, defined once for POSIX (system_posix.cc) and once for Windows
// (system_windows.cc); the build compiles the one that fits. Only io/ uses
// these.
#ifndef DASS42_IO_SYSTEM_H_
#define DASS42_IO_SYSTEM_H_

#include <cstddef>
#include <optional>
#include <string>

#include "io/io_error.h"

namespace dass42::os {

// One read of at most `size` bytes from `descriptor`: the count, 0 at end
// of input, or -1 with the error number in `error_number`.
long read_some(int descriptor, char* buffer, std::size_t size, int& error_number);

// One write of at most `size` bytes: the count written, or -1 with the
// error number in `error_number`.
long write_some(int descriptor, const char* buffer, std::size_t size, int& error_number);

// After a read (or, with `writing`, a write) that failed with
// `error_number`: when the descriptor is non-blocking and the call would
// have blocked, waits until it is ready and returns true. Otherwise returns
// false, with `error_number` left as it was, or set to the wait's own error
// when the wait failed.
bool wait_until_ready(int descriptor, bool writing, int& error_number);

// Opens `path` for writing in text mode without emptying it, creating it
// readable and writable by its owner alone. Returns the descriptor, or -1
// with the error number in `error_number`.
int open_for_rewrite(const std::string& path, int& error_number);

// Takes an exclusive lock on the whole file, waiting while another process
// holds one. Where the file system cannot lock, takes none and succeeds, so
// that the file is written unlocked. Returns why on any other failure.
std::optional<io_error> lock_exclusive(int descriptor);

// Empties the file if it is a regular one, leaving the position at its
// start; a device or a pipe is left as it is. Returns why not.
std::optional<io_error> empty_file(int descriptor);

// Closes `descriptor`, releasing its lock. Returns why when the system
// reports a failure.
std::optional<io_error> close_file(int descriptor);

}  // namespace dass42::os

#endif  // DASS42_IO_SYSTEM_H_
