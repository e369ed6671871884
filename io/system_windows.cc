// io/'s interface on Windows: the file system, the byte writer, the
// signals and the tools' files and command line, with the system calls of
// io/system.h, through the C runtime's descriptors and the Windows file
// handles and wide-character calls behind them.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
// CommandLineToArgvW
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "io/code_page.h"
#include "io/descriptor_io.h"
#include "io/file_system.h"
#include "io/page_files.h"
#include "io/signals.h"
#include "io/system.h"
#include "io/tool_io.h"
#include "text/unicode.h"

namespace dass42 {
namespace {

// The error number of the usual Windows errors, or 0 for any other.
int errno_of_windows(DWORD code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    default:
      return 0;
  }
}

// The error number closest to the Windows error `code`: an I/O error when
// none is close.
int errno_from_windows(DWORD code) {
  const int error_number = errno_of_windows(code);
  return error_number != 0 ? error_number : EIO;
}

// The words for the Windows error `code`: the usual failures in the same
// words as on every other system, the rest in the system's own.
io_error error_from_windows(DWORD code) {
  if (const int error_number = errno_of_windows(code)) return error_from_errno(error_number);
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

// `text`, UTF-16 from Windows' wide calls, as UTF-8.
std::string narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string converted(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), converted.data(),
                      size, nullptr, nullptr);
  return converted;
}

// `text`, UTF-8, as the UTF-16 that Windows' wide calls take.
std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring converted(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), converted.data(),
                      size);
  return converted;
}

}  // namespace

long os::read_some(int descriptor, char* buffer, std::size_t size, int& error_number) {
  const long got = _read(descriptor, buffer, static_cast<unsigned>(size));
  if (got < 0) error_number = errno;
  return got;
}

std::optional<io_error> write_page_file(const std::string& path, std::string_view content) {
  int descriptor = -1;
  const errno_t opened = _wsopen_s(&descriptor, wide(path).c_str(),
                                   _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                   _SH_DENYRW, _S_IREAD | _S_IWRITE);
  if (opened != 0) return error_from_errno(opened);
  std::optional<io_error> error;
  for (std::size_t at = 0; !error && at < content.size();) {
    errno = 0;
    const unsigned most =
        static_cast<unsigned>(std::min<std::size_t>(content.size() - at, 1 << 30));
    const int wrote = _write(descriptor, content.data() + at, most);
    if (wrote <= 0) {
      error = error_from_errno(wrote < 0 ? errno : EIO);
    } else {
      at += static_cast<std::size_t>(wrote);
    }
  }
  if (_close(descriptor) != 0 && !error) error = error_from_errno(errno);
  return error;
}

void os::forget_typed(int descriptor) {
  DWORD mode = 0;
  if (GetConsoleMode(handle_of(descriptor), &mode)) FlushConsoleInputBuffer(handle_of(descriptor));
}

bool os::is_regular_file(int descriptor) {
  return GetFileType(handle_of(descriptor)) == FILE_TYPE_DISK;
}

os::input_kind os::prepare_input(int descriptor) {
  DWORD mode = 0;
  if (GetConsoleMode(handle_of(descriptor), &mode)) return input_kind::console;
  // The program reads the bytes as they are and reads text mode's line
  // ends itself, so that a UTF-16 file reaches it unchanged.
  _setmode(descriptor, _O_BINARY);
  return input_kind::text_mode;
}

std::size_t descriptor_source::console_units::read(char16_t* units, std::size_t capacity,
                                                   std::optional<io_error>& error) {
  DWORD got = 0;
  const DWORD most = static_cast<DWORD>(std::min<std::size_t>(capacity, 16 * 1024));
  if (!ReadConsoleW(handle_of(descriptor_), units, most, &got, nullptr)) {
    error = error_from_windows(GetLastError());
    return 0;
  }
  return got;
}

