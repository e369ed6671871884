#include "cli/window.h"

#include <gtest/gtest.h>

#include <sstream>

namespace dass42 {
namespace {

// Standard error is watched for a message: a write of nothing, or a flush,
// is none, and whatever is written passes on unchanged.
TEST(WatchedStreamTest, NoticesOnlyWhatIsWritten) {
  std::ostringstream err;
  watched_stream watched(err);
  watched.write("", 0);
  watched << "";
  watched.flush();
  EXPECT_FALSE(watched.noticed());
  watched << 'x';
  EXPECT_TRUE(watched.noticed());

  watched_stream by_text(err);
  by_text << "dass42: a message\n";
  EXPECT_TRUE(by_text.noticed());
  EXPECT_EQ(err.str(), "xdass42: a message\n");
}

}  // namespace
}  // namespace dass42
