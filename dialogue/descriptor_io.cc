#include "dialogue/descriptor_io.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace dass42 {
namespace {

// One read or write of at most `size` bytes; -1 with errno set on failure.
long read_some(int descriptor, char* buffer, std::size_t size) {
#ifdef _WIN32
  return _read(descriptor, buffer, static_cast<unsigned>(size));
#else
  return static_cast<long>(::read(descriptor, buffer, size));
#endif
}

long write_some(int descriptor, const char* buffer, std::size_t size) {
#ifdef _WIN32
  return _write(descriptor, buffer, static_cast<unsigned>(size));
#else
  return static_cast<long>(::write(descriptor, buffer, size));
#endif
}

constexpr std::size_t kSinkSize = 16 * 1024;

}  // namespace

source_read descriptor_source::read(char* buffer, std::size_t capacity) {
  for (;;) {
    const long got = read_some(descriptor_, buffer, capacity);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    if (errno != EINTR) return {0, errno != 0 ? errno : EIO};
  }
}

descriptor_sink::descriptor_sink(int descriptor) : descriptor_(descriptor), buffer_(kSinkSize) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool descriptor_sink::drain() {
  const char* next = pbase();
  const char* const end = pptr();
  while (!error_ && next != end) {
    const long wrote = write_some(descriptor_, next, static_cast<std::size_t>(end - next));
    if (wrote > 0) {
      next += wrote;
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else {
      error_ = std::generic_category().message(wrote < 0 && errno != 0 ? errno : EIO);
    }
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return !error_;
}

descriptor_sink::int_type descriptor_sink::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int descriptor_sink::sync() { return drain() ? 0 : -1; }

}  // namespace dass42
