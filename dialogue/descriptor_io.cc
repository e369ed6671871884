#include "dialogue/descriptor_io.h"

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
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

// After a read (or, with `writing`, a write) that failed with
// `error_number`: true when it is worth trying again, because the call was
// interrupted, or because the descriptor is non-blocking and has now become
// ready.
bool try_again(int descriptor, int error_number, bool writing) {
  if (error_number == EINTR) return true;
#ifdef _WIN32
  (void)descriptor;
  (void)writing;
  return false;
#else
  if (error_number != EAGAIN && error_number != EWOULDBLOCK) return false;
  pollfd ready{descriptor, static_cast<short>(writing ? POLLOUT : POLLIN), 0};
  while (::poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
#endif
}

constexpr std::size_t kSinkSize = 16 * 1024;

}  // namespace

source_read descriptor_source::read(char* buffer, std::size_t capacity) {
  for (;;) {
    const long got = read_some(descriptor_, buffer, capacity);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    const int error_number = errno != 0 ? errno : EIO;
    if (!try_again(descriptor_, error_number, false)) return {0, error_number};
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
      continue;
    }
    const int error_number = (wrote < 0 && errno != 0) ? errno : EIO;
    if (!try_again(descriptor_, error_number, true)) error_ = error_from_errno(error_number);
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
