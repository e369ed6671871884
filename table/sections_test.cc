#include "table/sections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/table_rows.h"

namespace dass42 {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(SectionsTest, ChangeLines) {
  EXPECT_EQ(change_line(scale::depression, 24, 15),
            "Depression 24 \u2192 15 (\u22129), severe \u2192 moderate");
  EXPECT_EQ(change_line(scale::anxiety, 6, 7), "Anxiety 6 \u2192 7 (+1), normal \u2192 mild");
  EXPECT_EQ(change_line(scale::stress, 20, 20),
            "Stress 20 \u2192 20 (0), moderate \u2192 moderate");
  EXPECT_EQ(change_line(scale::stress, -3, 2147483647),
            "Stress \u22123 \u2192 2147483647 (+2147483650), normal \u2192 extremely severe");
}

// The section of the one respondent of `rows`.
std::string section_of(const std::vector<table_row>& rows) {
  const std::vector<respondent_records> respondents = group_respondents(rows);
  EXPECT_EQ(respondents.size(), 1u);
  page_text out;
  write_respondent(out, rows, respondents.front());
  return out.str();
}

// The change runs from the previous record in time, and from the first,
// to the latest, across months and years, whatever the order of the files.
TEST(SectionsTest, ChangeFollowsTime) {
  const std::vector<table_row> rows = {
      row_of("dec", "Ann", "Smith", "20/12/2026", 1), row_of("jan", "Ann", "Smith", "5/1/2027", 2),
      row_of("nov", "Ann", "Smith", "1/11/2026", 0), row_of("sep", "Ann", "Smith", "30/9/2026", 3)};
  const std::string section = section_of(rows);
  EXPECT_THAT(section, HasSubstr("<p>From the previous record (2026-12-20) to the latest "
                                 "(2027-01-05):</p><ul><li>Depression 14 \u2192 28 (+14), "
                                 "moderate \u2192 extremely severe</li>"));
  EXPECT_THAT(section, HasSubstr("<p>From the first record (2026-09-30) to the latest "
                                 "(2027-01-05):</p><ul><li>Depression 42 \u2192 28 (\u221214), "
                                 "extremely severe \u2192 extremely severe</li>"));
  const std::string two = section_of({rows[1], rows[0]});
  EXPECT_THAT(two, HasSubstr("From the previous record (2026-12-20) to the latest (2027-01-05)"));
  EXPECT_THAT(two, Not(HasSubstr("From the first")));
  EXPECT_THAT(section_of({rows[0]}), HasSubstr("One record in time, so no change to show yet."));
}

// Every text from a record or a file name is escaped once, wherever it
// stands: the name, the date in the table and in the change, the file,
// the warnings, a refused file and its reason, and a name left out.
TEST(SectionsTest, HostileTextIsEscapedEverywhere) {
  for (const std::string text :
       {"<script>alert(1)</script>", "\"><img src=x onerror=alert(1)>", "a&b", "'quoted'",
        "&lt;already&gt;", "</title><svg onload=alert(1)>"}) {
    SCOPED_TRACE(text);
    table_row row = row_of(text, text, text, text, 1);
    row.fields.warnings = {"first", text};
    table_row cut = cut_at(row_of(text + "2", text, text, text, 1), 2);
    cut.fields.warnings = {text};
    const std::vector<table_row> rows = {row, cut};
    const std::vector<respondent_records> respondents = group_respondents(rows);
    page_text out;
    write_respondent(out, rows, respondents.front());
    cohort_summary summary = summarise_cohort(rows, respondents);
    summary.left_out = {text};
    write_cohort(out, rows.size(), 2, {{text, text}}, summary);
    const std::string page = out.str();
    EXPECT_THAT(page, Not(HasSubstr(text)));
    EXPECT_THAT(page, Not(HasSubstr(html_escape(html_escape(text)))));
    const std::string escaped = html_escape(text);
    for (const std::string& place :
         {"<h2>" + escaped + ", " + escaped + "</h2>", "<td>" + escaped + " (not a calendar date)",
          "<td>" + escaped + "</td><td>", "<td>" + escaped + "2</td>", "<br>" + escaped + "</td>",
          "(" + escaped + ") to the latest (" + escaped + ")",
          "scores of " + escaped + ", " + escaped + ", on",
          "<tr><td>" + escaped + "</td><td>" + escaped + "</td></tr>",
          "no complete record: " + escaped + ".</p>"}) {
      EXPECT_THAT(page, HasSubstr(place));
    }
  }
}

// The cohort says over what it counts and whom it leaves out; alpha is
// shown with a true minus sign, or "not computed".
TEST(SectionsTest, CohortSaysWhatItCounts) {
  cohort_summary summary;
  summary.counted = 8;
  summary.left_out = {"Adams, Bob", "Lee, Ann"};
  summary.scales[static_cast<std::size_t>(scale::depression)].alpha = {-6.0, {}};
  summary.scales[static_cast<std::size_t>(scale::anxiety)].alpha = {0.8571, {}};
  summary.scales[static_cast<std::size_t>(scale::stress)].alpha = {std::nullopt, "why"};
  summary.statements[0] = {1.5, -0.0001, 8};
  page_text out;
  write_cohort(out, 11, 10, {}, summary);
  const std::string page = out.str();
  EXPECT_THAT(page, HasSubstr("<p>11 records of 10 respondents; 0 files refused.</p>"));
  EXPECT_THAT(page, HasSubstr("Over each respondent's latest complete record: 8 respondents."));
  EXPECT_THAT(page, HasSubstr("Left out, with no complete record: Adams, Bob; Lee, Ann."));
  EXPECT_THAT(page, HasSubstr("<tr><td>Depression</td><td class=\"n\">\u22126.00</td>"
                              "<td class=\"n\">8</td></tr><tr><td>Anxiety</td><td class=\"n\">"
                              "0.86</td><td class=\"n\">8</td></tr><tr><td>Stress</td>"
                              "<td class=\"n\">not computed</td><td class=\"n\">8</td></tr>"));
  EXPECT_THAT(page, HasSubstr("trival things</td><td class=\"n\">1.50</td><td class=\"n\">0.00"
                              "</td><td class=\"n\">8</td></tr>"));
  EXPECT_THAT(page, HasSubstr("mouth</td><td class=\"n\">\u2013</td><td class=\"n\">\u2013"
                              "</td><td class=\"n\">0</td></tr>"));
  summary.counted = 1;
  summary.left_out.clear();
  page_text one;
  write_cohort(one, 2, 2, {{"x", "y"}}, summary);
  EXPECT_THAT(one.str(), HasSubstr("1 file refused."));
  EXPECT_THAT(one.str(), HasSubstr("latest complete record: 1 respondent."));
  EXPECT_THAT(one.str(), Not(HasSubstr("Left out")));
}

}  // namespace
}  // namespace dass42
