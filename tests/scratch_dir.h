// Test helpers: a scratch directory per test, and reading a file whole.
#ifndef DASS42_TESTS_SCRATCH_DIR_H_
#define DASS42_TESTS_SCRATCH_DIR_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace dass42 {

// A directory of the running test's own under the system's temporary
// directory, made empty when constructed and removed when destroyed.
class scratch_dir {
 public:
  scratch_dir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("dass42-") + info->test_suite_name() + "-" + info->name();
    std::replace(name.begin(), name.end(), '/', '-');
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~scratch_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The whole content of the file at `path`, read in `mode`; empty when it
// cannot be opened.
inline std::string file_content(const std::filesystem::path& path,
                                std::ios::openmode mode = std::ios::binary) {
  std::ifstream in(path, mode);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace dass42

#endif  // DASS42_TESTS_SCRATCH_DIR_H_
