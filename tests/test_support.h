// What the tests share: a scratch directory per test and a fixture base that
// holds one, reading a file whole, a sample answer sheet, a character source
// that fails on cue, and what the system says when a directory is opened for
// writing.
#ifndef DASS42_TESTS_TEST_SUPPORT_H_
#define DASS42_TESTS_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "dialogue/input.h"
#include "questionnaire/types.h"

namespace dass42 {

// The system's words for opening a directory as a file for writing, set by
// the build for the target system.
inline const std::string kDirectoryReason = DASS42_DIRECTORY_REASON;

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

// A test fixture, over `Base`, with a scratch directory `dir_` of its own.
template <class Base = ::testing::Test>
class with_scratch_dir : public Base {
 protected:
  scratch_dir scratch_;
  const std::filesystem::path dir_ = scratch_.path();
};

// The whole content of the file at `path`, read in `mode`; empty when it
// cannot be opened.
inline std::string file_content(const std::filesystem::path& path,
                                std::ios::openmode mode = std::ios::binary) {
  std::ifstream in(path, mode);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A source that counts its reads and fails with `error` from read
// `failing_read` on.
class counting_source : public char_source {
 public:
  explicit counting_source(std::string text, int failing_read = 0, int error = 0)
      : text_(std::move(text)), failing_read_(failing_read), error_(error) {}
  source_read read(char* buffer, std::size_t capacity) override {
    ++reads;
    if (failing_read_ != 0 && reads >= failing_read_) return {0, error_};
    const std::size_t size = std::min(capacity, text_.size() - next_);
    text_.copy(buffer, size, next_);
    next_ += size;
    return {size, 0};
  }
  int reads = 0;

 private:
  std::string text_;
  std::size_t next_ = 0;
  int failing_read_;
  int error_;
};

// Answers 1, 2, 3, 0, 1, ... : item n answered n modulo 4.
inline answer_sheet counting_answers() {
  answer_sheet answers;
  for (int number = 1; number <= kItemCount; ++number) answers[number] = number % 4;
  return answers;
}

}  // namespace dass42

#endif  // DASS42_TESTS_TEST_SUPPORT_H_