namespace {

// Whether descriptor 1 or 2 is a console (1) or not (0), found at its
// first write (-1 until then).
int console_output[3] = {-1, -1, -1};

// What has been written to each console, waiting to be finished.
utf8_to_utf16 console_converters[3];

// True when `descriptor` is an output console.
bool is_console_output(int descriptor) {
  if (descriptor < 1 || descriptor > 2) return false;
  if (console_output[descriptor] < 0) {
    DWORD mode = 0;
    console_output[descriptor] = GetConsoleMode(handle_of(descriptor), &mode) ? 1 : 0;
  }
  return console_output[descriptor] == 1;
}

// Shows the UTF-8 `bytes` on the console behind `descriptor`, with each LF
// as CR LF, as text mode writes them. Returns the count taken (all of
// them), or -1 with the error number in `error_number`.
long write_console(int descriptor, const char* bytes, std::size_t size, int& error_number) {
  std::u16string units;
  console_converters[descriptor].convert(bytes, size, units);
  std::u16string shown;
  shown.reserve(units.size() + units.size() / 8);
  for (char16_t unit : units) {
    if (unit == u'\n') shown += u'\r';
    shown += unit;
  }
  const HANDLE console = handle_of(descriptor);
  for (std::size_t next = 0; next < shown.size();) {
    DWORD wrote = 0;
    const DWORD most = static_cast<DWORD>(std::min<std::size_t>(shown.size() - next, 8 * 1024));
    if (!WriteConsoleW(console, shown.data() + next, most, &wrote, nullptr) || wrote == 0) {
      error_number = errno_from_windows(GetLastError());
      return -1;
    }
    next += wrote;
  }
  return static_cast<long>(size);
}

}  // namespace

long byte_writer::write_some(int descriptor, const char* buffer, std::size_t size,
                             int& error_number) {
  if (is_console_output(descriptor)) return write_console(descriptor, buffer, size, error_number);
  // The C runtime may fail without setting errno (Wine does when the disk
  // fills), so the reason then comes from the Windows error of the call.
  errno = 0;
  SetLastError(ERROR_SUCCESS);
  const long wrote = _write(descriptor, buffer, static_cast<unsigned>(size));
  if (wrote < 0) error_number = errno != 0 ? errno : errno_from_windows(GetLastError());
  return wrote;
}

// The C runtime's descriptors never are non-blocking.
bool os::wait_until_ready(int, bool, int&) { return false; }

std::optional<io_error> file_system::look(const std::string& path, entry& found) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
      return error_from_windows(code);
    }
    found = entry{};
    return std::nullopt;
  }
  // Windows files have no owner's permission bits to keep, and links to
  // follow need privileges a respondent rarely has: anything but a
  // directory is replaced as a file. A read-only file is one that its owner
  // has protected, as a file without the owner's write bit is on POSIX.
  const bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  found = entry{directory ? entry_kind::directory : entry_kind::regular, true,
                read_only ? 0444u : 0666u, 0, 0};
  return std::nullopt;
}

std::optional<io_error> file_system::read_start(const std::string& path, std::size_t most,
                                                std::string& content) {
  return read_file(path, content, most);
}

std::optional<io_error> file_system::read_link(const std::string&, std::string&) {
  return error_from_windows(ERROR_NOT_SUPPORTED);
}

std::optional<io_error> file_system::create_new(const std::string& prefix, int& descriptor,
                                                std::string& name) {
  // Names from a counter mixed with the time and the process, tried until
  // one is new, which the exclusive creation decides.
  static unsigned long long counter = 0;
  unsigned long long seed =
      GetTickCount64() ^ (static_cast<unsigned long long>(GetCurrentProcessId()) << 32);
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int tries = 0; tries < 100; ++tries) {
    unsigned long long mixed = (seed + ++counter) * 0x9E3779B97F4A7C15ull;
    std::string candidate = prefix;
    for (int k = 0; k < 6; ++k) {
      candidate += kLetters[mixed % 36];
      mixed /= 36;
    }
    int made = -1;
    errno = 0;
    const errno_t error_number = _wsopen_s(&made, wide(candidate).c_str(),
                                           _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT | _O_NOINHERIT,
                                           _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error_number == 0) {
      descriptor = made;
      name = std::move(candidate);
      return std::nullopt;
    }
    if (error_number != EEXIST) return error_from_errno(error_number);
    seed = seed * 6364136223846793005ull + GetTickCount64();
  }
  return error_from_errno(EEXIST);
}

