#include "table/html.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "table/markup.h"
#include "tests/golden_page.h"
#include "tests/table_rows.h"

namespace dass42 {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Every text from a record or a file name is escaped once, wherever it
// stands: a name that is markup shows as its characters.
TEST(HtmlTest, HostileTextIsEscaped) {
  const std::vector<std::string> hostile = {
      "<script>alert(1)</script>", "\"><img src=x onerror=alert(1)>", "a&b", "'quoted'",
      "&lt;already&gt;",           "</title><svg onload=alert(1)>",
  };
  EXPECT_EQ(html_escape("<a href=\"x\">&'</a>"),
            "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text);
    table_row row = row_of(text, text, text, text, 1);
    row.fields.warnings = {text};
    const std::string page =
        page_of({row, row_of("other.txt", "Bo", "Lee", "1/1/2027", 2)}, {{text, text}});
    EXPECT_THAT(page, Not(HasSubstr(text)));
    EXPECT_THAT(page, HasSubstr(html_escape(text)));
    EXPECT_THAT(page, Not(HasSubstr(html_escape(html_escape(text)))));
  }
}

// The page of 4 records of 2 respondents, byte for byte. To rewrite the
// file after a change on purpose, run this test with DASS42_UPDATE_GOLDEN
// set to the path of tests/golden/two_respondents.html, and read the diff.
TEST(HtmlTest, GoldenPageOfTwoRespondents) {
  table_row incomplete = row_of("records/lee-2/dass42result.txt", "Bo", "Lee", "1/3/2027", 0);
  incomplete.fields.answers[1] = 1;
  incomplete.fields.answers[2] = 2;
  incomplete = cut_at(incomplete, 2);
  incomplete.fields.warnings = {
      "Q3 to Q42 were not answered and count as 0: \"x\" at Q3 is not a whole number"};
  const std::string page =
      page_of({row_of("records/smith-1/dass42result.txt", "Ann", "Smith", "01/10/2026", 2),
               row_of("records/lee-1/dass42result.txt", "Bo", "Lee", "1/2/2027", 1), incomplete,
               row_of("records/smith-2/dass42result.txt", "Ann", "Smith", "19/11/2026", 1)},
              {{"notes.txt", "line 1: not a dass42 record"}});
  if (const char* update = std::getenv("DASS42_UPDATE_GOLDEN")) {
    std::ofstream(update, std::ios::binary) << page;
  }
  EXPECT_TRUE(page == kGoldenPage) << "the page differs from tests/golden/two_respondents.html";
  EXPECT_THAT(page, Not(HasSubstr("<script")));
}

// Each kind of record against every place of the page that shows it: the
// chart and its description, the change, the overview and the cohort.
TEST(HtmlTest, EachKindOfRecordEverywhereOnThePage) {
  const table_row earlier = row_of("a0", "Ann", "Smith", "1/10/2026", 1);
  const table_row other = row_of("b", "Bo", "Lee", "1/10/2026", 2);
  table_row outside = row_of("a1", "Ann", "Smith", "7/10/2026", 1);
  outside.fields.answers[1] = 7;
  rescore(outside);
  struct kind {
    const char* what;
    std::vector<table_row> rows;
    std::vector<std::string> shown;
  };
  const std::vector<kind> kinds = {
      {"complete",
       {earlier, row_of("a1", "Ann", "Smith", "7/10/2026", 2)},
       {"28, extremely severe, on 07/10/2026",
        "From the previous complete record (01/10/2026) to the latest complete record "
        "(07/10/2026)",
        "Depression +14, Stress +14, Anxiety +14</td><td>up a level or more",
        "Over each respondent's latest complete record: 2 respondents."}},
      {"incomplete",
       {earlier, cut_at(row_of("a1", "Ann", "Smith", "7/10/2026", 2), 20)},
       {"on 07/10/2026 (20 of 42 answered)", "class=\"not-complete\"",
        "The latest record, 07/10/2026, has 20 of 42 answered and is not compared.",
        "<td>latest record not complete</td>",
        "Over each respondent's latest complete record: 2 respondents."}},
      {"outside 0 to 3",
       {earlier, outside},
       {"on 07/10/2026 (answers outside 0 to 3)",
        "The latest record, 07/10/2026, has answers outside 0 to 3 (Q1 7) and is not compared.",
        "<td>latest record not complete</td>",
        "Over each respondent's latest complete record: 2 respondents."}},
      {"one date shared",
       {earlier, row_of("a1", "Ann", "Smith", "1/10/2026", 2)},
       {"2 records on 01/10/2026, in the order the files were given: the record holds no time "
        "of day.",
        "From the previous complete record (01/10/2026) to the latest complete record "
        "(01/10/2026)"}},
      {"undated",
       {earlier, row_of("a1", "Ann", "Smith", "Monday", 2)},
       {"1 record has no calendar date and is not drawn.", "<td>Monday (not a calendar date)</td>",
        "One complete record, so no change to show yet."}},
      {"none complete",
       {cut_at(earlier, 3)},
       {"No complete record to compare.", "<td>no complete record</td>",
        "Left out, with no complete record: <bdi>Smith, Ann</bdi>.",
        "Over each respondent's latest complete record: 1 respondent."}},
  };
  for (const kind& k : kinds) {
    SCOPED_TRACE(k.what);
    std::vector<table_row> rows = k.rows;
    rows.push_back(other);
    const std::string page = page_of(rows);
    for (const std::string& shown : k.shown) EXPECT_THAT(page, HasSubstr(shown));
  }
}

// The page for everyone: a main landmark, the overview as navigation, a
// caption on every table, a size on every chart, each chart's accessible
// name its own, and each name isolated in its direction.
TEST(HtmlTest, LandmarksCaptionsAndNames) {
  const std::string page =
      page_of({row_of("a", "Ann", "Smith", "1/1/2027", 1), row_of("b",
                                                                  "\xE2\x80\xAE"
                                                                  "Bo",
                                                                  "Lee", "2/1/2027", 2)});
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("<main>"), 1u);
  EXPECT_EQ(count("</main>\n</body>"), 1u);
  EXPECT_THAT(page, HasSubstr("<nav class=\"overview\" aria-labelledby=\"overview\"><h2 "
                              "id=\"overview\">Overview</h2>"));
  EXPECT_EQ(count("<table"), count("<caption>"));
  EXPECT_EQ(count("<svg "), count("width=\"300\" height=\"210\" role=\"img\""));
  EXPECT_EQ(count("<svg "), 9u);
  std::vector<std::string> titles;
  for (std::size_t at = page.find("<title>", page.find("<body>")); at != std::string::npos;
       at = page.find("<title>", at + 1)) {
    titles.push_back(page.substr(at, page.find("</title>", at) - at));
  }
  ASSERT_EQ(titles.size(), 9u);
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(std::unique(titles.begin(), titles.end()), titles.end()) << "two charts share a name";
  EXPECT_THAT(page, HasSubstr("<title>Depression of \u2068Lee, \xE2\x80\xAE"
                              "Bo\u2069</title>"));
  EXPECT_THAT(page, HasSubstr("<title>Anxiety of all respondents</title>"));
  EXPECT_THAT(page, HasSubstr("<h2><bdi>Lee, \xE2\x80\xAE"
                              "Bo</bdi></h2>"));
  EXPECT_THAT(page, HasSubstr("<caption>Records of <bdi>Smith, Ann</bdi></caption>"));
}

