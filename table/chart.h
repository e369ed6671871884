// Where the page's charts put things: the frame of a chart, the level
// bands of a scale, the scores of one respondent against time, a histogram
// of a cohort's scores, and the places of their labels, all in the units
// of the SVG that draws them. Geometry only; the SVG text is written
// elsewhere.
#ifndef DASS42_TABLE_CHART_H_
#define DASS42_TABLE_CHART_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "questionnaire/entry_check.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/types.h"

namespace dass42 {

// The highest score a chart shows: every statement of a scale at the
// legend's highest rating (14 statements of 3).
inline constexpr std::int32_t kChartTop =
    kItemsPerScale * static_cast<std::int32_t>(rating_legend.size() - 1);
static_assert(kChartTop == 42, "14 statements rated 0 to 3");

// The plotting area of a chart, in SVG units, y growing downwards.
struct chart_frame {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The size of every chart of the page, its plotting area, and where its
// labels stand from the things they label.
inline constexpr double kChartWidth = 300;
inline constexpr double kChartHeight = 210;
inline constexpr chart_frame kChartFrame{30, 26, 262, 150};
inline constexpr double kTitleBaseline = 16;  // the chart's title, from the top
inline constexpr double kBandLabelInset = 3;  // a band's word, in from its lower left corner
inline constexpr double kAxisLabelGap = 4;    // a score's label, left of the frame
inline constexpr double kAxisLabelDrop = 3;   // and below its height, to centre it
inline constexpr double kPointLabelRise = 7;  // a point's score, above the point
inline constexpr double kPointRadius = 3.5;
inline constexpr double kPointNoteGap = 12.5;   // a point's words, beyond its score
inline constexpr double kBottomLabelDrop = 14;  // dates and scores, below the frame
inline constexpr double kTimeInset = 14;        // the first and last point, in from the sides
inline constexpr double kSameDaySpread = 6;     // between records of one day
inline constexpr double kBarGap = 1;            // between neighbouring histogram bars

// The scores labelled along a histogram's axis of scores.
inline constexpr std::array<std::int32_t, 5> kScoreTicks = {0, 10, 20, 30, kChartTop};

// The height in the frame of `score` (held to 0 to 42); a whole score
// stands at the middle of its own unit, so that a band's edge falls half
// way between the last score of one level and the first of the next.
double score_y(const chart_frame& frame, std::int32_t score);

// One level's band: for the scores `lowest` to `highest` as the chart
// shows them (0 to 42), from `y_top` down to `y_bottom` across a time
// chart, and from `x_left` to `x_right` along a histogram.
struct level_band {
  severity level;
  std::int32_t lowest;
  std::int32_t highest;
  double y_top;
  double y_bottom;
  double x_left;
  double x_right;
};

// The five bands of scale `s`, from normal up, with the edges of the band
// table: the edge between two levels lies between their scores.
std::vector<level_band> scale_bands(scale s, const chart_frame& frame);

// The part of `frame` where a time chart's points stand, clear of the
// sides where the axis labels are.
chart_frame time_area(const chart_frame& frame);

// One point of a respondent's chart.
struct chart_point {
  double x;
  double y;
  std::int32_t score;
};

// The points of `scores` at the day numbers `days` (as `day_number` gives
// them, in order): the time axis proportional to the days between the
// first and the last, records of one day a little apart around it in the
// order given, one point alone in the middle, and points evenly spaced
// when all days are the same. A score outside 0 to 42 is drawn at its
// nearer end.
std::vector<chart_point> time_points(const chart_frame& frame, const std::vector<long>& days,
                                     const std::vector<std::int32_t>& scores);

// Where the words of a point stand: above its score in the lower half of
// `frame`, below the point in the upper half, so that they stay clear of
// the dates below the frame and the title above it; running left from the
// point in the right half, right from it in the left half, so that they
// stay inside the chart.
struct point_note {
  double x;
  double y;
  bool runs_left;
};
point_note note_place(const chart_frame& frame, const chart_point& point);

// Where a piece of text stands from its x: its start, middle or end.
enum class text_anchor { start, middle, end };

// The box a piece of text takes: `characters` characters of the page's
// font (DejaVu Sans) at `size` units, anchored at `x` on the baseline `y`.
// The font cannot be measured here, so the width is estimated on the safe
// side: each character as wide as the font's widest common letters.
struct text_box {
  double left;
  double top;
  double right;
  double bottom;
};
text_box box_of(double x, double y, text_anchor anchor, std::size_t characters, double size);

// The text of one chart placed so far, so that no two pieces overprint:
// `place` takes a box that meets none of those taken, and refuses one
// that meets any.
class label_space {
 public:
  // Whether `box` meets no box taken.
  bool fits(const text_box& box) const;
  // Takes `box`, whatever it meets, for text that must be drawn.
  void take(const text_box& box) { taken_.push_back(box); }
  // Takes `box` when it fits; returns whether it did.
  bool place(const text_box& box);

 private:
  std::vector<text_box> taken_;
};

// The size of the charts' text, in SVG units.
inline constexpr double kTextSize = 10;

// The longest spans, in days, whose time axis is marked by days, and by
// months; beyond, by years.
inline constexpr long kDayTicksUpTo = 92;
inline constexpr long kMonthTicksUpTo = 3 * 366;

// A tick of a time chart's axis: a day, the first of a month or the first
// of a year, by the span of the chart.
enum class time_unit { day, month, year };
struct time_tick {
  double x;
  calendar_date date;
  time_unit unit;
};

// The ticks of a time chart over `area` from day `first` to day `last` (as
// `day_number` gives them): for a span of up to three months its first and
// last day, and the day between them when the span is two weeks or more;
// for up to three years, the first days of months; beyond, the first days
// of years; at least three on a span longer than three months, and as
// many as fit side by side. One day alone gets one tick, in the middle.
std::vector<time_tick> time_ticks(const chart_frame& area, long first, long last);

// The calendar date of day number `day` (as `day_number` counts them).
calendar_date date_of_day(long day);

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
