// The program's standard input and output as raw file descriptors, read and
// written in large blocks without the C++ streams of whichever standard
// library the program is built with.
#ifndef DASS42_DIALOGUE_DESCRIPTOR_IO_H_
#define DASS42_DIALOGUE_DESCRIPTOR_IO_H_

#include <cstddef>
#include <optional>
#include <streambuf>
#include <vector>

#include "dialogue/input.h"
#include "dialogue/io_error.h"

namespace dass42 {

// Reads a file descriptor with read(2), or _read on Windows, where
// descriptor 0 is in text mode and CR LF arrives as LF. Interrupted reads
// are retried, and on a non-blocking descriptor a read that would block
// waits until there is something to read; a failed one gives the system's
// error number.
class descriptor_source : public char_source {
 public:
  explicit descriptor_source(int descriptor) : descriptor_(descriptor) {}
  source_read read(char* buffer, std::size_t capacity) override;

 private:
  int descriptor_;
};

// An output buffer that writes a file descriptor in whole blocks when it is
// flushed or full. Interrupted and partial writes are retried, and on a
// non-blocking descriptor a write that would block waits until it can go
// on; after the first failure everything later is dropped and the failure
// is kept. The descriptor stays open: its owner closes it.
class descriptor_sink : public std::streambuf {
 public:
  explicit descriptor_sink(int descriptor);

  // Why the first write that failed did, or nothing.
  const std::optional<io_error>& error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes what the buffer holds; false once a write has failed.
  bool drain();

  int descriptor_;
  std::vector<char> buffer_;
  std::optional<io_error> error_;
};

}  // namespace dass42

#endif  // DASS42_DIALOGUE_DESCRIPTOR_IO_H_
