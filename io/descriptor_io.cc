/*
 * Hands each block read straight to the caller, but collects output in a buffer that overflow
 * empties when it is full and sync on a flush, both through drain. The first write error is kept
 * and stops later writes.
 */
#include "io/descriptor_io.h"

#include <cerrno>

#include "io/system.h"

namespace dass42 {

descriptor_source::descriptor_source(int descriptor) : descriptor_(descriptor) {
  switch (os::prepare_input(descriptor)) {
    case os::input_kind::console:
      console_ = true;
      break;
    case os::input_kind::text_mode:
      ends_ = line_ends::crlf;
      break;
    case os::input_kind::bytes:
      break;
  }
  regular_ = !console_ && os::is_regular_file(descriptor);
}

void descriptor_source::forget_pending() {
#ifdef _WIN32
  if (console_) console_text_.forget_pending();
#endif
  os::forget_typed(descriptor_);
}

source_read descriptor_source::read(char* buffer, std::size_t capacity) {
#ifdef _WIN32
  if (console_) return console_text_.read(buffer, capacity);
#endif
  for (;;) {
    int error_number = 0;
    const long got = os::read_some(descriptor_, buffer, capacity, error_number);
    // A count of 0 is passed on as a success with no bytes, not retried.
    if (got >= 0) return {static_cast<std::size_t>(got), std::nullopt};
    if (error_number == EINTR) continue;
    if (!os::wait_until_ready(descriptor_, false, error_number)) {
      return {0, error_from_errno(error_number)};
    }
  }
}

byte_writer& system_writer() {
  static byte_writer writer;
  return writer;
}

descriptor_sink::descriptor_sink(int descriptor, byte_writer& writer)
    : descriptor_(descriptor), writer_(writer) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool descriptor_sink::drain() {
  const char* next = pbase();
  const char* const end = pptr();
  while (!error_ && next != end) {
    int error_number = 0;
    const long wrote =
        writer_.write_some(descriptor_, next, static_cast<std::size_t>(end - next), error_number);
    // Only progress goes straight on: a count of 0 takes the error path below, since simply trying
    // again could loop for ever.
    if (wrote > 0) {
      next += wrote;
      continue;
    }
    if (error_number == EINTR) continue;
    if (!os::wait_until_ready(descriptor_, true, error_number)) {
      error_ = error_from_errno(error_number);
    }
  }
  // The buffer is emptied even after a failure, so that what it held is dropped and not written by
  // a later flush.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return !error_;
}

descriptor_sink::int_type descriptor_sink::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  // With no character to store the call was only a flush, and not_eof gives a value that does not
  // read as failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int descriptor_sink::sync() { return drain() ? 0 : -1; }

}  // namespace dass42
