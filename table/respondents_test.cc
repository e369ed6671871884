#include "table/respondents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/table_rows.h"

namespace dass42 {
namespace {

using ::testing::ElementsAre;

// The row indices of `who`'s records, in the order it holds them.
std::vector<std::size_t> order_of(const respondent_records& who) {
  std::vector<std::size_t> order;
  for (const respondent_record& record : who.records) order.push_back(record.row);
  return order;
}

// Respondents are ordered by last name, then first name, compared byte for
// byte; each one's records by year, month and day, ties in the order of
// the files, and those without a calendar date last, in the order of the
// files.
TEST(RespondentsTest, RespondentsAndTheirRecordsInOrder) {
  const std::vector<table_row> rows = {
      row_of("0", "Ann", "Smith", "19/12/2026", 1),  row_of("1", "Bo", "Lee", "1/1/2027", 1),
      row_of("2", "Ann", "Smith", "Jones", 1),       row_of("3", "Ann", "Smith", "1/12/2026", 1),
      row_of("4", "Al", "Smith", "1/1/2027", 1),     row_of("5", "Ann", "Smith", "19/12/2026", 1),
      row_of("6", "ann", "Smith", "1/1/2027", 1),    row_of("7", "Ann", "Smith", "19/12", 1),
      row_of("8", "Ann", "Smith", "01/12/2026", 1),  row_of("9", "Ann", "Smith", "2/1/2027", 1),
      row_of("10", "Ann", "Smith", "30/11/2026", 1), row_of("11", "Ann", "Smith", "20/1/2025", 1),
  };
  const std::vector<respondent_records> got = group_respondents(rows);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(respondent_name(got[0]), "Lee, Bo");
  EXPECT_EQ(respondent_name(got[1]), "Smith, Al");
  EXPECT_EQ(respondent_name(got[2]), "Smith, Ann");
  EXPECT_EQ(respondent_name(got[3]), "Smith, ann");
  EXPECT_THAT(order_of(got[2]), ElementsAre(11, 10, 3, 8, 0, 5, 9, 2, 7));
  EXPECT_EQ(got[2].dated, 7u);
  EXPECT_THAT(got[2].timeline, ElementsAre(11, 10, 3, 8, 0, 5, 9));
  EXPECT_EQ(got[2].latest, 9u);
}

// Respondents stay apart by their exact words; names that show alike once
// hidden characters are U+FFFD are told apart by a number.
TEST(RespondentsTest, NamesThatShowAlikeAreNumbered) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::vector<table_row> rows = {
      row_of("0", "Ann\x01", "Lee", "1/1/2026", 1), row_of("1", "Ann\x02", "Lee", "1/1/2026", 1),
      row_of("2", "Ann" + fffd, "Lee", "1/1/2026", 1), row_of("3", "Bo\x7f", "Ng", "1/1/2026", 1)};
  const std::vector<respondent_records> got = group_respondents(rows);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(respondent_name(got[0]), "Lee, Ann" + fffd + " (1)");
  EXPECT_EQ(respondent_name(got[1]), "Lee, Ann" + fffd + " (2)");
  EXPECT_EQ(respondent_name(got[2]), "Lee, Ann" + fffd + " (3)");
  EXPECT_EQ(respondent_name(got[3]), "Ng, Bo" + fffd);
}

// One respondent's records, given in file order: a date and whether the
// record is whole, and which of them the page takes as the latest, the
// latest complete and the complete one before it.
struct pick_case {
  const char* what;
  std::vector<std::pair<const char*, bool>> records;  // date, complete
  std::size_t latest;
  std::optional<std::size_t> latest_complete;
  std::optional<std::size_t> complete_before;
};

TEST(RespondentsTest, TheRecordsThatMatterArePicked) {
  const std::vector<pick_case> cases = {
      {"across years", {{"5/1/2027", true}, {"20/12/2026", true}, {"1/12/2026", true}}, 0, 0, 1},
      {"the latest incomplete",
       {{"1/2/2027", false}, {"2/12/2026", true}, {"1/11/2026", true}},
       0,
       1,
       2},
      {"one date twice: the later file", {{"3/3/2026", true}, {"3/3/2026", true}}, 1, 1, 0},
      {"no dated complete one: the last complete file",
       {{"x", true}, {"1/1/2026", false}, {"y", true}, {"z", false}},
       1,
       2,
       0},
      {"no complete one", {{"1/1/2026", false}, {"x", false}}, 0, std::nullopt, std::nullopt},
      {"a dated complete one before an undated one",
       {{"x", true}, {"1/1/2026", true}},
       1,
       1,
       std::nullopt},
      {"none dated: the last file", {{"x", true}, {"y", false}}, 1, 0, std::nullopt},
      {"the previous complete one, an incomplete between",
       {{"1/6/2026", true}, {"1/7/2026", false}, {"1/8/2026", true}, {"1/1/2026", true}},
       2,
       2,
       0},
  };
  for (const pick_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<table_row> rows;
    for (const auto& [date, complete] : c.records) {
      table_row row = row_of(std::to_string(rows.size()), "Ann", "Smith", date, 2);
      rows.push_back(complete ? row : cut_at(row, 30));
    }
    const std::vector<respondent_records> got = group_respondents(rows);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].latest, c.latest);
    EXPECT_EQ(got[0].latest_complete, c.latest_complete);
    EXPECT_EQ(got[0].complete_before, c.complete_before);
  }
}

