#include "io/descriptor_io.h"

#include <gtest/gtest.h>

#include <cstddef>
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

}  // namespace
}  // namespace dass42
