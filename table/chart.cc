#include "table/chart.h"

#include <algorithm>

#include "questionnaire/scoring.h"

namespace dass42 {
namespace {

// `score` held to what a chart shows.
std::int32_t shown(std::int32_t score) { return std::clamp(score, 0, kChartTop); }

// The share of the way up the chart of the edge just below `score`.
double edge_below(std::int32_t score) { return static_cast<double>(score) / (kChartTop + 1); }

}  // namespace

double score_y(const chart_frame& frame, std::int32_t score) {
  const double middle = (static_cast<double>(shown(score)) + 0.5) / (kChartTop + 1);
  return frame.top + frame.height * (1 - middle);
}

std::vector<level_band> scale_bands(scale s, const chart_frame& frame) {
  std::vector<level_band> bands;
  for (const severity_band& band : severity_bands) {
    if (band.on_scale != s) continue;
    const std::int32_t lowest = shown(band.lowest);
    const std::int32_t highest = shown(band.highest);
    bands.push_back({band.level, lowest, highest,
                     frame.top + frame.height * (1 - edge_below(highest + 1)),
                     frame.top + frame.height * (1 - edge_below(lowest)),
                     frame.left + frame.width * edge_below(lowest),
                     frame.left + frame.width * edge_below(highest + 1)});
  }
  return bands;
}

chart_frame time_area(const chart_frame& frame) {
  return {frame.left + kTimeInset, frame.top, frame.width - 2 * kTimeInset, frame.height};
}

std::vector<chart_point> time_points(const chart_frame& frame, const std::vector<long>& days,
                                     const std::vector<std::int32_t>& scores) {
  std::vector<chart_point> points;
  const std::size_t count = std::min(days.size(), scores.size());
  if (count == 0) return points;
  const long first = days.front();
  const long span = days[count - 1] - first;
  for (std::size_t k = 0; k < count; ++k) {
    double share = 0.5;
    if (span > 0) {
      share = static_cast<double>(days[k] - first) / static_cast<double>(span);
    } else if (count > 1) {
      share = static_cast<double>(k) / static_cast<double>(count - 1);
    }
    points.push_back({frame.left + frame.width * share, score_y(frame, scores[k]), scores[k]});
  }
  if (span == 0) return points;
  // Records of one day stand a little apart around it, in the order given,
  // no further out than the inset the area keeps from the frame.
  for (std::size_t start = 0; start < count;) {
    std::size_t end = start + 1;
    while (end < count && days[end] == days[start]) ++end;
    const double many = static_cast<double>(end - start - 1);
    if (many > 0) {
      const double step = std::min(kSameDaySpread, 2 * kTimeInset / many);
      for (std::size_t k = start; k < end; ++k) {
        points[k].x += (static_cast<double>(k - start) - many / 2) * step;
      }
    }
    start = end;
  }
  return points;
}

point_note note_place(const chart_frame& frame, const chart_point& point) {
  const bool low = point.y > frame.top + frame.height / 2;
  const bool right = point.x > frame.left + frame.width / 2;
  return {point.x + (right ? kPointRadius : -kPointRadius),
          low ? point.y - kPointLabelRise - kPointNoteGap : point.y + kPointNoteGap + kPointRadius,
          right};
}

double histogram_x(const chart_frame& frame, std::int32_t score) {
  return frame.left + frame.width * (static_cast<double>(shown(score)) + 0.5) / (kChartTop + 1);
}

std::vector<histogram_bar> histogram_bars(const chart_frame& frame,
                                          const std::vector<std::int32_t>& scores) {
  std::vector<std::size_t> counts(kChartTop + 1, 0);
  for (std::int32_t score : scores) ++counts[static_cast<std::size_t>(shown(score))];
  const std::size_t most = *std::max_element(counts.begin(), counts.end());
  std::vector<histogram_bar> bars;
  const double width = frame.width / (kChartTop + 1);
  for (std::int32_t score = 0; score <= kChartTop; ++score) {
    const std::size_t count = counts[static_cast<std::size_t>(score)];
    if (count == 0) continue;
    bars.push_back(
        {score, count, frame.left + width * score, width,
         frame.top + frame.height * (1 - static_cast<double>(count) / static_cast<double>(most))});
  }
  return bars;
}

}  // namespace dass42