// The facts of each record: incomplete, an answer outside 0 to 3, a date
// shared with another of the respondent's records, no calendar date.
TEST(RespondentsTest, TheFactsOfEachRecord) {
  table_row nine = row_of("nine", "Ann", "Smith", "2/2/2026", 1);
  nine.fields.answers[42] = 9;
  rescore(nine);
  table_row negative = row_of("negative", "Ann", "Smith", "4/2/2026", 1);
  negative.fields.answers[1] = -1;
  rescore(negative);
  const std::vector<table_row> rows = {
      row_of("whole", "Ann", "Smith", "1/2/2026", 1),
      cut_at(row_of("cut", "Ann", "Smith", "3/2/2026", 1), 41),
      nine,
      row_of("same day", "Ann", "Smith", "2/2/2026", 3),
      row_of("undated", "Ann", "Smith", "Monday", 1),
      negative,
      row_of("other person, same day", "Bo", "Lee", "1/2/2026", 1),
  };
  const std::vector<respondent_records> got = group_respondents(rows);
  ASSERT_EQ(got.size(), 2u);
  const auto facts = [&](std::size_t row) {
    for (const respondent_record& record : got[1].records) {
      if (record.row == row) return record.facts;
    }
    ADD_FAILURE() << "no record of row " << row;
    return record_facts{};
  };
  struct expected {
    std::size_t row;
    bool incomplete, out_of_range, shared_date, no_calendar_date;
  };
  for (const expected& e : std::vector<expected>{{0, false, false, false, false},
                                                 {1, true, false, false, false},
                                                 {2, false, true, true, false},
                                                 {3, false, false, true, false},
                                                 {4, false, false, false, true},
                                                 {5, false, true, false, false}}) {
    SCOPED_TRACE(rows[e.row].file);
    const record_facts f = facts(e.row);
    EXPECT_EQ(f.incomplete, e.incomplete);
    EXPECT_EQ(f.out_of_range, e.out_of_range);
    EXPECT_EQ(f.shared_date, e.shared_date);
    EXPECT_EQ(f.no_calendar_date, e.no_calendar_date);
  }
  EXPECT_FALSE(got[0].records[0].facts.shared_date);
  // Every statement counts, the last too.
  table_row last = row_of("last", "Ann", "Smith", "1/2/2026", 1);
  last.fields.answers[42] = 9;
  rescore(last);
  EXPECT_EQ(outside_words(last, true), "answers outside 0 to 3 (Q42 9)");
  // An answer beyond the count answered is none, whatever it holds.
  table_row cut = row_of("cut", "Ann", "Smith", "1/2/2026", 1);
  cut.fields.answered = 41;
  cut.fields.answers[42] = 7;
  EXPECT_FALSE(facts_of(cut).out_of_range);
  EXPECT_TRUE(facts_of(cut).incomplete);
  EXPECT_EQ(respondent_name(group_respondents({row_of("a", "Ann", "", "1/1/2026", 1)}).front()),
            "Ann");
}

}  // namespace
}  // namespace dass42
