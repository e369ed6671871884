#include "table/overview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/sections.h"
#include "tests/table_rows.h"

namespace dass42 {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The overview of `rows`.
std::string overview_of(const std::vector<table_row>& rows) {
  page_text out;
  const std::vector<respondent_records> respondents = group_respondents(rows);
  std::vector<std::string> links;
  for (std::size_t k = 1; k <= respondents.size(); ++k) links.push_back("#" + respondent_anchor(k));
  write_overview(out, rows, respondents, links);
  return out.str();
}

// A row per respondent, in the sections' order, each linked to its
// section, with its records' count and dates, the latest complete
// record's scores, the change since the one before and its flags.
TEST(OverviewTest, ARowPerRespondent) {
  const std::vector<table_row> rows = {
      row_of("a1", "Ann", "Smith", "1/10/2026", 1), row_of("a2", "Ann", "Smith", "5/1/2027", 2),
      cut_at(row_of("a3", "Ann", "Smith", "9/1/2027", 3), 10),
      row_of("b1", "Bo", "Lee", "Monday", 3), cut_at(row_of("c1", "Cy", "Ng", "2/2/2026", 1), 5)};
  const std::string page = overview_of(rows);
  EXPECT_THAT(
      page,
      HasSubstr(
          "<tr><td><a href=\"#respondent-1\"><bdi>Lee, Bo</bdi></a></td><td class=\"n\">1</td>"
          "<td>Monday (not a calendar date)</td><td>Monday (not a calendar date)"
          "</td><td>42 extremely severe</td><td>42 extremely severe</td><td>42 "
          "extremely severe</td><td>no complete record before it</td><td>extremely "
          "severe: Depression, Stress, Anxiety</td></tr>"));
  EXPECT_THAT(
      page,
      HasSubstr("<tr><td><a href=\"#respondent-2\"><bdi>Ng, Cy</bdi></a></td><td class=\"n\">1</td>"
                "<td>02/02/2026</td><td>02/02/2026</td><td>no complete record</td><td>no "
                "complete record</td><td>no complete record</td><td>no complete record"
                "</td><td>latest record not complete</td></tr>"));
  EXPECT_THAT(
      page,
      HasSubstr("<tr><td><a href=\"#respondent-3\"><bdi>Smith, Ann</bdi></a></td><td class=\"n\">3"
                "</td><td>01/10/2026</td><td>09/01/2027</td><td>28 extremely severe</td>"
                "<td>28 severe</td><td>28 extremely severe</td><td>Depression +14, Stress "
                "+14, Anxiety +14</td><td>latest record not complete; up a level or more "
                "since the previous complete record: Depression, Stress, Anxiety; "
                "extremely severe: Depression, Anxiety</td></tr>"));
}

// The flags, each in its case: none for a steady record; a fall is no
// rise; a rise within a level is none.
TEST(OverviewTest, Flags) {
  const auto flags = [](const std::vector<table_row>& rows) {
    return respondent_flags(rows, group_respondents(rows).front());
  };
  EXPECT_THAT(flags({row_of("a", "Ann", "Smith", "1/1/2026", 1)}), IsEmpty());
  EXPECT_THAT(flags({row_of("a", "Ann", "Smith", "1/1/2026", 2),
                     row_of("b", "Ann", "Smith", "2/1/2026", 1)}),
              IsEmpty());
  // Stress 14 to 17 stays mild; Depression and Anxiety rise from 14.
  table_row rise = row_of("b", "Ann", "Smith", "2/1/2026", 1);
  for (int number : {1, 6, 8}) rise.fields.answers[number] = 2;
  for (int number : {3, 5, 10, 13, 16, 17}) rise.fields.answers[number] = 2;
  rescore(rise);
  EXPECT_THAT(flags({row_of("a", "Ann", "Smith", "1/1/2026", 1), rise}),
              ElementsAre("up a level or more since the previous complete record: Depression"));
}

}  // namespace
}  // namespace dass42
