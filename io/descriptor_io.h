// The program's standard input, output and error, and the record's file,
// as raw file descriptors: read in large blocks for the input layer, and
// written through a stream buffer of the program's own, whatever standard
// library the program is built with.
#ifndef DASS42_IO_DESCRIPTOR_IO_H_
#define DASS42_IO_DESCRIPTOR_IO_H_

#include <array>
#include <cstddef>
#include <optional>
#include <streambuf>

#include "text/input.h"
#include "text/io_error.h"
#include "text/unicode.h"

namespace dass42 {

// Reads a file descriptor. Interrupted reads are retried, and on a
// non-blocking descriptor a read that would block waits until there is
// something to read; a failed read, or a failed wait, gives the system's
// error. A Windows console is read as UTF-16 and given as UTF-8, with its
// line ends and Ctrl-Z as the C runtime's text mode reads them; anything
// else on Windows is read as bytes, whose line ends `ends` says how to read.
class descriptor_source : public char_source {
 public:
  explicit descriptor_source(int descriptor);
  source_read read(char* buffer, std::size_t capacity) override;

  // Drops what was typed at a terminal or console and not yet read.
  void forget_pending() override;

  // How the bytes read arrive, for the `unicode_source` that reads them.
  line_ends ends() const { return ends_; }

  // Whether they come from a Windows console, as Unicode text, or from a
  // regular file, which can be read ahead.
  text_start start() const {
    return console_ ? text_start::console : regular_ ? text_start::regular_file : text_start::file;
  }

 private:
  int descriptor_;
  bool console_ = false;
  bool regular_ = false;
  line_ends ends_ = line_ends::as_they_are;
#ifdef _WIN32
  // The console behind the descriptor, read as UTF-16 by the Windows file,
  // the only platform that has one.
  class console_units : public utf16_source {
   public:
    explicit console_units(int descriptor) : descriptor_(descriptor) {}
    std::size_t read(char16_t* units, std::size_t capacity,
                     std::optional<io_error>& error) override;

   private:
    int descriptor_;
  };
  console_units units_{descriptor_};
  console_text console_text_{units_};
#endif
};

// Where a sink's bytes go: the system's write, unless a test replaces it.
class byte_writer {
 public:
  virtual ~byte_writer() = default;

  // One write of at most `size` bytes: the count written, or -1 with the
  // error number in `error_number`. On Windows, UTF-8 written to a console
  // is shown as Unicode text (a sequence cut by the end of one write is
  // finished by the next), and bytes that are not UTF-8 show as U+FFFD.
  virtual long write_some(int descriptor, const char* data, std::size_t size, int& error_number);
};

// The system's write, for the standard descriptors.
byte_writer& system_writer();

// An output buffer that writes a file descriptor in whole blocks when it is
// flushed or full. Its buffer is part of the object, so that making one
// cannot run out of memory. Interrupted and partial writes are retried, and
// on a non-blocking descriptor a write that would block waits until the
// descriptor is ready; after the first failure everything later is dropped
// and the failure is kept. The descriptor stays open: its owner closes it.
class descriptor_sink : public std::streambuf {
 public:
  // A sink for `descriptor`, written through `writer`; with none (-1),
  // `attach` must give it one before anything is flushed.
  explicit descriptor_sink(int descriptor = -1, byte_writer& writer = system_writer());

  // Writes to `descriptor` from now on.
  void attach(int descriptor) { descriptor_ = descriptor; }

  // Why the first write that failed did, or nothing.
  const std::optional<io_error>& error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes what the buffer holds; false once a write has failed.
  bool drain();

  int descriptor_;
  byte_writer& writer_;
  std::array<char, 16 * 1024> buffer_;
  std::optional<io_error> error_;
};

}  // namespace dass42

#endif  // DASS42_IO_DESCRIPTOR_IO_H_
