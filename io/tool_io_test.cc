#include "io/tool_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/scratch_dir.h"

namespace dass42 {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

#ifndef _WIN32
// The arguments after the program's name; a program started with no
// arguments at all, not even its name, has none. (Windows reads the
// process's own command line instead.)
TEST(ToolIoTest, CommandArgumentsAreThoseAfterTheName) {
  char name[] = "dass42-table", first[] = "--bom", second[] = "a b.txt";
  char* none[] = {nullptr};
  char* only_name[] = {name, nullptr};
  char* three[] = {name, first, second, nullptr};
  EXPECT_THAT(command_arguments(0, none), IsEmpty());
  EXPECT_THAT(command_arguments(1, only_name), IsEmpty());
  EXPECT_THAT(command_arguments(3, three), ElementsAre("--bom", "a b.txt"));
}
#endif

class ReadFileTest : public with_scratch_dir<> {};

// A file is read whole, or up to its limit and one byte more, so that a
// larger file shows as larger; a folder or a missing file is refused.
TEST_F(ReadFileTest, ReadsUpToItsLimitAndOneMore) {
  const std::string path = (dir_ / "record.txt").string();
  std::ofstream(path) << std::string(100, 'x');
  const struct {
    std::size_t most, size;
  } cases[] = {{1000, 100}, {100, 100}, {99, 100}, {10, 11}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.most);
    std::string content = "earlier";
    EXPECT_EQ(read_file(path, content, c.most), std::nullopt);
    EXPECT_EQ(content, std::string(c.size, 'x'));
  }
  std::string content;
  const std::optional<io_error> folder = read_file(dir_.string(), content, 10);
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(folder->reason, kDirectoryReason);
  EXPECT_TRUE(read_file((dir_ / "none.txt").string(), content, 10).has_value());
}

}  // namespace
}  // namespace dass42
