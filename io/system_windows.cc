// The system calls of io/system.h and io/signals.h on Windows, through the
// C runtime's descriptors and, for the lock, the Windows file handle behind
// one.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "io/signals.h"
#include "io/system.h"

namespace dass42 {
namespace {

// The whole file, as a byte range for LockFileEx and UnlockFileEx.
constexpr DWORD kWholeFile = MAXDWORD;

// The system's words for the Windows error `code`, or its number when it
// has none.
io_error error_from_windows(DWORD code) {
  char* text = nullptr;
  const DWORD size = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = size > 0 ? std::string(text, size) : "Windows error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == '.' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return io_error{reason};
}

HANDLE handle_of(int descriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)); }

}  // namespace

namespace os {

long read_some(int descriptor, char* buffer, std::size_t size, int& error_number) {
  const long got = _read(descriptor, buffer, static_cast<unsigned>(size));
  if (got < 0) error_number = errno;
  return got;
}

long write_some(int descriptor, const char* buffer, std::size_t size, int& error_number) {
  const long wrote = _write(descriptor, buffer, static_cast<unsigned>(size));
  if (wrote < 0) error_number = errno;
  return wrote;
}

// The C runtime's descriptors never are non-blocking.
bool wait_until_ready(int, bool, int&) { return false; }

int open_for_rewrite(const std::string& path, int& error_number) {
  const int descriptor =
      _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TEXT | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) error_number = errno;
  return descriptor;
}

std::optional<io_error> lock_exclusive(int descriptor) {
  OVERLAPPED from_start{};
  if (LockFileEx(handle_of(descriptor), LOCKFILE_EXCLUSIVE_LOCK, 0, kWholeFile, kWholeFile,
                 &from_start)) {
    return std::nullopt;
  }
  const DWORD code = GetLastError();
  // File systems without locks: the record is written unlocked.
  if (code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION ||
      code == ERROR_INVALID_PARAMETER) {
    return std::nullopt;
  }
  return error_from_windows(code);
}

std::optional<io_error> empty_file(int descriptor) {
  // Only a regular file has a length to cut, as with _O_TRUNC: a device
  // that the record's name leads to is written as it is.
  struct _stat64 status {};
  if (_fstat64(descriptor, &status) != 0) return error_from_errno(errno);
  if ((status.st_mode & _S_IFMT) != _S_IFREG) return std::nullopt;
  const errno_t error_number = _chsize_s(descriptor, 0);
  if (error_number != 0) return error_from_errno(error_number);
  return std::nullopt;
}

std::optional<io_error> close_file(int descriptor) {
  // Windows may release a lock some time after its handle closes, so the
  // lock is given up first; a file that was never locked ignores this.
  OVERLAPPED from_start{};
  UnlockFileEx(handle_of(descriptor), 0, kWholeFile, kWholeFile, &from_start);
  if (_close(descriptor) != 0) return error_from_errno(errno);
  return std::nullopt;
}

}  // namespace os

// Windows has neither SIGPIPE nor SIGXFSZ: a write to a pipe whose reader
// has gone fails, and there are no file-size limits.
void set_signals() {}

}  // namespace dass42
