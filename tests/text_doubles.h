// Test doubles of the text layer, for tests and the fuzz targets: a
// character source over a fixed text handed out in chunks of any size, one
// that counts its reads and fails on cue, and a stream buffer that keeps
// what had been written at each flush; and the names that the conversions
// must keep exact. Free of GoogleTest and of the
// system, so that the fuzz targets and the text tests can use them.
#ifndef DASS42_TESTS_TEXT_DOUBLES_H_
#define DASS42_TESTS_TEXT_DOUBLES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "text/input.h"
#include "text/io_error.h"

namespace dass42 {

// The UTF-8 of names that every conversion must keep exact.
inline const std::string kJose = "Jos\xC3\xA9";
inline const std::string kLukasz = "\xC5\x81ukasz";
inline const std::string kChinese = "\xE4\xB8\xAD\xE6\x96\x87";
inline const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

// A source over a fixed text, handed out at most `chunk` bytes per read, so
// that tests can cut the input wherever they like.
class string_source : public char_source {
 public:
  explicit string_source(std::string text, std::size_t chunk = SIZE_MAX)
      : text_(std::move(text)), chunk_(std::max<std::size_t>(chunk, 1)) {}
  source_read read(char* buffer, std::size_t capacity) override {
    const std::size_t size = std::min({capacity, chunk_, text_.size() - next_});
    text_.copy(buffer, size, next_);
    next_ += size;
    return {size, std::nullopt};
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

// How often a failing source fails once it has begun to.
enum class failing { from_then_on, once };

// A source that counts its reads and fails with `error` at read
// `failing_read`: from then on, or only once and then at end of input, as
// a connection that is reset does. Read 0 never fails.
class counting_source : public char_source {
 public:
  explicit counting_source(std::string text, int failing_read = 0, int error = 0,
                           failing how = failing::from_then_on)
      : text_(std::move(text)), failing_read_(failing_read), error_(error), how_(how) {}
  source_read read(char* buffer, std::size_t capacity) override {
    ++reads;
    if (failing_read_ != 0 && reads >= failing_read_) {
      if (how_ == failing::from_then_on || reads == failing_read_) {
        return {0, error_from_errno(error_)};
      }
      return {0, std::nullopt};
    }
    const std::size_t size = std::min(capacity, text_.size() - next_);
    text_.copy(buffer, size, next_);
    next_ += size;
    return {size, std::nullopt};
  }
  int reads = 0;

 private:
  std::string text_;
  std::size_t next_ = 0;
  int failing_read_;
  int error_;
  failing how_;
};

// A string buffer that keeps, for each flush that reaches it, the text
// written up to that flush.
class flush_recording_buffer : public std::stringbuf {
 public:
  std::vector<std::string> text_at_flush;

 protected:
  int sync() override {
    text_at_flush.push_back(str());
    return std::stringbuf::sync();
  }
};

}  // namespace dass42

#endif  // DASS42_TESTS_TEXT_DOUBLES_H_
