#include "io/record_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "tests/test_support.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;

// Whether a second, separate opening of `path` can take an exclusive lock
// on it now, without waiting. The lock it takes is let go at once.
bool second_handle_can_lock(const fs::path& path) {
#ifdef _WIN32
  const HANDLE handle =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(handle, INVALID_HANDLE_VALUE) << GetLastError();
  OVERLAPPED from_start{};
  const bool locked = LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                                 MAXDWORD, MAXDWORD, &from_start);
  if (locked) {
    UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &from_start);
  } else {
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_LOCK_VIOLATION));
  }
  CloseHandle(handle);
#else
  const int descriptor = ::open(path.c_str(), O_RDWR);
  EXPECT_GE(descriptor, 0) << errno;
  const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
  if (!locked) {
    EXPECT_EQ(errno, EWOULDBLOCK);
  }
  ::close(descriptor);
#endif
  return locked;
}

class RecordFileTest : public with_scratch_dir<> {};

// From the open to the close, the record is emptied and locked against any
// other opening of it, as a second run of the program makes.
TEST_F(RecordFileTest, HoldsAnExclusiveLockUntilClosed) {
  const fs::path path = dir_ / "record.txt";
  std::ofstream(path) << "an earlier record\n";
  ASSERT_TRUE(second_handle_can_lock(path));

  const opened_record opened = system_record_files().open_locked(path.string());
  ASSERT_FALSE(opened.error.has_value()) << opened.error->reason;
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_FALSE(second_handle_can_lock(path));

  EXPECT_EQ(system_record_files().close(opened.descriptor), std::nullopt);
  EXPECT_TRUE(second_handle_can_lock(path));
}

}  // namespace
}  // namespace dass42
