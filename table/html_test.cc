#include "table/html.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "questionnaire/scoring.h"
#include "table/rows.h"
#include "tests/golden_page.h"

namespace dass42 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A whole record's row: `first` `last` on `date`, every answer `answer`.
table_row row_of(const std::string& file, const std::string& first, const std::string& last,
                 const std::string& date, int answer) {
  table_row row;
  row.file = file;
  row.fields.who = {first, last, date};
  for (int number = 1; number <= kItemCount; ++number) row.fields.answers[number] = answer;
  row.fields.scores = score_answers(row.fields.answers);
  row.date = day_first_date(date);
  row.complete = is_complete(row.fields);
  return row;
}

// The page that `rows` and `refused` give.
std::string page_of(std::vector<table_row> rows,
                    const std::vector<std::pair<std::string, std::string>>& refused = {}) {
  std::ostringstream out;
  html_writer page(out);
  for (table_row& row : rows) page.add(std::move(row));
  for (const auto& [file, why] : refused) page.refuse(file, why);
  page.finish();
  return out.str();
}

// Respondents are ordered by last name, then first name, compared byte for
// byte; each one's records by date, ties in the order of the files, and
// those without a calendar date last, in the order of the files.
TEST(HtmlTest, RespondentsAndTheirRecordsInOrder) {
  const std::vector<table_row> rows = {
      row_of("0", "Ann", "Smith", "19/12/2026", 1), row_of("1", "Bo", "Lee", "1/1/2027", 1),
      row_of("2", "Ann", "Smith", "Jones", 1),      row_of("3", "Ann", "Smith", "1/12/2026", 1),
      row_of("4", "Al", "Smith", "1/1/2027", 1),    row_of("5", "Ann", "Smith", "19/12/2026", 1),
      row_of("6", "ann", "Smith", "1/1/2027", 1),   row_of("7", "Ann", "Smith", "19/12", 1),
      row_of("8", "Ann", "Smith", "01/12/2026", 1),
  };
  const std::vector<respondent_records> got = group_respondents(rows);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].last_name, "Lee");
  EXPECT_EQ(got[1].first_name, "Al");
  EXPECT_EQ(got[2].first_name, "Ann");
  EXPECT_EQ(got[3].first_name, "ann");
  EXPECT_THAT(got[2].rows, ElementsAre(3, 8, 0, 5, 2, 7));
}

TEST(HtmlTest, ChangeLines) {
  EXPECT_EQ(change_line(scale::depression, 24, 15),
            "Depression 24 \u2192 15 (\u22129), severe \u2192 moderate");
  EXPECT_EQ(change_line(scale::anxiety, 6, 7), "Anxiety 6 \u2192 7 (+1), normal \u2192 mild");
  EXPECT_EQ(change_line(scale::stress, 20, 20),
            "Stress 20 \u2192 20 (0), moderate \u2192 moderate");
  EXPECT_EQ(change_line(scale::stress, -3, 2147483647),
            "Stress \u22123 \u2192 2147483647 (+2147483650), normal \u2192 extremely severe");
}

TEST(HtmlTest, FixedPoint) {
  EXPECT_EQ(fixed_point(0.8571, 2), "0.86");
  EXPECT_EQ(fixed_point(-6, 2), "-6.00");
  EXPECT_EQ(fixed_point(-0.001, 2), "0.00");
  EXPECT_EQ(fixed_point(1.05, 1), "1.1");
  EXPECT_EQ(fixed_point(262.04, 1), "262.0");
  EXPECT_EQ(fixed_point(3, 0), "3");
}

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
  incomplete.fields.answered = 2;
  incomplete.fields.scores = score_answers(incomplete.fields.answers);
  incomplete.fields.warnings = {
      "Q3 to Q42 were not answered and count as 0: \"x\" at Q3 is not a whole number"};
  incomplete.complete = false;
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

}  // namespace
}  // namespace dass42
