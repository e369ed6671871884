// What the tests share: with tests/scratch_dir.h, a scratch directory per
// test and a fixture base that holds one; reading a file whole; with
// tests/answers.h, the sample answer sheets.
#ifndef DASS42_TESTS_TEST_SUPPORT_H_
#define DASS42_TESTS_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "questionnaire/types.h"
#include "tests/answers.h"
#include "tests/scratch_dir.h"
#include "tests/test_doubles.h"

namespace dass42 {

// The whole content of the file at `path`, read in `mode`; empty when it
// cannot be opened.
inline std::string file_content(const std::filesystem::path& path,
                                std::ios::openmode mode = std::ios::binary) {
  std::ifstream in(path, mode);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `text` with every LF as CR LF, as a record saved on Windows has it.
inline std::string with_crlf(const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

}  // namespace dass42

#endif  // DASS42_TESTS_TEST_SUPPORT_H_
