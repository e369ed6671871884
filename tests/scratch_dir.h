// A scratch directory per test, and a fixture base that holds one, with
// what the system says when a directory is opened for writing. Uses no
// folder of the program, so that every folder's tests can use it.
#ifndef DASS42_TESTS_SCRATCH_DIR_H_
#define DASS42_TESTS_SCRATCH_DIR_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <random>
#endif

namespace dass42 {

// The system's words for opening a directory as a file for writing, set by
// the build for the target system.
inline const std::string kDirectoryReason = DASS42_DIRECTORY_REASON;

// A new, empty directory of the running test's own under the system's
// temporary directory, with a unique name so that copies of the tests can
// run side by side; removed with everything in it when destroyed. A
// directory that cannot be made fails the test.
class scratch_dir {
 public:
  scratch_dir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("dass42-") + (info ? info->test_suite_name() : "test") + "-" +
                       (info ? info->name() : "scratch") + "-";
    std::replace(name.begin(), name.end(), '/', '-');
    const std::filesystem::path base = std::filesystem::temp_directory_path() / name;
#ifdef _WIN32
    // No mkdtemp here: try random names until one is new, which making the
    // directory itself decides.
    std::random_device random;
    for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
      const std::filesystem::path candidate = base.string() + std::to_string(random());
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) path_ = candidate;
    }
#else
    std::string pattern = base.string() + "XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
#endif
    if (path_.empty()) ADD_FAILURE() << "cannot make a scratch directory at " << base;
  }
  ~scratch_dir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A test fixture, over `Base`, with a scratch directory `dir_` of its own.
template <class Base = ::testing::Test>
class with_scratch_dir : public Base {
 protected:
  scratch_dir scratch_;
  const std::filesystem::path dir_ = scratch_.path();
};

}  // namespace dass42

#endif  // DASS42_TESTS_SCRATCH_DIR_H_
