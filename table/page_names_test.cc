#include "table/page_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/table_rows.h"

namespace dass42 {
namespace {

// Whether `name` is `stem` (or, for an empty stem, any run of lowercase
// ASCII letters, digits and dashes), a dash, 16 lowercase hexadecimal
// digits and ".html". Written out rather than as a regular expression,
// which GoogleTest on Windows reads only in a simple form.
bool page_name_like(const std::string& name, const std::string& stem = "") {
  constexpr std::size_t kTail = 1 + 16 + 5;
  if (name.size() <= kTail || name.compare(name.size() - 5, 5, ".html") != 0) return false;
  const std::string head = name.substr(0, name.size() - kTail);
  const std::string hash = name.substr(name.size() - kTail + 1, 16);
  if (name[head.size()] != '-') return false;
  for (char c : hash) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  if (!stem.empty()) return head == stem;
  for (char c : head) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return !head.empty();
}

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
    EXPECT_TRUE(page_name_like(name));
    EXPECT_NE(name, std::string(kIndexPage));
    folded.insert(name);
  }
  EXPECT_EQ(folded.size(), names.size());
  // In the respondents' order: by last name, then first name, byte for byte.
  EXPECT_TRUE(page_name_like(names[0], "index"));
  EXPECT_TRUE(page_name_like(names[1], "respondent"));  // 王, no ASCII
  EXPECT_TRUE(page_name_like(names[2], "b-" + std::string(62, 'a')));
  EXPECT_TRUE(page_name_like(names[3], "oneil-jos"));
  EXPECT_TRUE(page_name_like(names[4], "smith-ann"));
  EXPECT_TRUE(page_name_like(names[5], "smith-ann"));
  EXPECT_NE(names[4], names[5]);
  EXPECT_TRUE(page_name_like(names[6], "passwd-etc"));
  // Every ASCII letter and digit is kept, lowercased; a last name that
  // fills the 64 leaves no room for the first; no dash stands alone.
  const std::vector<std::string> edges =
      names_of({{"Zoe09", "AZaz"}, {"Ann", std::string(70, 'Q')}, {"\xE7\x8E\x8B", "Smith"}});
  EXPECT_TRUE(page_name_like(edges[0], "azaz-zoe09"));
  EXPECT_TRUE(page_name_like(edges[1], std::string(64, 'q')));
  EXPECT_TRUE(page_name_like(edges[2], "smith"));
  // FNV-1a of the empty text and of "a", as its authors give them.
  EXPECT_EQ(name_hash(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(name_hash("a"), 0xaf63dc4c8601ec8cULL);
}

}  // namespace
}  // namespace dass42
