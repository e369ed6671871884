// The respondent's input as the dialogue reads it: whitespace-separated words,
// whole numbers, and a closing discard of two characters, each behaving
// exactly as the standard formatted extraction does on the classic locale,
// whatever standard library the program is built with.
#ifndef DASS42_TEXT_INPUT_H_
#define DASS42_TEXT_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "text/io_error.h"

namespace dass42 {

// What one read of a character source gave: `size` bytes, 0 at end of
// input, or why the read failed in `error`.
struct source_read {
  std::size_t size = 0;
  std::optional<io_error> error;
};

// Where the input's characters come from.
class char_source {
 public:
  virtual ~char_source() = default;

  // Reads at most `capacity` bytes into `buffer`: whatever one read of the
  // underlying device gives, without waiting for more.
  [[nodiscard]] virtual source_read read(char* buffer, std::size_t capacity) = 0;

  // Drops what was typed and not yet read, where the source is a person's
  // terminal or console, and what it holds read but not handed out; does
  // nothing elsewhere, where nothing is typed ahead. Cannot fail.
  virtual void forget_pending() {}
};

// A character source that flushes `out` before each read of `source`: a
// read is where the program may wait, so what it wrote is on screen first,
// and is written in as few blocks as that allows. Flushing cannot fail
// here; `out` keeps its own failures.
class flushing_source : public char_source {
 public:
  flushing_source(char_source& source, std::ostream& out) : source_(source), out_(out) {}
  [[nodiscard]] source_read read(char* buffer, std::size_t capacity) override {
    out_.flush();
    return source_.read(buffer, capacity);
  }
  void forget_pending() override { source_.forget_pending(); }

 private:
  char_source& source_;
  std::ostream& out_;
};

// True for the six characters that separate words and numbers: space, tab,
// line feed, carriage return, vertical tab and form feed.
constexpr bool is_space(char c) {
  // Tab, line feed, vertical tab, form feed and carriage return are the
  // five codes from 9 to 13; one test without a branch for all six keeps
  // the skipping of long runs of blank lines fast.
  return (unsigned{c == ' '} | unsigned{static_cast<unsigned char>(c - '\t') <= '\r' - '\t'}) != 0;
}

// Why the input entered its failed state, which ends every later read.
enum class stop_reason {
  none,          // not failed
  end_of_input,  // a read found no more characters
  not_a_number,  // an answer's text does not begin a whole number
  out_of_range,  // an answer was beyond the 32-bit range and is held at its limit
};

// The reading rules over a buffered character source. Once a read fails,
// every later read takes nothing and stores nothing. End of input is final:
// once seen, the source is not asked again. Input that merely ends early or
// holds no number is not an error; an error (`io_error`) is memory running
// out while a word is read, or the source failing.
class input {
 public:
  // The most one read of the source may give: the size of the window
  // through which the input is read.
  static constexpr std::size_t kWindowSize = 64 * 1024;

  // Reads `source` through a window of `kWindowSize`. Cannot fail: where there is
  // no memory for the window, the first read returns "out of memory".
  explicit input(char_source& source);

  // Skips whitespace and reads one whitespace-free word into `word`; the
  // whitespace after it stays unread. At end of input `word` is left as it
  // was and the input fails. Returns why when the source failed or memory
  // ran out.
  [[nodiscard]] std::optional<io_error> read_word(std::string& word);

  // Skips whitespace and reads an optionally signed decimal number into
  // `value`. Text that does not begin a number stores 0 and fails; a number
  // beyond the 32-bit range stores the nearest limit and fails; end of input
  // stores nothing and fails. Returns why when the source failed.
  [[nodiscard]] std::optional<io_error> read_number(std::int32_t& value);

  // Takes the next two characters, whatever they are, looking at the one
  // after each before going on, which waits for it at a terminal. Takes
  // nothing once the input has failed, and stops at end of input; a source
  // that fails here counts as end of input.
  void discard_two();

  // Takes every character up to and including the next line feed, waiting
  // for it at a terminal, whether or not an earlier read failed: the rest
  // of a typed line that is asked again, or the ENTER that closes a
  // window. Stops at end of input; a source that fails here counts as end
  // of input.
  void discard_line();

  // Forgets the characters buffered and not yet taken, and what the source
  // holds typed ahead, so that the next read waits for what is typed after
  // now: the window's ENTER, which no key pressed before its prompt may
  // answer. Cannot fail.
  void forget_buffered();

  // True once a read has failed; every later read then takes nothing.
  bool failed() const { return reason_ != stop_reason::none; }

  // True once the source has given end of input.
  bool at_end() const { return at_end_; }

  // Why the input failed, or `none`.
  stop_reason reason() const { return reason_; }

  // The sign taken by a number read that then found no digits ("" or "+" or
  // "-"): the text the failed read consumed.
  std::string_view sign_taken() const { return sign_taken_; }

  // The buffered characters not yet taken, without asking the source for
  // more, so that it never waits.
  std::string_view buffered() const { return {next_, static_cast<std::size_t>(end_ - next_)}; }

  // How many characters the reads have taken so far.
  std::uint64_t taken() const { return taken_before_window_ + (next_ - window_.get()); }

 private:
  // Makes at least one character available unless the input has ended;
  // false at end of input. A failing source is returned as the error.
  bool fill(std::optional<io_error>& error);
  // Skips whitespace; false when the input ended or failed first.
  bool skip_whitespace(std::optional<io_error>& error);
  void fail(stop_reason why) { reason_ = why; }

  char_source& source_;
  std::unique_ptr<char[]> window_;
  const char* next_;
  const char* end_;
  std::uint64_t taken_before_window_ = 0;
  bool at_end_ = false;
  stop_reason reason_ = stop_reason::none;
  std::string sign_taken_;
};

}  // namespace dass42

#endif  // DASS42_TEXT_INPUT_H_
