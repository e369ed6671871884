#include "cli/window.h"

namespace dass42 {

noticing_buffer::int_type noticing_buffer::overflow(int_type c) {
  // An eof argument carries no character, so it succeeds without counting as a message.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  noticed_ = true;
  return to_->sputc(traits_type::to_char_type(c));
}

std::streamsize noticing_buffer::xsputn(const char* text, std::streamsize count) {
  if (count > 0) noticed_ = true;
  return to_->sputn(text, count);
}

int noticing_buffer::sync() { return to_->pubsync(); }

void keep_window_open(input& in, std::ostream& err, bool own_window, bool noticed) {
  if (!own_window || !noticed) return;
  // Only a line typed after the prompt closes the window: what was read
  // ahead or typed before it, as the closing prompt's second ENTER, is not.
  // An input that fails, even by throwing, ends the wait: the window then
  // closes, as it must at the end of the program.
  try {
    in.forget_buffered();
    err << kCloseWindowPrompt;
    err.flush();
    in.discard_line();
  } catch (...) {
  }
}

}  // namespace dass42
