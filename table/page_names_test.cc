#include "table/page_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/table_rows.h"

namespace dass42 {
namespace {

using ::testing::MatchesRegex;

// The page names of respondents of these first and last names.
std::vector<std::string> names_of(const std::vector<std::pair<std::string, std::string>>& people) {
  std::vector<table_row> rows;
  for (const auto& [first, last] : people) rows.push_back(row_of("f", first, last, "1/1/2026", 1));
  return page_names(group_respondents(rows));
}

// Names made safe: ASCII letters and digits, lowercased, at most 64, then
// the hash of the exact name, so that no name leaves the folder, none is
// the index, and none differs from another by case alone.
TEST(PageNamesTest, SafeAndDistinct) {
  const std::vector<std::string> names = names_of({{"Ann", "Smith"},
                                                   {"ann", "Smith"},
                                                   {"../../etc", "passwd"},
                                                   {"\xE7\x8E\x8B", ""},
                                                   {"index", ""},
                                                   {std::string(100, 'A'), "B"},
                                                   {"Jos\xC3\xA9", "O'Neil"}});
  ASSERT_EQ(names.size(), 7u);
  std::set<std::string> folded;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_THAT(name, MatchesRegex("[a-z0-9-]+-[0-9a-f]{16}\\.html"));
    EXPECT_NE(name, std::string(kIndexPage));
    folded.insert(name);
  }
  EXPECT_EQ(folded.size(), names.size());
  // In the respondents' order: by last name, then first name, byte for byte.
  EXPECT_THAT(names[0], MatchesRegex("index-[0-9a-f]{16}\\.html"));
  EXPECT_THAT(names[1], MatchesRegex("respondent-[0-9a-f]{16}\\.html"));  // 王, no ASCII
  EXPECT_THAT(names[2], MatchesRegex("b-a{62}-[0-9a-f]{16}\\.html"));
  EXPECT_THAT(names[3], MatchesRegex("oneil-jos-[0-9a-f]{16}\\.html"));
  EXPECT_THAT(names[4], MatchesRegex("smith-ann-[0-9a-f]{16}\\.html"));
  EXPECT_THAT(names[5], MatchesRegex("smith-ann-[0-9a-f]{16}\\.html"));
  EXPECT_NE(names[4], names[5]);
  EXPECT_THAT(names[6], MatchesRegex("passwd-etc-[0-9a-f]{16}\\.html"));
  // Every ASCII letter and digit is kept, lowercased; a last name that
  // fills the 64 leaves no room for the first; no dash stands alone.
  const std::vector<std::string> edges =
      names_of({{"Zoe09", "AZaz"}, {"Ann", std::string(70, 'Q')}, {"\xE7\x8E\x8B", "Smith"}});
  EXPECT_THAT(edges[0], MatchesRegex("azaz-zoe09-[0-9a-f]{16}\\.html"));
  EXPECT_THAT(edges[1], MatchesRegex("q{64}-[0-9a-f]{16}\\.html"));
  EXPECT_THAT(edges[2], MatchesRegex("smith-[0-9a-f]{16}\\.html"));
  // FNV-1a of the empty text and of "a", as its authors give them.
  EXPECT_EQ(name_hash(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(name_hash("a"), 0xaf63dc4c8601ec8cULL);
}

}  // namespace
}  // namespace dass42
