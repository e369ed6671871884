// A failure of the system calls behind the program's input, output and
// record, in the system's own words.
#ifndef DASS42_TEXT_IO_ERROR_H_
#define DASS42_TEXT_IO_ERROR_H_

#include <string>

namespace dass42 {

// Why the input could not be read, or the screen or the record written
// ("Permission denied", "out of memory").
struct io_error {
  std::string reason;
};

// The system's words for the error number `error_number`. A failing call
// that left no error number (0) is described as an I/O error; this is the
// one place that decides so.
io_error error_from_errno(int error_number);

}  // namespace dass42

#endif  // DASS42_TEXT_IO_ERROR_H_
