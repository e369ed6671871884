/*
 * Reduces the table to one row per respondent, then walks those rows twice: by scale for scores,
 * levels and alpha, and by statement for mean and deviation. Records are reached by index, so
 * `respondents` must have been grouped from this same `rows`, unchanged since.
 */
#include "table/cohort.h"

#include <utility>

#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"

namespace dass42 {

cohort_summary summarise_cohort(const std::vector<table_row>& rows,
                                const std::vector<respondent_records>& respondents) {
  cohort_summary summary;
  // A complete record has every statement answered with a rating of 0 to
  // 3, so every answer of a counted record enters.
  std::vector<const table_row*> counted;
  for (const respondent_records& who : respondents) {
    if (who.latest_complete) {
      counted.push_back(&rows[*who.latest_complete]);
    } else {
      summary.left_out.push_back(respondent_name(who));
    }
  }
  summary.counted = counted.size();
  for (scale s : report_order) {
    scale_summary& on = summary.scales[static_cast<std::size_t>(s)];
    std::vector<std::vector<double>> matrix;
    for (const table_row* row : counted) {
      const std::int32_t score = row->fields.scores[s];
      on.scores.push_back(score);
      ++on.level_counts[static_cast<std::size_t>(classify(s, score))];
      std::vector<double> items;
      // Each respondent gives one matrix row, with the statements in `scale_key` order, so a
      // column holds the same statement for everyone, as alpha needs.
      for (int number : scale_key(s)) items.push_back(row->fields.answers[number]);
      matrix.push_back(std::move(items));
    }
    on.alpha = cronbach_alpha(matrix);
  }
  for (const item& i : item_bank) {
    running_moments answers;
    for (const table_row* row : counted) answers.add(row->fields.answers[i.number]);
    // Slots count from 0: statement 42 goes to slot 41.
    statement_summary& on = summary.statements[static_cast<std::size_t>(i.number - 1)];
    on.mean = answers.mean();
    on.deviation = answers.deviation();
    on.n = answers.count();
  }
  return summary;
}

}  // namespace dass42
