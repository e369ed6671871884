#include "io/descriptor_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "tests/text_doubles.h"
#include "text/unicode.h"

namespace dass42 {
namespace {

// A console's writer as the Windows system layer makes it: every write is
// converted as it comes, with what a write cut short waiting for the next.
class converting_writer : public byte_writer {
 public:
  long write_some(int, const char* data, std::size_t size, int&) override {
    converter.convert(data, size, shown);
    return static_cast<long>(size);
  }
  utf8_to_utf16 converter;
  std::u16string shown;
};

// The sink's buffer is 16 KiB: each name, written at every offset across
// that boundary, reaches the console whole.
TEST(DescriptorSinkTest, SequenceCutByItsBufferReachesAConsoleWhole) {
  constexpr std::size_t kBuffer = 16 * 1024;
  for (const std::string& name : {kJose, kChinese, kEmoji}) {
    for (std::size_t before = kBuffer - 4; before <= kBuffer; ++before) {
      SCOPED_TRACE(std::to_string(before) + " bytes before " + name);
      const std::string text = std::string(before, 'a') + name + "\n";
      converting_writer writer;
      {
        descriptor_sink sink(1, writer);
        std::ostream out(&sink);
        out << text;
        out.flush();
      }
      utf8_to_utf16 whole;
      std::u16string expected;
      whole.convert(text.data(), text.size(), expected);
      EXPECT_EQ(writer.shown, expected);
    }
  }
}

// A writer that takes at most `most` bytes a call, as a pipe or a
// terminal may, and now and then none, interrupted.
class trickling_writer : public byte_writer {
 public:
  explicit trickling_writer(std::size_t most) : most_(most) {}
  long write_some(int, const char* data, std::size_t size, int& error_number) override {
    if (++calls_ % 5 == 0) {
      error_number = EINTR;
      return -1;
    }
    const std::size_t taken = std::min(size, most_);
    written.append(data, taken);
    return static_cast<long>(taken);
  }
  std::string written;

 private:
  std::size_t most_;
  std::size_t calls_ = 0;
};

// Whatever each write takes, one byte at a time included, and across the
// buffer's edge of 16 KiB, every byte arrives once, in order, without an
// error.
TEST(DescriptorSinkTest, ShortWritesAreWrittenOnUntilAllIsWritten) {
  for (std::size_t most : {std::size_t{1}, std::size_t{2}, std::size_t{4093}}) {
    for (std::size_t size : {std::size_t{1}, std::size_t{16384}, std::size_t{16385}}) {
      SCOPED_TRACE(std::to_string(size) + " bytes, " + std::to_string(most) + " a write");
      std::string text(size, 'x');
      for (std::size_t k = 0; k < size; k += 7) text[k] = static_cast<char>('a' + k % 26);
      trickling_writer writer(most);
      descriptor_sink sink(1, writer);
      std::ostream out(&sink);
      out << text;
      out.flush();
      EXPECT_TRUE(out.good());
      EXPECT_EQ(sink.error(), std::nullopt);
      EXPECT_EQ(writer.written, text);
    }
  }
}

// A write that takes nothing and gives no error number, which no system
// should do, is a failure, an I/O error, and is not tried again forever.
TEST(DescriptorSinkTest, WriteThatTakesNothingFails) {
  class stuck_writer : public byte_writer {
   public:
    long write_some(int, const char*, std::size_t, int& error_number) override {
      ++calls;
      error_number = 0;
      return calls == 1 ? 0 : 1;
    }
    int calls = 0;
  } writer;
  descriptor_sink sink(1, writer);
  std::ostream out(&sink);
  out << "x";
  out.flush();
  EXPECT_FALSE(out.good());
  ASSERT_TRUE(sink.error().has_value());
  EXPECT_EQ(sink.error()->reason, error_from_errno(0).reason);
  EXPECT_EQ(writer.calls, 1);
}

}  // namespace
}  // namespace dass42