std::optional<io_error> file_system::open_existing(const std::string& path, const entry&,
                                                   int& descriptor) {
  // `look` finds no device on Windows, so there is never one to open; what
  // was opened is checked all the same, as on POSIX.
  int opened = -1;
  const errno_t error_number =
      _wsopen_s(&opened, wide(path).c_str(), _O_WRONLY | _O_TEXT | _O_NOINHERIT, _SH_DENYNO,
                _S_IREAD | _S_IWRITE);
  if (error_number != 0) return error_from_errno(error_number);
  if (GetFileType(handle_of(opened)) == FILE_TYPE_DISK) {
    _close(opened);
    return io_error{kChangedMeanwhile};
  }
  descriptor = opened;
  return std::nullopt;
}

std::optional<io_error> file_system::set_permissions(int, unsigned) { return std::nullopt; }

std::optional<io_error> file_system::group_of(int, unsigned& group) {
  group = 0;
  return std::nullopt;
}

std::optional<io_error> file_system::set_group(int, unsigned) { return std::nullopt; }

std::optional<io_error> file_system::sync(int descriptor) {
  if (!FlushFileBuffers(handle_of(descriptor))) return error_from_windows(GetLastError());
  return std::nullopt;
}

std::optional<io_error> file_system::close(int descriptor) {
  errno = 0;
  if (_close(descriptor) != 0) return error_from_errno(errno);
  return std::nullopt;
}

std::optional<io_error> file_system::rename(const std::string& from, const std::string& to) {
  const std::wstring source = wide(from);
  const std::wstring destination = wide(to);
  // A virus scanner or an indexer may hold the record a moment: try again
  // for about two seconds before giving up.
  constexpr int kTries = 40;
  constexpr DWORD kPause = 50;
  DWORD code = ERROR_SUCCESS;
  for (int tries = 1;; ++tries) {
    if (MoveFileExW(source.c_str(), destination.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return std::nullopt;
    }
    code = GetLastError();
    if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || tries == kTries) break;
    Sleep(kPause);
  }
  return error_from_windows(code);
}

// MoveFileExW with MOVEFILE_WRITE_THROUGH returns only once the rename is
// on the disk: there is nothing left to flush.
std::optional<io_error> file_system::sync_folder(const std::string&) { return std::nullopt; }

std::optional<io_error> file_system::remove(const std::string& path) {
  if (!DeleteFileW(wide(path).c_str())) return error_from_windows(GetLastError());
  return std::nullopt;
}

