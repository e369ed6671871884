/*
 * Checks the SVG text of the time chart and the histogram by searching it for pieces of markup and
 * of the description. The expected coordinates come from the same layout functions and constants
 * that the drawing uses, written with one decimal, so a change of layout moves both sides
 * together, while a change in attribute order or wording breaks a match. Scores, level words,
 * dates and counts are spelled out by hand instead. The time charts go through one helper that
 * turns rows into chart records; the histograms are fed summaries filled in directly.
 */
#include "table/svg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/table_rows.h"

namespace dass42 {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The SVG of the time chart of `s` for `rows`.
std::string time_chart(scale s, const std::vector<table_row>& rows, std::size_t undated,
                       std::string_view name = "Smith, Ann") {
  std::vector<chart_record> dated;
  // Each record points into `rows`, which must outlive the call below. A row with nothing missing
  // gets empty words, which is what makes its point filled and its lines solid.
  for (const table_row& row : rows) dated.push_back({&row, not_complete_words(row, false)});
  page_text out;
  write_time_chart(out, s, name, dated, undated);
  return out.str();
}

TEST(SvgTest, BandWordsAndLevels) {
  EXPECT_EQ(levels_text(scale::depression),
            "normal 0 to 9, mild 10 to 12, moderate 13 to 19, severe 20 to 26, "
            "extremely severe 27 to 42");
  EXPECT_EQ(band_words(scale_bands(scale::anxiety, kChartFrame)[1]), "mild 7 to 9");
}

// A respondent's chart: a point and a score per dated record, joined in
// time order, the first and the last date below, and a description that
// names each point and what is not drawn.
TEST(SvgTest, TimeChartDrawsEachDatedRecord) {
  // The last argument sets the score: 1 gives a stress score of 14 and 3 gives 42, the top of the
  // scale.
  const std::vector<table_row> rows = {row_of("a", "Ann", "Smith", "28/12/2026", 1),
                                       row_of("b", "Ann", "Smith", "4/1/2027", 3)};
  const std::string svg = time_chart(scale::stress, rows, 2);
  const chart_frame area = time_area(kChartFrame);
  // The earliest date lies on the left edge of the time area and the latest on its right edge. The
  // closing "/>" straight after the stroke width matters: a dashed line would have its dash
  // attribute there.
  EXPECT_THAT(svg, HasSubstr("<line x1=\"" + fixed_point(area.left, 1) + "\" y1=\"" +
                             fixed_point(score_y(kChartFrame, 14), 1) + "\" x2=\"" +
                             fixed_point(area.left + area.width, 1) + "\" y2=\"" +
                             fixed_point(score_y(kChartFrame, 42), 1) +
                             "\" stroke=\"#111\" stroke-width=\"1.5\"/>"));
  // The score axis names 0, each band's first score above normal at its
  // lower edge, where a line marks the edge, and the top.
  for (const level_band& band : scale_bands(scale::stress, kChartFrame)) {
    // Normal begins at 0, on the foot of the frame, where no edge line is drawn.
    if (band.level == severity::normal) continue;
    // A label too close to the one below is moved up, so this exact baseline holds only because
    // the edges of stress, 14, 18, 26 and 34, lie far enough apart.
    EXPECT_THAT(
        svg, HasSubstr("<text x=\"" + fixed_point(kChartFrame.left - kAxisLabelGap, 1) + "\" y=\"" +
                       fixed_point(band.y_bottom + kAxisLabelDrop, 1) + "\" text-anchor=\"end\">" +
                       std::to_string(band.lowest) + "</text>"));
    EXPECT_THAT(svg, HasSubstr("y1=\"" + fixed_point(band.y_bottom, 1) + "\" x2=\"" +
                               fixed_point(kChartFrame.left + kChartFrame.width, 1) + "\" y2=\"" +
                               fixed_point(band.y_bottom, 1) + "\" stroke=\"#333\"/>"));
  }
  // The name stands between Unicode isolate marks, which keep its writing direction from
  // reordering the words around it.
  EXPECT_THAT(svg, HasSubstr("<title>Stress of \u2068Smith, Ann\u2069</title>"));
  EXPECT_THAT(svg, HasSubstr(">14</text>"));
  EXPECT_THAT(svg, HasSubstr(">42</text>"));
  EXPECT_THAT(svg, HasSubstr(">28/12/2026</text>"));
  // The last of several ticks ends at the frame's right edge, so that its date does not run out of
  // the chart.
  EXPECT_THAT(svg, HasSubstr("text-anchor=\"end\">04/01/2027</text>"));
  EXPECT_THAT(
      svg, HasSubstr("<desc>Stress scores of \u2068Smith, Ann\u2069, on a scale from 0 to 42: 14, "
                     "mild, on 28/12/2026; 42, extremely severe, on 04/01/2027. Levels: "
                     "normal 0 to 13, mild 14 to 17, moderate 18 to 25, severe 26 to 33, "
                     "extremely severe 34 to 42. 2 records have no calendar date and are "
                     "not drawn.</desc>"));
  EXPECT_THAT(time_chart(scale::stress, {}, 1),
              HasSubstr("none with a calendar date. Levels: normal 0 to 13, mild 14 to 17, "
                        "moderate 18 to 25, severe 26 to 33, extremely severe 34 to 42. 1 record "
                        "has no calendar date and is not drawn."));
  // One record has no step to draw, and its filled point has no stroke width either. Its only tick
  // counts as neither first nor last, so it is centred and written once.
  const std::string alone = time_chart(scale::stress, {rows[0]}, 0, "<Ann & \"Bo\">");
  EXPECT_THAT(alone, Not(HasSubstr("stroke-width=\"1.5\"")));
  EXPECT_THAT(alone, HasSubstr("text-anchor=\"middle\">28/12/2026</text>"));
  EXPECT_EQ(alone.find("28/12/2026</text>"), alone.rfind("28/12/2026</text>"));
  EXPECT_THAT(alone, HasSubstr("scores of \u2068&lt;Ann &amp; &quot;Bo&quot;&gt;\u2069, on"));
  EXPECT_THAT(alone, Not(HasSubstr("not drawn")));
}

// The time axis's ticks read as their unit: a day as DD/MM/YYYY, a month as
// MM/YYYY, a year as YYYY.
TEST(SvgTest, TimeTicksReadAsTheirUnit) {
  const auto ticks_of = [](const std::string& from, const std::string& to) {
    return time_chart(scale::stress,
                      {row_of("a", "Ann", "Smith", from, 1), row_of("b", "Ann", "Smith", to, 1)},
                      0);
  };
  // The span picks the unit: 19 days give days, about three months give months, and nearly seven
  // years give years.
  EXPECT_THAT(ticks_of("1/3/2026", "20/3/2026"), HasSubstr(">10/03/2026</text>"));
  const std::string months = ticks_of("15/1/2026", "20/4/2026");
  // The leading ">" ties the match to the start of the label; without it "02/2026" would also be
  // found inside "01/02/2026".
  EXPECT_THAT(months, HasSubstr(">02/2026</text>"));
  EXPECT_THAT(months, Not(HasSubstr(">01/02/2026</text>")));
  const std::string years = ticks_of("1/6/2019", "1/3/2026");
  EXPECT_THAT(years, HasSubstr(">2022</text>"));
  EXPECT_THAT(years, Not(HasSubstr(">01/01/2022</text>")));
}

// The histogram draws the scores it is given, over bands that meet where
// their scores' bars meet, and counts each level below.
TEST(SvgTest, HistogramOfTheSummarysScores) {
  scale_summary summary;
  summary.scores = {3, 3, 25};
  // The counts are printed as given, not worked out from the scores, so they are set to agree: 3
  // and 3 are normal, 25 is severe.
  summary.level_counts = {2, 0, 0, 1, 0};
  page_text out;
  write_histogram(out, scale::depression, summary);
  const std::string svg = out.str();
  for (const histogram_bar& bar : histogram_bars(kChartFrame, summary.scores)) {
    // Half the gap is taken from each side of a bar, so its rectangle starts that far in.
    EXPECT_THAT(svg, HasSubstr("<rect x=\"" + fixed_point(bar.x + kBarGap / 2, 1) + "\" y=\"" +
                               fixed_point(bar.y_top, 1) + "\""));
  }
  for (const level_band& band : scale_bands(scale::depression, kChartFrame)) {
    EXPECT_THAT(svg, HasSubstr("<rect x=\"" + fixed_point(band.x_left, 1) + "\" y=\"" +
                               fixed_point(kChartFrame.top, 1) + "\" width=\"" +
                               fixed_point(band.x_right - band.x_left, 1) + "\""));
  }
  // The count axis: 0 at the foot, the largest count at the top.
  EXPECT_THAT(svg, HasSubstr("y=\"" + fixed_point(kChartFrame.top + kAxisLabelDrop, 1) +
                             "\" text-anchor=\"end\">2</text>"));
  EXPECT_THAT(svg, HasSubstr("y=\"" +
                             fixed_point(kChartFrame.top + kChartFrame.height + kAxisLabelDrop, 1) +
                             "\" text-anchor=\"end\">0</text>"));
  // Only scores that occur are listed, lowest first; the levels below are all listed, zeros
  // included.
  EXPECT_THAT(svg, HasSubstr("latest complete record of 3 respondents, from 0 to 42: 2 at 3, 1 at "
                             "25. Levels:"));
  EXPECT_THAT(svg, HasSubstr("<p class=\"levels\">normal 2 \u00b7 mild 0 \u00b7 moderate 0 \u00b7 "
                             "severe 1 \u00b7 extremely severe 0</p>"));
  scale_summary one;
  // A score above the top of the scale is counted in the bar at 42.
  one.scores = {50};
  page_text single;
  write_histogram(single, scale::anxiety, one);
  EXPECT_THAT(single.str(), HasSubstr("record of 1 respondent, from 0 to 42: 1 at 42."));
  page_text none;
  // With no scores there is no largest count to label, and the description says "none" in place of
  // a list.
  write_histogram(none, scale::anxiety, scale_summary{});
  EXPECT_THAT(none.str(), HasSubstr("record of 0 respondents, from 0 to 42: none. Levels:"));
}

}  // namespace
}  // namespace dass42
