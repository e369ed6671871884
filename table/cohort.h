// The cohort's summary, a plain value computed before any markup: per
// scale, the level counts and the scores for a histogram, and Cronbach's
// alpha; per statement, its mean, SD and n. Everything is taken over one
// record per respondent, their latest complete record, so that n counts
// people; respondents without a complete record are left out and named.
#ifndef DASS42_TABLE_COHORT_H_
#define DASS42_TABLE_COHORT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "questionnaire/types.h"
#include "table/respondents.h"
#include "table/rows.h"
#include "table/statistics.h"

namespace dass42 {

// What the cohort gives on one scale.
struct scale_summary {
  std::vector<std::int32_t> scores;           // one per counted respondent, in their order
  std::array<std::size_t, 5> level_counts{};  // how many of them at each level, normal up
  alpha_outcome alpha;                        // over the scale's 14 statements
};

// What the cohort gives on one statement.
struct statement_summary {
  std::optional<double> mean;
  std::optional<double> deviation;  // the sample standard deviation
  std::size_t n = 0;                // the answers counted
};

// The cohort's summary.
struct cohort_summary {
  std::size_t counted = 0;                        // respondents with a complete record
  std::vector<std::string> left_out;              // the names of those without one, in page order
  std::array<scale_summary, kScaleCount> scales;  // reached by `of`
  std::array<statement_summary, kItemCount> statements;  // statement 1 first

  // The summary of scale `s`.
  const scale_summary& of(scale s) const { return scales[static_cast<std::size_t>(s)]; }
};

// The summary of `respondents` (grouped from `rows`) over each one's
// latest complete record, so that only answered ratings of 0 to 3 enter.
cohort_summary summarise_cohort(const std::vector<table_row>& rows,
                                const std::vector<respondent_records>& respondents);

}  // namespace dass42

#endif  // DASS42_TABLE_COHORT_H_