std::optional<io_error> read_file(const std::string& path, std::string& content, std::size_t most) {
  // A pattern that `command_arguments` could not expand: no Windows name
  // holds * or ?.
  if (path.find_first_of("*?") != std::string::npos) return io_error{"no file matches"};
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return error_from_errno(EISDIR);
  }
  int descriptor = -1;
  const errno_t opened = _wsopen_s(&descriptor, wide(path).c_str(),
                                   _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, _S_IREAD);
  if (opened != 0) return error_from_errno(opened);
  content.clear();
  std::optional<io_error> error;
  char buffer[64 * 1024];
  while (content.size() <= most) {
    errno = 0;
    const int got =
        _read(descriptor, buffer,
              static_cast<unsigned>(std::min(sizeof buffer, most + 1 - content.size())));
    if (got == 0) break;
    if (got < 0) {
      error = error_from_errno(errno);
      break;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  _close(descriptor);
  return error;
}

namespace {

// True for the separators of a Windows path.
bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The names that `pattern` matches, each part of its path that holds * or ?
// expanded in turn, in the order of the names; none when it matches none.
std::vector<std::wstring> expand(const std::wstring& pattern) {
  std::vector<std::wstring> found = {L""};
  for (std::size_t start = 0; start <= pattern.size() && !found.empty();) {
    std::size_t end = start;
    while (end < pattern.size() && !is_separator(pattern[end])) ++end;
    const std::wstring part = pattern.substr(start, end - start);
    const std::wstring separator = end < pattern.size() ? pattern.substr(end, 1) : L"";
    const bool last = end >= pattern.size();
    std::vector<std::wstring> next;
    for (const std::wstring& prefix : found) {
      if (part.find_first_of(L"*?") == std::wstring::npos) {
        next.push_back(prefix + part + separator);
        continue;
      }
      std::vector<std::wstring> names;
      WIN32_FIND_DATAW entry;
      const HANDLE search = FindFirstFileW((prefix + part).c_str(), &entry);
      if (search == INVALID_HANDLE_VALUE) continue;
      do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        // A part before the last leads into folders only.
        if (!last && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
        names.push_back(name);
      } while (FindNextFileW(search, &entry));
      FindClose(search);
      std::sort(names.begin(), names.end());
      for (const std::wstring& name : names) next.push_back(prefix + name + separator);
    }
    found = std::move(next);
    start = end + 1;
  }
  // A part without a wildcard after one with it names a file that each
  // folder found may not hold.
  std::vector<std::wstring> existing;
  for (const std::wstring& name : found) {
    if (GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) existing.push_back(name);
  }
  return existing;
}

}  // namespace

std::vector<std::string> command_arguments(int, char**) {
  // The wide command line, so that every name arrives whole whatever the
  // code page; wildcards are expanded here, as a Unix shell would, to the
  // names as Windows holds them.
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  for (int k = 1; arguments != nullptr && k < count; ++k) {
    const std::wstring argument = arguments[k];
    const std::vector<std::wstring> names = argument.find_first_of(L"*?") == std::wstring::npos
                                                ? std::vector<std::wstring>{argument}
                                                : expand(argument);
    if (names.empty()) result.push_back(narrow(argument));
    for (const std::wstring& name : names) result.push_back(narrow(name));
  }
  if (arguments != nullptr) LocalFree(arguments);
  return result;
}

bool is_terminal(int descriptor) {
  DWORD mode = 0;
  return GetConsoleMode(handle_of(descriptor), &mode) != 0;
}

std::string manual_name(std::string_view page) {
  return std::string(page) + "-manual.txt, beside " + std::string(page) + ".exe";
}

bool console_of_its_own() {
  // A console opened for the program alone lists just its own process; one
  // that Command Prompt or a script shares lists theirs too.
  DWORD processes[2] = {};
  return GetConsoleProcessList(processes, 2) == 1;
}

std::string program_path(const std::string& fallback) {
  // A path may be longer than MAX_PATH: the buffer grows until it fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (size == 0) return fallback;
    if (size < path.size()) {
      path.resize(size);
      return narrow(path);
    }
    if (path.size() >= 32768) return fallback;
    path.resize(path.size() * 2);
  }
}

void write_bytes_as_they_are(int descriptor) { _setmode(descriptor, _O_BINARY); }

std::string_view text_line_end() { return "\r\n"; }

namespace {

// True while a file is being saved: a console's Ctrl-C, Ctrl-Break or
// close then waits for the save to finish.
std::atomic<bool> holding{false};

BOOL WINAPI wait_for_the_save(DWORD) {
  while (holding.load()) Sleep(10);
  // Not handled here: the system's own handler ends the program.
  return FALSE;
}

}  // namespace

interruptions_held::interruptions_held() {
  static const bool installed = SetConsoleCtrlHandler(wait_for_the_save, TRUE) != 0;
  (void)installed;
  holding.store(true);
}

interruptions_held::~interruptions_held() { holding.store(false); }

// Windows has neither SIGPIPE nor SIGXFSZ: a write to a pipe whose reader
// has gone fails, and there are no file-size limits.
void set_signals() {}

const legacy_decoder* system_code_page() {
  // The ANSI code page's text, through UTF-16.
  class ansi_code_page : public legacy_decoder {
   public:
    bool decode(std::string_view bytes, std::string& out) const override {
      if (bytes.empty()) return true;
      const int size = static_cast<int>(bytes.size());
      const int count = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
      if (count <= 0) return false;
      std::wstring units(static_cast<std::size_t>(count), L'\0');
      if (MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, units.data(), count) != count) {
        return false;
      }
      out += narrow(units);
      return true;
    }
  };
  static const ansi_code_page code_page;
  return &code_page;
}

file_system& system_file_system() {
  static file_system files;
  return files;
}

}  // namespace dass42
