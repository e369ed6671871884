// Where the page's charts put things: the level bands of a scale, the
// scores of one respondent against time, and a histogram of a cohort's
// scores, all in the units of the SVG that draws them. Geometry only; the
// SVG text is written elsewhere.
#ifndef DASS42_TABLE_CHART_H_
#define DASS42_TABLE_CHART_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "questionnaire/types.h"

namespace dass42 {

// The highest score a chart shows: 14 statements of 3.
inline constexpr std::int32_t kChartTop = 42;

// The plotting area of a chart, in SVG units, y growing downwards.
struct chart_frame {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// One level's band across a chart: from `y_top` down to `y_bottom`, for
// the scores `lowest` to `highest` as the chart shows them (0 to 42).
struct level_band {
  severity level;
  std::int32_t lowest;
  std::int32_t highest;
  double y_top;
  double y_bottom;
};

// The height in the frame of `score` (held to 0 to 42); a whole score
// stands at the middle of its own unit, so that a band's edge falls half
// way between the last score of one level and the first of the next.
double score_y(const chart_frame& frame, std::int32_t score);

// The five bands of scale `s`, from normal up, with the edges of the band
// table: the edge between two levels lies between their scores.
std::vector<level_band> scale_bands(scale s, const chart_frame& frame);

// One point of a respondent's chart.
struct chart_point {
  double x;
  double y;
  std::int32_t score;
  bool clipped;  // the score lies outside 0 to 42 and is drawn at its end
};

// The points of `scores` at the day numbers `days` (as `day_number` gives
// them, in order): the time axis proportional to the days between the
// first and the last, one point alone in the middle, and points evenly
// spaced when all days are the same.
std::vector<chart_point> time_points(const chart_frame& frame, const std::vector<long>& days,
                                     const std::vector<std::int32_t>& scores);

// One bar of a histogram: the count of `score`.
struct histogram_bar {
  std::int32_t score;
  std::size_t count;
  double x;
  double width;
  double y_top;  // the bar stands from here to the frame's bottom
};

// The bars of a histogram of `scores` over 0 to 42, a score outside held to
// its nearer end, in a frame whose height stands for the largest count.
std::vector<histogram_bar> histogram_bars(const chart_frame& frame,
                                          const std::vector<std::int32_t>& scores);

// The x of score `score` (held to 0 to 42) across a histogram's frame: the
// middle of its bar.
double histogram_x(const chart_frame& frame, std::int32_t score);

}  // namespace dass42

#endif  // DASS42_TABLE_CHART_H_
