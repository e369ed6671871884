/*
 * Puts a score at a manual level by counting the edges it reaches, then lists the scores where
 * that level and `classify` disagree.
 */
#include "table/manual.h"

#include "questionnaire/scoring.h"
#include "table/chart.h"

namespace dass42 {

severity manual_level(scale s, std::int32_t score) {
  for (const manual_edges& edges : kManualEdges) {
    if (edges.on_scale != s) continue;
    int level = 0;
    for (std::int32_t lowest : edges.lowest) {
      if (score >= lowest) ++level;
    }
    // `severity` must number its levels from 0 in the order of `lowest`: Stress 26 reaches 15, 19
    // and 26, so 3, severe.
    return static_cast<severity>(level);
  }
  return severity::normal;
}

std::vector<level_difference> manual_differences() {
  std::vector<level_difference> differences;
  for (scale s : report_order) {
    for (std::int32_t score = 0; score <= kChartTop; ++score) {
      const severity here = classify(s, score);
      const severity there = manual_level(s, score);
      if (here != there) differences.push_back({s, score, here, there});
    }
  }
  return differences;
}

}  // namespace dass42
