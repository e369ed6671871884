#include "text/input.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace dass42 {
namespace {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

input::input(char_source& source)
    : source_(source),
      window_(new (std::nothrow) char[kWindowSize]),
      next_(window_.get()),
      end_(window_.get()) {}

bool input::fill(std::optional<io_error>& error) {
  if (next_ != end_) return true;
  // End of input is final: the source is never asked again after it.
  if (at_end_) return false;
  // Without its window the input cannot be read at all. This is found here
  // rather than thrown at the start, since a program this short of memory
  // may have none left to throw with.
  if (!window_) {
    error = io_error{"out of memory"};
    return false;
  }
  taken_before_window_ += static_cast<std::uint64_t>(end_ - window_.get());
  next_ = end_ = window_.get();
  source_read got = source_.read(window_.get(), kWindowSize);
  if (got.error) {
    error = std::move(got.error);
    return false;
  }
  if (got.size == 0) {
    at_end_ = true;
    return false;
  }
  // A source that claims more than it was asked for has broken its
  // contract; the window never reaches past its end.
  assert(got.size <= kWindowSize);
  end_ = next_ + std::min(got.size, kWindowSize);
  return true;
}

bool input::skip_whitespace(std::optional<io_error>& error) {
  if (failed()) return false;
  for (;;) {
    // Through a local pointer, which the compiler keeps in a register.
    const char* next = next_;
    while (next != end_ && is_space(*next)) ++next;
    next_ = next;
    if (next_ != end_) return true;
    if (!fill(error)) {
      if (!error) fail(stop_reason::end_of_input);
      return false;
    }
  }
}

std::optional<io_error> input::read_word(std::string& word) {
  std::optional<io_error> error;
  if (!skip_whitespace(error)) return error;
  try {
    word.clear();
    for (;;) {
      const char* stop = std::find_if(next_, end_, is_space);
      word.append(next_, stop);
      next_ = stop;
      if (next_ != end_ || !fill(error)) break;
    }
  } catch (const std::bad_alloc&) {
    error = io_error{"out of memory"};
  } catch (const std::length_error&) {
    error = io_error{"out of memory"};
  }
  return error;
}

std::optional<io_error> input::read_number(std::int32_t& value) {
  std::optional<io_error> error;
  if (!skip_whitespace(error)) return error;

  bool negative = false;
  if (*next_ == '+' || *next_ == '-') {
    negative = *next_ == '-';
    sign_taken_.assign(1, *next_);
    ++next_;
  }
  // The magnitude is held just past the largest that fits, so that a number
  // of any length is still beyond the range when it ends, rather than
  // wrapping round to a small value.
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  bool any_digit = false;
  for (;;) {
    while (next_ != end_ && is_digit(*next_)) {
      magnitude = std::min(magnitude * 10 + static_cast<std::uint64_t>(*next_ - '0'), kLimit + 1);
      any_digit = true;
      ++next_;
    }
    if (next_ != end_ || !fill(error)) break;
  }
  if (error) return error;

  if (!any_digit) {
    value = 0;
    fail(at_end_ && next_ == end_ ? stop_reason::end_of_input : stop_reason::not_a_number);
    return std::nullopt;
  }
  sign_taken_.clear();
  const std::uint64_t most = negative ? kLimit : kLimit - 1;
  if (magnitude > most) {
    value = negative ? std::numeric_limits<std::int32_t>::min()
                     : std::numeric_limits<std::int32_t>::max();
    fail(stop_reason::out_of_range);
    return std::nullopt;
  }
  value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                   : static_cast<std::int32_t>(magnitude);
  return std::nullopt;
}

void input::discard_two() {
  if (failed()) return;
  // At end of input the discard fails, as the standard `ignore` does.
  if (at_end_) {
    fail(stop_reason::end_of_input);
    return;
  }
  std::optional<io_error> ignored;
  // Look at the first character, then take each of the two and look at the
  // one after it.
  if (!fill(ignored)) return;
  for (int taken = 0; taken < 2; ++taken) {
    ++next_;
    if (!fill(ignored)) return;
  }
}

void input::forget_buffered() {
  taken_before_window_ += static_cast<std::uint64_t>(end_ - window_.get());
  next_ = end_ = window_.get();
  source_.forget_pending();
}

void input::discard_line() {
  std::optional<io_error> ignored;
  while (fill(ignored)) {
    const char* line_end = std::find(next_, end_, '\n');
    if (line_end != end_) {
      next_ = line_end + 1;
      return;
    }
    next_ = end_;
  }
}

}  // namespace dass42