// One respondent with one record and no calendar date, and a file
// refused: no cohort, the refusal in a section of its own, and the record
// in the table but on no chart.
TEST(HtmlTest, OneUndatedRecordAndARefusedFile) {
  const std::string page = page_of({row_of("only.txt", "Ann", "", "Monday", 2)},
                                   {{"notes.txt", "line 1: not a dass42 record"}});
  EXPECT_THAT(page, HasSubstr("<p class=\"note\">1 record of 1 respondent. Records with"));
  EXPECT_THAT(
      page, HasSubstr("<h2><bdi>Ann</bdi></h2><p class=\"note\">1 record; 1 has no calendar date, "
                      "so the charts leave it out, and the table below lists it.</p>"));
  EXPECT_THAT(page, HasSubstr("none with a calendar date."));
  EXPECT_THAT(page, HasSubstr("1 record has no calendar date and is not drawn."));
  EXPECT_THAT(page, HasSubstr("One complete record, so no change to show yet."));
  EXPECT_THAT(page,
              HasSubstr("<td>Monday (not a calendar date)</td><td class=\"file\">only.txt</td>"));
  EXPECT_THAT(
      page,
      HasSubstr(
          "<section class=\"refused\"><h2>Files refused</h2><div class=\"wide\" role=\"region\" "
          "tabindex=\"0\" aria-label=\"Files that gave no record\"><table>"
          "<caption>Files that gave no record</caption><thead><tr><th>File "
          "refused</th><th>Why</th></tr></thead><tbody>"
          "<tr><td>notes.txt</td><td>line 1: not a dass42 record</td></tr>"));
  EXPECT_THAT(page, Not(HasSubstr("All respondents")));
  EXPECT_THAT(page, Not(HasSubstr("<circle")));
  // Two respondents and nothing refused: the cohort closes its own line.
  EXPECT_THAT(page_of({row_of("a", "Ann", "Smith", "1/1/2027", 1),
                       row_of("b", "Bo", "Lee", "1/1/2027", 2)}),
              HasSubstr("</tbody></table></div></section>\n</main>\n</body>\n</html>\n"));
  // Without a clock the page still names its program and files.
  std::ostringstream undated;
  html_writer writer(undated, {std::nullopt, "9.9.9", 1});
  writer.finish();
  EXPECT_THAT(undated.str(), HasSubstr("<p class=\"note\">Made by dass42-table 9.9.9, from 1 "
                                       "file.</p>"));
  const std::string empty = page_of({});
  EXPECT_THAT(empty, HasSubstr("0 records of 0 respondents."));
  EXPECT_THAT(empty, HasSubstr("<p>No record gave a row.</p>\n</main>\n</body>"));
}

}  // namespace
}  // namespace dass42
