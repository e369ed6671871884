// The system calls behind the descriptors that descriptor_io.cc builds its
// reads and waits on. They, and everything io/'s headers declare (the file
// system, the signals, the tools' files and command line), are defined once
// for POSIX (system_posix.cc) and once for Windows (system_windows.cc); the
// build compiles the one that fits. Only io/ uses these.
#ifndef DASS42_IO_SYSTEM_H_
#define DASS42_IO_SYSTEM_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "text/io_error.h"

namespace dass42::os {

// One read of at most `size` bytes from `descriptor`: the count, 0 at end
// of input, or -1 with the error number in `error_number`.
long read_some(int descriptor, char* buffer, std::size_t size, int& error_number);

// How an input descriptor is read.
enum class input_kind {
  bytes,      // as bytes, as they are
  text_mode,  // as bytes, switched out of the C runtime's text mode so that
              // no byte is changed before the program sees it (Windows)
  console,    // a Windows console, read as UTF-16 by the platform file's
              // `descriptor_source::console_units::read`
};

// Whether `descriptor` is a regular file, which can be read ahead without
// waiting for anyone to type. Cannot fail: anything that cannot be
// examined is not.
bool is_regular_file(int descriptor);

// Drops what was typed at the terminal or console `descriptor` and not yet
// read; does nothing for anything else. Cannot fail.
void forget_typed(int descriptor);

// Readies `descriptor` for reading and says how it is to be read. Cannot
// fail: a descriptor that cannot be examined is read as bytes.
input_kind prepare_input(int descriptor);

// After a read (or, with `writing`, a write) that failed with
// `error_number`: when the descriptor is non-blocking and the call would
// have blocked, waits until it is ready and returns true. Otherwise returns
// false, with `error_number` left as it was, or set to the wait's own error
// when the wait failed.
bool wait_until_ready(int descriptor, bool writing, int& error_number);

}  // namespace dass42::os

#endif  // DASS42_IO_SYSTEM_H_
