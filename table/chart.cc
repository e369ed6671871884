/*
 * Turns scores, day numbers and text sizes into chart coordinates, with no drawing of its own.
 * Scores are clamped to 0 to 42 and share one scale of 43 equal units, which is why points, bands
 * and histogram bars line up. Points and ticks on a time axis both put the first day at the left
 * edge and the last at the right, so they agree only when given the same area and the same days.
 * Only the label space keeps state: boxes taken earlier block later ones, so the order of placing
 * decides which labels survive.
 */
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
  // The half puts a score in the middle of its unit: 0 stands 0.5/43 of the height above the
  // bottom, 42 the same distance below the top.
  const double middle = (static_cast<double>(shown(score)) + 0.5) / (kChartTop + 1);
  return frame.top + frame.height * (1 - middle);
}

std::vector<level_band> scale_bands(scale s, const chart_frame& frame) {
  std::vector<level_band> bands;
  for (const severity_band& band : severity_bands) {
    if (band.on_scale != s) continue;
    const std::int32_t lowest = shown(band.lowest);
    const std::int32_t highest = shown(band.highest);
    // A band reaches to the lower edge of the score after its highest, so neighbours meet exactly.
    // Scores 10 to 12 run from 10/43 to 13/43, and a highest of 42 gives 43/43, the frame's very
    // edge.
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
  // Days or scores without a partner are left out.
  const std::size_t count = std::min(days.size(), scores.size());
  if (count == 0) return points;
  const long first = days.front();
  const long span = days[count - 1] - first;
  for (std::size_t k = 0; k < count; ++k) {
    double share = 0.5;
    if (span > 0) {
      // Days 100, 110 and 140 give shares 0, 0.25 and 1; days out of order could fall outside 0 to
      // 1.
      share = static_cast<double>(days[k] - first) / static_cast<double>(span);
    } else if (count > 1) {
      share = static_cast<double>(k) / static_cast<double>(count - 1);
    }
    points.push_back({frame.left + frame.width * share, score_y(frame, scores[k]), scores[k]});
  }
  // With a single day the points are already spread evenly or centred, so they must not be shifted
  // again.
  if (span == 0) return points;
  // Records of one day stand a little apart around it, in the order given,
  // no further out than the inset the area keeps from the frame.
  for (std::size_t start = 0; start < count;) {
    // Finds the run of equal days from start up to, but not including, end. Only neighbours are
    // compared, so equal days must be adjacent.
    std::size_t end = start + 1;
    while (end < count && days[end] == days[start]) ++end;
    const double many = static_cast<double>(end - start - 1);
    if (many > 0) {
      // Here many counts the gaps, not the records. Eight records have 7 gaps, so the step shrinks
      // from 6 to 28/7 = 4 and the outermost points move 14 each way.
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

text_box box_of(double x, double y, text_anchor anchor, std::size_t characters, double size) {
  // DejaVu Sans: letters and digits at most about 0.7 of the size wide,
  // ascent 0.93 and descent 0.24 of it.
  const double width = 0.7 * size * static_cast<double>(characters);
  const double left = anchor == text_anchor::start    ? x
                      : anchor == text_anchor::middle ? x - width / 2
                                                      : x - width;
  return {left, y - 0.93 * size, left + width, y + 0.24 * size};
}

bool label_space::fits(const text_box& box) const {
  for (const text_box& other : taken_) {
    // Strict comparisons let boxes that share only an edge stand side by side.
    if (box.left < other.right && other.left < box.right && box.top < other.bottom &&
        other.top < box.bottom) {
      return false;
    }
  }
  return true;
}

bool label_space::place(const text_box& box) {
  if (!fits(box)) return false;
  take(box);
  return true;
}

calendar_date date_of_day(long day) {
  // Howard Hinnant's civil_from_days, the inverse of `day_number`.
  const long z = day + 719468;
  // An era is 400 years, or 146097 days. Division truncates towards zero, so negative values are
  // shifted first to round down: -1 belongs to era -1, not 0.
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long of_era = z - era * 146097;
  // Takes out the leap days so that 365 divides evenly; the era's last day, 146096, gives 145999 /
  // 365 = 399, not 400.
  const long year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const long of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Years here start on 1 March, which puts the leap day last. Day 31 gives 157 / 153 = 1, April,
  // and the next line makes it the 1st.
  const long month_from_march = (5 * of_year + 2) / 153;
  const int day_of_month = static_cast<int>(of_year - (153 * month_from_march + 2) / 5 + 1);
  const int month =
      static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  const int year = static_cast<int>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day_of_month};
}

std::vector<time_tick> time_ticks(const chart_frame& area, long first, long last) {
  std::vector<time_tick> ticks;
  const auto x_of = [&](long day) {
    return last == first ? area.left + area.width / 2
                         : area.left + area.width * static_cast<double>(day - first) /
                                           static_cast<double>(last - first);
  };
  const long span = last - first;
  if (span <= kDayTicksUpTo) {
    ticks.push_back({x_of(first), date_of_day(first), time_unit::day});
    if (span >= 14) {
      const long middle = first + span / 2;
      ticks.push_back({x_of(middle), date_of_day(middle), time_unit::day});
    }
    if (span > 0) ticks.push_back({x_of(last), date_of_day(last), time_unit::day});
    return ticks;
  }
  const bool by_month = span <= kMonthTicksUpTo;
  const calendar_date from = date_of_day(first), to = date_of_day(last);
  // The months (counted from year 0) or the years whose first day falls
  // after the first day and on or before the last.
  const int begin = by_month ? from.year * 12 + from.month : from.year + 1;
  // Months count from zero here but from 1 in a date, hence the 1 taken off. From 2 March to 3
  // June 2026 the units are 24315 to 24317, April to June.
  const int end = by_month ? to.year * 12 + to.month - 1 : to.year;
  const auto date_of = [&](int unit) {
    return by_month ? calendar_date{unit / 12, unit % 12 + 1, 1} : calendar_date{unit, 1, 1};
  };
  // The smallest step, and of its offsets the one with the most ticks, that
  // gives no more ticks than fit side by side.
  const int most = by_month ? 4 : 5;
  // February to June is five months, one too many for step 1. Step 2 finds two ticks at offset 0
  // and three at offset 1, so February, April and June are marked.
  for (int step : {1, 2, 3, 4, 6, 12, 24, 60, 120, 240, 600, 1200}) {
    int best = -1, best_count = 0;
    for (int offset = 0; offset < step; ++offset) {
      int count = 0;
      for (int unit = begin; unit <= end; ++unit) count += unit % step == offset ? 1 : 0;
      // On a tie the lowest offset stays, which favours January and July when every sixth month is
      // marked.
      if (count <= most && count > best_count) best = offset, best_count = count;
    }
    if (best < 0) continue;
    for (int unit = begin; unit <= end; ++unit) {
      if (unit % step != best) continue;
      const calendar_date date = date_of(unit);
      ticks.push_back(
          {x_of(day_number(date)), date, by_month ? time_unit::month : time_unit::year});
    }
    break;
  }
  return ticks;
}

double histogram_x(const chart_frame& frame, std::int32_t score) {
  return frame.left + frame.width * (static_cast<double>(shown(score)) + 0.5) / (kChartTop + 1);
}

std::vector<histogram_bar> histogram_bars(const chart_frame& frame,
                                          const std::vector<std::int32_t>& scores) {
  std::vector<std::size_t> counts(kChartTop + 1, 0);
  for (std::int32_t score : scores) ++counts[static_cast<std::size_t>(shown(score))];
  // The counts are never empty, so there is always a maximum to read. It is 0 only without scores,
  // and then every bar is skipped before the division by it.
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
