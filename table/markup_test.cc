#include "table/markup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace dass42 {
namespace {

// Whether a `T` can be appended to the page.
template <typename T, typename = void>
struct appendable : std::false_type {};
template <typename T>
struct appendable<T, std::void_t<decltype(std::declval<page_text&>() << std::declval<T>())>>
    : std::true_type {};

// Outside text reaches the page only through `plain`; markup is made only
// from a literal.
static_assert(appendable<markup>::value && appendable<plain>::value, "the two kinds of text");
static_assert(!appendable<std::string>::value, "a string is not markup");
static_assert(!appendable<std::string_view>::value, "a view is not markup");
static_assert(!appendable<const char*>::value, "a pointer is not markup");
static_assert(!appendable<int>::value && !appendable<double>::value, "a number has its format");
static_assert(!std::is_constructible_v<markup, std::string_view>, "only a literal is markup");
static_assert(!std::is_convertible_v<std::string, plain>, "outside text is named as such");

TEST(MarkupTest, OutsideTextIsEscapedOnceAndMarkupIsNot) {
  EXPECT_EQ(html_escape("<a href=\"x\">&'</a>"),
            "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
  page_text page;
  page << "<p title=\""_html << plain("\"a'&b\"") << "\">"_html << plain("<b>&amp;</b>")
       << "</p>"_html;
  EXPECT_EQ(page.str(), "<p title=\"&quot;a&#39;&amp;b&quot;\">&lt;b&gt;&amp;amp;&lt;/b&gt;</p>");
  const std::string word = "caf\xc3\xa9 \xe2\x80\xae";
  page_text other;
  other << plain(word);
  EXPECT_EQ(other.str(), word);
}

// Numbers shown as text have a true minus sign, alpha's too, and never a
// negative zero; coordinates keep ASCII.
TEST(MarkupTest, NumbersInOnePlace) {
  struct decimal_case {
    double value;
    int digits;
    const char* ascii;
    const char* shown;
  };
  for (const decimal_case& c :
       {decimal_case{0.8571, 2, "0.86", "0.86"}, decimal_case{-6, 2, "-6.00", "\u22126.00"},
        decimal_case{-0.001, 2, "0.00", "0.00"}, decimal_case{-0.25, 1, "-0.3", "\u22120.3"},
        decimal_case{1.05, 1, "1.1", "1.1"}, decimal_case{262.04, 1, "262.0", "262.0"},
        decimal_case{3, 0, "3", "3"}, decimal_case{-3.46, 0, "-3", "\u22123"}}) {
    SCOPED_TRACE(c.ascii);
    EXPECT_EQ(fixed_point(c.value, c.digits), c.ascii);
    EXPECT_EQ(decimal_text(c.value, c.digits), c.shown);
    page_text page;
    page << coordinate(c.value, c.digits) << " "_html << decimal(c.value, c.digits);
    EXPECT_EQ(page.str(), std::string(c.ascii) + " " + c.shown);
  }
  EXPECT_EQ(number_text(-9), "\u22129");
  EXPECT_EQ(number_text(0), "0");
  EXPECT_EQ(number_text(2147483647), "2147483647");
  EXPECT_EQ(number_text(-9223372036854775807LL - 1), "\u22129223372036854775808");
  page_text page;
  page << whole(-12) << " "_html << coordinate(-3.45);
  EXPECT_EQ(page.str(), "\u221212 -3.5");
  EXPECT_EQ(count_text(1, "record", "records"), "1 record");
  EXPECT_EQ(count_text(0, "record", "records"), "0 records");
  EXPECT_EQ(count_text(2, "file has", "files have"), "2 files have");
}

// Control characters other than tab and line ends, DEL, C1 controls and
// noncharacters show as U+FFFD; everything else as it is.
TEST(MarkupTest, HiddenCharactersShowAsReplacement) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct hidden_case {
    std::string text;
    std::string shown;
  };
  for (const hidden_case& c : std::vector<hidden_case>{
           {"a\x01"
            "b",
            "a" + fffd + "b"},
           {"\x1b[31m", fffd + "[31m"},
           {"\x7f", fffd},
           {"\t\n\r", "\t\n\r"},
           {"\xC2\x80\xC2\x9F\xC2\xA0", fffd + fffd + "\xC2\xA0"},
           {"\xEF\xB7\x90\xEF\xB7\xAF\xEF\xB7\xB0", fffd + fffd + "\xEF\xB7\xB0"},
           {"\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD", fffd + fffd + fffd},
           {"\xF0\x9F\xBF\xBE\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80", fffd + fffd + "\xF0\x9F\x98\x80"},
           {"\xE2\x80\xAE"
            "evil",
            "\xE2\x80\xAE"
            "evil"},
       }) {
    EXPECT_EQ(shown_text(c.text), c.shown);
    EXPECT_EQ(html_escape(c.text), c.shown);
  }
  page_text page;
  page << name("<Ann>\x01");
  EXPECT_EQ(page.str(), "<bdi>&lt;Ann&gt;" + fffd + "</bdi>");
  EXPECT_EQ(isolated("Ann"), "\u2068Ann\u2069");
}

// A page with a sink writes what it made out to it once that passes a
// block of 64 KiB; without a sink, or below the block, it keeps it all.
TEST(MarkupTest, SpillWritesOutPastABlock) {
  std::ostringstream sink;
  page_text page(sink);
  const std::string line(1000, 'x');
  const auto add = [&](page_text& to, int times) {
    for (int k = 0; k < times; ++k) to << plain(line);
  };
  add(page, 64);
  page.spill();
  EXPECT_EQ(page.str().size(), 64000u);
  EXPECT_EQ(sink.str(), "");
  add(page, 2);
  page.spill();
  EXPECT_EQ(page.str(), "");
  EXPECT_EQ(sink.str().size(), 66000u);
  page_text alone;
  add(alone, 70);
  alone.spill();
  EXPECT_EQ(alone.str().size(), 70000u);
}

TEST(MarkupTest, WritingOutStartsAgain) {
  std::ostringstream out;
  page_text page;
  page << "<p>"_html;
  page.write_to(out);
  page << "</p>"_html;
  EXPECT_EQ(page.str(), "</p>");
  page.write_to(out);
  EXPECT_EQ(out.str(), "<p></p>");
}

}  // namespace
}  // namespace dass42
