#include "table/cohort.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "questionnaire/item_bank.h"
#include "tests/table_rows.h"

namespace dass42 {
namespace {

using ::testing::ElementsAre;

// The answer of respondent `who` to statement `number`: it differs from
// one statement to the next within a record, and from one respondent to
// the next, so that alpha over other statements or other records differs.
int answer(int who, int number) { return (who * number + number / 5 + who / 2) % 4; }

// Cronbach's alpha worked out plainly over `matrix`, for the comparison.
double alpha_of(const std::vector<std::vector<double>>& matrix) {
  const std::size_t n = matrix.size();
  const std::size_t k = matrix.front().size();
  const auto variance = [n](const std::vector<double>& values) {
    double mean = 0;
    for (double v : values) mean += v / static_cast<double>(n);
    double sum = 0;
    for (double v : values) sum += (v - mean) * (v - mean);
    return sum / static_cast<double>(n - 1);
  };
  double items = 0;
  for (std::size_t i = 0; i < k; ++i) {
    std::vector<double> column;
    for (const std::vector<double>& row : matrix) column.push_back(row[i]);
    items += variance(column);
  }
  std::vector<double> sums;
  for (const std::vector<double>& row : matrix) {
    double sum = 0;
    for (double v : row) sum += v;
    sums.push_back(sum);
  }
  const double kk = static_cast<double>(k);
  return kk / (kk - 1) * (1 - items / variance(sums));
}

// Four people. Smith has three sessions, the latest complete one in the
// middle of the files; Lee's latest has an answer of 9, so the one before
// it counts; Ng's only record is cut short, so Ng is left out; Ode's two
// records share a date, and the later file counts.
std::vector<table_row> cohort_rows() {
  const auto as = [](int who) { return [who](int number) { return answer(who, number); }; };
  table_row nine = row_with("lee-2", "Bo", "Lee", "3/1/2027", as(7));
  nine.fields.answers[3] = 9;
  rescore(nine);
  return {
      row_with("smith-1", "Ann", "Smith", "10/11/2026", as(5)),
      row_with("smith-3", "Ann", "Smith", "2/1/2027", as(1)),
      row_with("lee-1", "Bo", "Lee", "20/12/2026", as(2)),
      cut_at(row_with("smith-4", "Ann", "Smith", "9/1/2027", as(6)), 20),
      row_with("smith-2", "Ann", "Smith", "28/12/2026", as(4)),
      nine,
      cut_at(row_with("ng-1", "Cy", "Ng", "1/1/2027", as(3)), 41),
      row_with("ode-1", "Di", "Ode", "5/1/2027", as(8)),
      row_with("ode-2", "Di", "Ode", "5/1/2027", as(3)),
  };
}

// Alpha, the level counts and the statements are over each respondent's
// latest complete record: Lee's answer of 9 and the records cut short
// stay out, and n counts people, not records.
TEST(CohortTest, OneLatestCompleteRecordPerRespondent) {
  const std::vector<table_row> rows = cohort_rows();
  const std::vector<respondent_records> respondents = group_respondents(rows);
  const cohort_summary summary = summarise_cohort(rows, respondents);
  // Lee's first, Ode's second and Smith's "2/1/2027" record, in page order.
  const std::vector<int> counted = {2, 3, 1};
  EXPECT_EQ(summary.counted, 3u);
  EXPECT_THAT(summary.left_out, ElementsAre("Ng, Cy"));
  for (scale s : report_order) {
    SCOPED_TRACE(std::string(display_name(s)));
    std::vector<std::vector<double>> matrix;
    std::vector<std::int32_t> scores;
    std::array<std::size_t, 5> levels{};
    for (int who : counted) {
      std::vector<double> items;
      std::int32_t score = 0;
      for (int number : scale_key(s)) {
        items.push_back(answer(who, number));
        score += answer(who, number);
      }
      matrix.push_back(items);
      scores.push_back(score);
      ++levels[static_cast<std::size_t>(classify(s, score))];
    }
    const scale_summary& on = summary.of(s);
    EXPECT_EQ(on.scores, scores);
    EXPECT_EQ(on.level_counts, levels);
    ASSERT_TRUE(on.alpha.alpha.has_value()) << on.alpha.why_not;
    EXPECT_NEAR(*on.alpha.alpha, alpha_of(matrix), 1e-12);
  }
  for (int number : {1, 3, 17, 42}) {
    SCOPED_TRACE(number);
    const statement_summary& on = summary.statements[static_cast<std::size_t>(number - 1)];
    double mean = 0;
    for (int who : counted) mean += answer(who, number) / 3.0;
    double squares = 0;
    for (int who : counted) squares += (answer(who, number) - mean) * (answer(who, number) - mean);
    EXPECT_EQ(on.n, 3u);
    ASSERT_TRUE(on.mean && on.deviation);
    EXPECT_NEAR(*on.mean, mean, 1e-12);
    EXPECT_NEAR(*on.deviation, std::sqrt(squares / 2), 1e-12);
  }
}

// With one respondent to count, or none, alpha has no number and says why;
// the statements have a mean from one record, no SD.
TEST(CohortTest, TooFewRespondentsForAlpha) {
  const std::vector<table_row> one = {row_of("a", "Ann", "Smith", "1/1/2027", 2),
                                      cut_at(row_of("b", "Bo", "Lee", "1/1/2027", 2), 3)};
  const cohort_summary summary = summarise_cohort(one, group_respondents(one));
  EXPECT_EQ(summary.counted, 1u);
  EXPECT_THAT(summary.left_out, ElementsAre("Lee, Bo"));
  EXPECT_EQ(summary.of(scale::stress).alpha.alpha, std::nullopt);
  EXPECT_EQ(summary.of(scale::stress).alpha.why_not, "fewer than 2 rows");
  EXPECT_EQ(summary.statements[0].mean, 2.0);
  EXPECT_EQ(summary.statements[0].deviation, std::nullopt);
  EXPECT_EQ(summary.statements[0].n, 1u);

  const std::vector<table_row> none = {cut_at(row_of("a", "Ann", "Smith", "1/1/2027", 2), 0)};
  const cohort_summary empty = summarise_cohort(none, group_respondents(none));
  EXPECT_EQ(empty.counted, 0u);
  EXPECT_TRUE(empty.of(scale::depression).scores.empty());
  EXPECT_EQ(empty.statements[41].mean, std::nullopt);
  EXPECT_EQ(empty.statements[41].n, 0u);
}

}  // namespace
}  // namespace dass42
