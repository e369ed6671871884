#include "table/chart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questionnaire/entry_check.h"
#include "questionnaire/scoring.h"

namespace dass42 {
namespace {

// A height of 86 for 43 scores gives 2 units to each: the bottom is at 106, and the edge below
// score n at 106 - 2n.
constexpr chart_frame kFrame{10, 20, 200, 86};

// The band of `bands` that holds height `y`.
severity band_at(const std::vector<level_band>& bands, double y) {
  for (const level_band& band : bands) {
    // Strict on both sides, so a score standing on an edge belongs to no band and fails the test.
    if (y > band.y_top && y < band.y_bottom) return band.level;
  }
  ADD_FAILURE() << "no band holds " << y;
  return severity::normal;
}

// At the edges of the band table, the last score of a level stands in its
// band and the first of the next in the next band, for every scale; the
// bands tile the chart from 0 to 42 without a gap.
TEST(ChartTest, BandEdgesFallBetweenTheLevelsScores) {
  for (scale s : report_order) {
    const std::vector<level_band> bands = scale_bands(s, kFrame);
    ASSERT_EQ(bands.size(), 5u);
    EXPECT_DOUBLE_EQ(bands.front().y_bottom, kFrame.top + kFrame.height);
    EXPECT_DOUBLE_EQ(bands.back().y_top, kFrame.top);
    for (std::size_t k = 1; k < bands.size(); ++k) {
      EXPECT_DOUBLE_EQ(bands[k].y_bottom, bands[k - 1].y_top);
    }
    for (const severity_band& band : severity_bands) {
      if (band.on_scale != s) continue;
      for (std::int32_t score : {band.lowest, band.highest}) {
        if (score < 0 || score > kChartTop) continue;
        SCOPED_TRACE(std::string(display_name(s)) + " " + std::to_string(score));
        EXPECT_EQ(band_at(bands, score_y(kFrame, score)), band.level);
      }
    }
  }
  // Depression's 9 and 10, stress's 13 and 14, anxiety's 6 and 7.
  const std::vector<level_band> depression = scale_bands(scale::depression, kFrame);
  EXPECT_EQ(band_at(depression, score_y(kFrame, 9)), severity::normal);
  EXPECT_EQ(band_at(depression, score_y(kFrame, 10)), severity::mild);
  EXPECT_EQ(band_at(scale_bands(scale::stress, kFrame), score_y(kFrame, 13)), severity::normal);
  EXPECT_EQ(band_at(scale_bands(scale::stress, kFrame), score_y(kFrame, 14)), severity::mild);
  EXPECT_EQ(band_at(scale_bands(scale::anxiety, kFrame), score_y(kFrame, 6)), severity::normal);
  EXPECT_EQ(band_at(scale_bands(scale::anxiety, kFrame), score_y(kFrame, 7)), severity::mild);
  // Along a histogram the bands meet where the bars of their scores meet.
  EXPECT_DOUBLE_EQ(depression[1].x_left, kFrame.left + 10 * kFrame.width / 43);
  EXPECT_DOUBLE_EQ(depression[1].x_right, kFrame.left + 13 * kFrame.width / 43);
  EXPECT_DOUBLE_EQ(depression.front().x_left, kFrame.left);
  EXPECT_DOUBLE_EQ(depression.back().x_right, kFrame.left + kFrame.width);
  EXPECT_EQ(depression.back().lowest, 27);
  EXPECT_EQ(depression.back().highest, 42);
  EXPECT_EQ(depression.front().lowest, 0);
}

TEST(ChartTest, TimeIsProportionalToTheDays) {
  const std::vector<chart_point> points = time_points(kFrame, {100, 110, 140}, {5, 42, 50});
  ASSERT_EQ(points.size(), 3u);
  EXPECT_DOUBLE_EQ(points[0].x, 10);
  EXPECT_DOUBLE_EQ(points[1].x, 60);
  EXPECT_DOUBLE_EQ(points[2].x, 210);
  EXPECT_DOUBLE_EQ(points[1].y, points[2].y);
  EXPECT_LT(points[1].y, points[0].y);
  EXPECT_DOUBLE_EQ(points[2].y, score_y(kFrame, kChartTop));
  EXPECT_EQ(points[2].score, 50);

  // All on one day: evenly spaced; one alone: in the middle.
  const std::vector<chart_point> same = time_points(kFrame, {7, 7, 7}, {1, 2, 3});
  EXPECT_DOUBLE_EQ(same[0].x, 10);
  EXPECT_DOUBLE_EQ(same[1].x, 110);
  EXPECT_DOUBLE_EQ(same[2].x, 210);
  EXPECT_DOUBLE_EQ(time_points(kFrame, {7}, {-3}).front().x, 110);
  EXPECT_DOUBLE_EQ(time_points(kFrame, {7}, {-3}).front().y, score_y(kFrame, 0));
  EXPECT_TRUE(time_points(kFrame, {}, {}).empty());

  // The points keep clear of the frame's sides by the same inset.
  const chart_frame area = time_area(kFrame);
  EXPECT_DOUBLE_EQ(area.left, kFrame.left + kTimeInset);
  EXPECT_DOUBLE_EQ(area.left + area.width, kFrame.left + kFrame.width - kTimeInset);
  EXPECT_DOUBLE_EQ(area.top, kFrame.top);
  EXPECT_DOUBLE_EQ(area.height, kFrame.height);
}

// Records of one day stand apart around it, in the order given, and the
// axis stays proportional to the days; a point's words stay inside the
// chart and clear of the dates below it.
TEST(ChartTest, RecordsOfOneDayStandApart) {
  const std::vector<chart_point> points = time_points(kFrame, {0, 10, 10, 10, 20}, {1, 2, 3, 4, 5});
  ASSERT_EQ(points.size(), 5u);
  EXPECT_DOUBLE_EQ(points[0].x, 10);
  EXPECT_DOUBLE_EQ(points[1].x, 110 - kSameDaySpread);
  EXPECT_DOUBLE_EQ(points[2].x, 110);
  EXPECT_DOUBLE_EQ(points[3].x, 110 + kSameDaySpread);
  EXPECT_DOUBLE_EQ(points[4].x, 210);
  const std::vector<chart_point> pair = time_points(kFrame, {0, 0, 20}, {1, 2, 3});
  EXPECT_DOUBLE_EQ(pair[0].x, 10 - kSameDaySpread / 2);
  EXPECT_DOUBLE_EQ(pair[1].x, 10 + kSameDaySpread / 2);
  // Many on one day spread no wider than the inset on each side.
  const std::vector<chart_point> many =
      time_points(kFrame, {0, 5, 5, 5, 5, 5, 5, 5, 5, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_DOUBLE_EQ(many[8].x - many[1].x, 2 * kTimeInset);

  const chart_point low{200, kFrame.top + kFrame.height - 1, 0};
  const point_note right_low = note_place(kFrame, low);
  EXPECT_TRUE(right_low.runs_left);
  EXPECT_DOUBLE_EQ(right_low.x, 200 + kPointRadius);
  EXPECT_DOUBLE_EQ(right_low.y, low.y - kPointLabelRise - kPointNoteGap);
  const chart_point high{20, kFrame.top + 1, 42};
  const point_note left_high = note_place(kFrame, high);
  EXPECT_FALSE(left_high.runs_left);
  EXPECT_DOUBLE_EQ(left_high.x, 20 - kPointRadius);
  EXPECT_DOUBLE_EQ(left_high.y, high.y + kPointNoteGap + kPointRadius);
  // At the very middle a point counts as high and left.
  const chart_point middle{kFrame.left + kFrame.width / 2, kFrame.top + kFrame.height / 2, 21};
  const point_note at_middle = note_place(kFrame, middle);
  EXPECT_FALSE(at_middle.runs_left);
  EXPECT_DOUBLE_EQ(at_middle.y, middle.y + kPointNoteGap + kPointRadius);
}

// The time axis is marked by days up to three months, by months up to
// three years and by years beyond: at least three ticks past three months,
// no more than fit side by side.
TEST(ChartTest, TimeTicksByTheSpan) {
  const chart_frame area = time_area(kChartFrame);
  const auto day = [](int year, int month, int d) { return day_number({year, month, d}); };
  struct tick_case {
    const char* what;
    long first, last;
    time_unit unit;
    std::vector<std::string> dates;  // YYYY-MM-DD
  };
  const std::vector<tick_case> cases = {
      {"one day", day(2026, 3, 5), day(2026, 3, 5), time_unit::day, {"2026-03-05"}},
      {"a week", day(2026, 3, 5), day(2026, 3, 12), time_unit::day, {"2026-03-05", "2026-03-12"}},
      {"two months",
       day(2026, 3, 5),
       day(2026, 5, 4),
       time_unit::day,
       {"2026-03-05", "2026-04-04", "2026-05-04"}},
      {"just over three months",
       day(2026, 3, 2),
       day(2026, 6, 3),
       time_unit::month,
       {"2026-04-01", "2026-05-01", "2026-06-01"}},
      {"five months, every other one",
       day(2026, 1, 15),
       day(2026, 6, 20),
       time_unit::month,
       {"2026-02-01", "2026-04-01", "2026-06-01"}},
      {"two years",
       day(2025, 12, 20),
       day(2027, 12, 1),
       time_unit::month,
       {"2026-01-01", "2026-07-01", "2027-01-01", "2027-07-01"}},
      {"across years",
       day(2019, 6, 1),
       day(2026, 3, 1),
       time_unit::year,
       {"2020-01-01", "2022-01-01", "2024-01-01", "2026-01-01"}},
  };
  for (const tick_case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<time_tick> ticks = time_ticks(area, c.first, c.last);
    std::vector<std::string> dates;
    for (const time_tick& tick : ticks) {
      dates.push_back(iso_date(tick.date));
      EXPECT_EQ(tick.unit, c.unit);
      EXPECT_GE(tick.x, area.left);
      EXPECT_LE(tick.x, area.left + area.width);
    }
    EXPECT_EQ(dates, c.dates);
    if (c.last - c.first > kDayTicksUpTo) {
      EXPECT_GE(ticks.size(), 3u);
    }
  }
  EXPECT_DOUBLE_EQ(time_ticks(area, 10, 10).front().x, area.left + area.width / 2);
  // The edges of each way of marking: 14 days get a middle tick, 13 do not;
  // 92 days are marked by days, 93 by months; three years and two days by
  // months, a day more by years.
  const long from = day(2026, 1, 1);
  EXPECT_EQ(time_ticks(area, from, from + 13).size(), 2u);
  EXPECT_EQ(time_ticks(area, from, from + 14).size(), 3u);
  EXPECT_EQ(time_ticks(area, from, from + kDayTicksUpTo).front().unit, time_unit::day);
  EXPECT_EQ(time_ticks(area, from, from + kDayTicksUpTo + 1).front().unit, time_unit::month);
  EXPECT_EQ(time_ticks(area, from, from + kMonthTicksUpTo).front().unit, time_unit::month);
  EXPECT_EQ(time_ticks(area, from, from + kMonthTicksUpTo + 1).front().unit, time_unit::year);
  // Every day across the century and leap edges comes back as itself.
  for (const calendar_date edge :
       {calendar_date{1970, 1, 1}, calendar_date{2000, 2, 28}, calendar_date{2100, 2, 27},
        calendar_date{2399, 12, 25}, calendar_date{2400, 2, 27}, calendar_date{9999, 11, 1}}) {
    for (long d = day_number(edge) - 40; d <= day_number(edge) + 40; ++d) {
      const calendar_date back = date_of_day(d);
      ASSERT_EQ(day_number(back), d) << iso_date(back);
      ASSERT_TRUE(calendar_date_of(iso_date(back)).has_value()) << iso_date(back);
    }
  }
  for (long d : {-1L, 0L, 59L, 20808L, 2932896L}) {
    EXPECT_EQ(day_number(date_of_day(d)), d) << d;
  }
  EXPECT_EQ(iso_date(date_of_day(20808)), "2026-12-21");
}

// No two pieces of text take boxes that meet; a box is as wide as its
// characters at the widest of the font's common letters.
TEST(ChartTest, LabelsDoNotOverprint) {
  const text_box a = box_of(100, 50, text_anchor::middle, 4, kTextSize);
  EXPECT_DOUBLE_EQ(a.right - a.left, 4 * 0.7 * kTextSize);
  EXPECT_DOUBLE_EQ(a.left, 100 - 2 * 0.7 * kTextSize);
  EXPECT_DOUBLE_EQ(box_of(100, 50, text_anchor::end, 4, kTextSize).right, 100);
  EXPECT_DOUBLE_EQ(box_of(100, 50, text_anchor::start, 4, kTextSize).left, 100);
  EXPECT_LT(a.top, 50);
  EXPECT_GT(a.bottom, 50);
  label_space space;
  EXPECT_TRUE(space.place(a));
  EXPECT_FALSE(space.place(box_of(110, 55, text_anchor::start, 2, kTextSize)));
  EXPECT_TRUE(space.place(box_of(a.right, 50, text_anchor::start, 2, kTextSize)));
  EXPECT_TRUE(space.place(box_of(100, 50 + 12, text_anchor::middle, 4, kTextSize)));
  EXPECT_FALSE(space.fits(box_of(100, 50 + 11, text_anchor::middle, 4, kTextSize)));
  // Boxes that only touch, on any side, do not overprint.
  label_space edges;
  const text_box square{10, 10, 20, 20};
  ASSERT_TRUE(edges.place(square));
  for (const text_box touching : {text_box{20, 10, 30, 20}, text_box{0, 10, 10, 20},
                                  text_box{10, 20, 20, 30}, text_box{10, 0, 20, 10}}) {
    EXPECT_TRUE(edges.fits(touching));
  }
  EXPECT_FALSE(edges.fits(text_box{19.9, 19.9, 30, 30}));
}

TEST(ChartTest, HistogramBarsCountEachScore) {
  const std::vector<histogram_bar> bars = histogram_bars(kFrame, {3, 3, 40, -5, 99});
  // -5 counts at 0 and 99 at 42, so the five scores make four bars; a score with no count gets
  // none.
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_EQ(bars[0].score, 0);
  EXPECT_EQ(bars[0].count, 1u);
  EXPECT_EQ(bars[1].score, 3);
  EXPECT_EQ(bars[1].count, 2u);
  EXPECT_DOUBLE_EQ(bars[1].y_top, kFrame.top);
  // One count against the largest, 2, makes a bar of half the frame's height.
  EXPECT_DOUBLE_EQ(bars[0].y_top, kFrame.top + kFrame.height / 2);
  EXPECT_EQ(bars[2].score, 40);
  EXPECT_EQ(bars[3].score, 42);
  EXPECT_DOUBLE_EQ(bars[1].x, kFrame.left + 3 * kFrame.width / 43);
  EXPECT_DOUBLE_EQ(histogram_x(kFrame, 3), bars[1].x + bars[1].width / 2);
}

}  // namespace
}  // namespace dass42
