// A console window of the program's own, as a double-click on Windows
// opens, closes when the program exits: a message written there would
// vanish before anyone read it. These keep it open until the user is done.
#ifndef DASS42_CLI_WINDOW_H_
#define DASS42_CLI_WINDOW_H_

#include <functional>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "text/input.h"

namespace dass42 {

// The line that asks for the ENTER that closes the window.
inline constexpr std::string_view kCloseWindowPrompt = "Press ENTER to close this window.\n";

// Passes everything written to it on to `to`, and notes whether anything
// was: standard error, watched for a message. Failures are `to`'s own.
class noticing_buffer : public std::streambuf {
 public:
  explicit noticing_buffer(std::streambuf* to) : to_(to) {}

  // True once anything was written through it.
  bool noticed() const { return noticed_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  std::streambuf* to_;
  bool noticed_ = false;
};

// Standard error, as a stream that passes everything on to `err`'s buffer
// and notes whether anything was written, with `err`'s tie.
class watched_stream : public std::ostream {
 public:
  explicit watched_stream(std::ostream& err) : std::ostream(nullptr), buffer_(err.rdbuf()) {
    rdbuf(&buffer_);
    tie(err.tie());
  }

  // True once anything was written through it.
  bool noticed() const { return buffer_.noticed(); }

 private:
  noticing_buffer buffer_;
};

// What a program checks last, after its run and before its window's wait:
// writes its message, if any, to the stream given, and returns the status
// it calls for (0 when none).
using last_words = std::function<int(std::ostream&)>;

// When `own_window` and `noticed` (a message was written), forgets what `in`
// holds read or typed ahead, writes `kCloseWindowPrompt` to `err` and waits
// for a line end typed after it, or the end of `in`, so that the window
// stays open until the user has read it.
// Otherwise does nothing. Cannot fail: an input that fails ends the wait.
void keep_window_open(input& in, std::ostream& err, bool own_window, bool noticed);

}  // namespace dass42

#endif  // DASS42_CLI_WINDOW_H_
