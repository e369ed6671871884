#include "text/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "tests/input_differential.h"
#include "tests/text_doubles.h"

namespace dass42 {
namespace {

using ::testing::IsEmpty;

// The hard cases of the reading rules, each run as the dialogue reads (three
// words, numbers, the discard) and cut into source reads of every size that
// matters, against the standard extraction.
TEST(InputTest, BehavesAsTheStandardExtraction) {
#ifndef __GLIBCXX__
  GTEST_SKIP() << "only libstdc++'s extraction is the reference";
#endif
  struct differential_case {
    const char* what;
    std::string text;
    const char* reads;
  };
  const std::string nul_and_high("\0\x80\xff 1", 5);
  const differential_case cases[] = {
      {"sign alone", "- 1", "nn"},
      {"plus then minus", "+-1", "nn"},
      {"hex prefix", "0x1 2", "nnn"},
      {"decimal point", "2.5 3", "nnn"},
      {"26 digits", "12345678901234567890123456 1", "nn"},
      {"negative 26 digits", "-12345678901234567890123456", "nn"},
      {"just past the smallest", "-2147483649 1", "nn"},
      {"just past the largest", "2147483648 1", "nn"},
      {"both limits", "2147483647 -2147483648 +0 -0 007", "nnnnnn"},
      {"NUL and high bytes", nul_and_high, "wwnn"},
      {"NUL and high bytes as numbers", nul_and_high, "nn"},
      {"all six whitespace characters", " \t\n\r\v\fAnn \t\n\r\v\f7\f\v\r\n\t ", "wnnd"},
      {"end of input after a sign", "Ann Smith 1/1 +", "wwwnnd"},
      {"end of input right after a word", "Ann", "wwnd"},
      {"end of input right after a number", "Ann Smith 1/1 3", "wwwnnd"},
      {"empty input", "", "wwwnd"},
      {"whitespace only", "\n\n\n", "wnd"},
      {"discard after the last answer", "Ann Smith 1/1 3\n\n", "wwwnd"},
      {"discard of text", "Ann Smith 1/1 3\nok\nmore", "wwwnd"},
      {"discard at the very end", "Ann Smith 1/1 3\n", "wwwnd"},
      {"discard of one character", "3x", "nd"},
      {"discard after a failure", "x\n\n", "nd"},
      {"words after a failure", "x y", "nw"},
      // The first answer's digit is the last byte of a full window.
      {"an answer at the end of the first window",
       std::string(input::kWindowSize - 1, ' ') + "1 2 3", "nnnd"},
  };
  for (const differential_case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, c.text.size()}) {
      SCOPED_TRACE("source reads of " + std::to_string(chunk));
      EXPECT_THAT(differ_from_standard(c.text, c.reads, chunk), IsEmpty());
    }
  }
}

TEST(InputTest, EndOfInputIsFinal) {
  counting_source source("Ann");
  input in(source);
  std::string word;
  std::int32_t number = 5;
  EXPECT_EQ(in.read_word(word), std::nullopt);
  EXPECT_EQ(word, "Ann");
  const int reads_at_end = source.reads;
  EXPECT_EQ(in.read_word(word), std::nullopt);
  EXPECT_EQ(in.read_number(number), std::nullopt);
  in.discard_two();
  EXPECT_EQ(source.reads, reads_at_end);
  EXPECT_EQ(word, "Ann");
  EXPECT_EQ(number, 5);
  EXPECT_EQ(in.reason(), stop_reason::end_of_input);
}

// Why the input failed, as the warnings about unanswered items need it.
TEST(InputTest, KeepsWhyAndWhereItFailed) {
  struct reason_case {
    const char* text;
    stop_reason reason;
    const char* sign;
    const char* buffered;
  };
  const reason_case cases[] = {
      {"1 2", stop_reason::end_of_input, "", ""},
      {"1 +", stop_reason::end_of_input, "+", ""},
      {"1 .5 3", stop_reason::not_a_number, "", ".5 3"},
      {"1 -x", stop_reason::not_a_number, "-", "x"},
      {"1 99999999999 3", stop_reason::out_of_range, "", " 3"},
  };
  for (const reason_case& c : cases) {
    SCOPED_TRACE(c.text);
    string_source source(c.text);
    input in(source);
    std::int32_t number = 0;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(in.read_number(number), std::nullopt);
    EXPECT_EQ(in.reason(), c.reason);
    EXPECT_EQ(in.sign_taken(), c.sign);
    EXPECT_EQ(in.buffered(), c.buffered);
  }
}

TEST(InputTest, FailingSourceIsAnErrorExceptAtTheDiscard) {
  {
    counting_source source("Ann Sm", 2, EISDIR);
    input in(source);
    std::string word;
    EXPECT_EQ(in.read_word(word), std::nullopt);
    const std::optional<io_error> error = in.read_word(word);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->reason, std::generic_category().message(EISDIR));
  }
  {
    counting_source source("3\n", 2, EIO);
    input in(source);
    std::int32_t number = 0;
    EXPECT_EQ(in.read_number(number), std::nullopt);
    in.discard_two();
    EXPECT_FALSE(in.failed());
  }
}

// A number beyond the 32-bit range, of any length, is held at the nearest
// limit and fails, including those that would wrap a 64-bit value round to
// a small one.
TEST(InputTest, NumberBeyondTheRangeIsHeldAtTheLimit) {
  struct beyond_case {
    const char* what;
    std::string digits;
  };
  const beyond_case cases[] = {
      {"just past both limits", "2147483649"},
      {"2^64 + 5, which wraps to 5", "18446744073709551621"},
      {"2^65, which wraps to 0", "36893488147419103232"},
      {"a megabyte of nines", std::string(1 << 20, '9')},
  };
  for (const beyond_case& c : cases) {
    for (const char* sign : {"", "-"}) {
      SCOPED_TRACE(std::string(c.what) + (*sign ? ", negative" : ""));
      string_source source(sign + c.digits + " 1", 4096);
      input in(source);
      std::int32_t number = 0;
      EXPECT_EQ(in.read_number(number), std::nullopt);
      EXPECT_EQ(number, *sign ? INT32_MIN : INT32_MAX);
      EXPECT_EQ(in.reason(), stop_reason::out_of_range);
      EXPECT_EQ(in.taken(), c.digits.size() + (*sign ? 1 : 0));
    }
  }
}

// A source that claims to have given more than it was asked for.
class overclaiming_source : public char_source {
 public:
  source_read read(char* buffer, std::size_t capacity) override {
    if (given_) return {0, std::nullopt};
    given_ = true;
    std::fill(buffer, buffer + capacity, 'a');
    return {capacity + 100, std::nullopt};
  }

 private:
  bool given_ = false;
};

// The window never reaches past its end, whatever the source says; a debug
// build stops at the broken contract instead.
TEST(InputTest, TakesNoMoreThanItAskedFor) {
  const auto read_one_word = [] {
    overclaiming_source source;
    input in(source);
    std::string word;
    EXPECT_EQ(in.read_word(word), std::nullopt);
    return word;
  };
#ifdef NDEBUG
  EXPECT_EQ(read_one_word(), std::string(input::kWindowSize, 'a'));
#else
  EXPECT_DEATH(read_one_word(), "got.size <= kWindowSize");
#endif
}

}  // namespace
}  // namespace dass42
