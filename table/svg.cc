#include "table/svg.h"

#include <algorithm>
#include <array>

#include "questionnaire/entry_check.h"
#include "questionnaire/scoring.h"
#include "table/columns.h"

namespace dass42 {
namespace {

// Each level's fill, light to dark: one blue hue rising in darkness, which
// readers with any colour vision, and a greyscale print, tell apart; the
// words are written on the bands as well.
constexpr std::array<markup, 5> kLevelFills = {"#f2f6fa"_html, "#dae6f2"_html, "#bcd2e8"_html,
                                               "#97badb"_html, "#7aa5cf"_html};
static_assert(kLevelFills.size() == static_cast<std::size_t>(severity::extremely_severe) + 1,
              "one fill per severity");

// The fill of `level`'s band.
markup fill_of(severity level) { return kLevelFills[static_cast<std::size_t>(level)]; }

// A filled rectangle.
void write_rect(page_text& out, double x, double y, double width, double height, markup fill) {
  out << "<rect x=\""_html << coordinate(x) << "\" y=\""_html << coordinate(y) << "\" width=\""_html
      << coordinate(width) << "\" height=\""_html << coordinate(height) << "\" fill=\""_html << fill
      << "\"/>"_html;
}

// The outline of `frame`.
void write_outline(page_text& out, const chart_frame& frame) {
  out << "<rect x=\""_html << coordinate(frame.left) << "\" y=\""_html << coordinate(frame.top)
      << "\" width=\""_html << coordinate(frame.width) << "\" height=\""_html
      << coordinate(frame.height) << "\" fill=\"none\" stroke=\"#555\"/>"_html;
}

// A label at (x, y), anchored at its `anchor` ("start", "middle", "end").
void write_label(page_text& out, double x, double y, markup anchor, const std::string& text) {
  out << "<text x=\""_html << coordinate(x) << "\" y=\""_html << coordinate(y)
      << "\" text-anchor=\""_html << anchor << "\">"_html << plain(text) << "</text>"_html;
}

// The opening of an SVG of the page's size, with its accessible name
// `named` and its description, for screen readers, and the `heading`
// written above the chart.
void open_svg(page_text& out, std::string_view heading, const std::string& named,
              const std::string& description) {
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 "_html << coordinate(kChartWidth)
      << " "_html << coordinate(kChartHeight) << "\" width=\""_html << coordinate(kChartWidth, 0)
      << "\" height=\""_html << coordinate(kChartHeight, 0) << "\" role=\"img\"><title>"_html
      << plain(named) << "</title><desc>"_html << plain(description) << "</desc>"_html;
  out << "<text x=\""_html << coordinate(kChartFrame.left) << "\" y=\""_html
      << coordinate(kTitleBaseline, 0) << "\" class=\"score\">"_html << plain(heading)
      << "</text>"_html;
}

// A line from (x1, y1) to (x2, y2) in the colour of the bands' edges.
void write_edge(page_text& out, double x1, double y1, double x2, double y2) {
  out << "<line x1=\""_html << coordinate(x1) << "\" y1=\""_html << coordinate(y1)
      << "\" x2=\""_html << coordinate(x2) << "\" y2=\""_html << coordinate(y2)
      << "\" stroke=\"#333\"/>"_html;
}

// Writes the bands of scale `s` across `frame`, each labelled with its
// word, and the frame's outline.
void write_bands(page_text& out, scale s, const chart_frame& frame) {
  const std::vector<level_band> bands = scale_bands(s, frame);
  for (const level_band& band : bands) {
    write_rect(out, frame.left, band.y_top, frame.width, band.y_bottom - band.y_top,
               fill_of(band.level));
    out << "<text class=\"band\" x=\""_html << coordinate(frame.left + kBandLabelInset)
        << "\" y=\""_html << coordinate(band.y_bottom - kBandLabelInset) << "\">"_html
        << plain(level_word(band.level)) << "</text>"_html;
  }
  // Each edge between two levels as a line, and its first score beside it
  // on the score axis, with 0 and the top.
  for (std::size_t k = 1; k < bands.size(); ++k) {
    write_edge(out, frame.left, bands[k].y_bottom, frame.left + frame.width, bands[k].y_bottom);
  }
  write_outline(out, frame);
  const auto tick = [&](std::int32_t score, double y) {
    write_label(out, frame.left - kAxisLabelGap, y + kAxisLabelDrop, "end"_html,
                number_text(score));
  };
  tick(0, score_y(frame, 0));
  for (std::size_t k = 1; k < bands.size(); ++k) tick(bands[k].lowest, bands[k].y_bottom);
  tick(kChartTop, score_y(frame, kChartTop));
}

}  // namespace

std::string band_words(const level_band& band) {
  return std::string(level_word(band.level)) + " " + number_text(band.lowest) + " to " +
         number_text(band.highest);
}

std::string levels_text(scale s) {
  std::string words;
  for (const level_band& band : scale_bands(s, kChartFrame)) {
    words += (words.empty() ? "" : ", ") + band_words(band);
  }
  return words;
}

void write_time_chart(page_text& out, scale s, std::string_view name,
                      const std::vector<chart_record>& dated, std::size_t undated) {
  std::vector<long> days;
  std::vector<std::int32_t> scores;
  for (const chart_record& record : dated) {
    days.push_back(day_number(*record.row->date));
    scores.push_back(record.row->fields.scores[s]);
  }
  const std::vector<chart_point> points = time_points(time_area(kChartFrame), days, scores);
  std::string description = std::string(display_name(s)) + " scores of " + isolated(name) +
                            ", on a scale from 0 to " + number_text(kChartTop) + ":";
  if (points.empty()) description += " none with a calendar date.";
  for (std::size_t k = 0; k < points.size(); ++k) {
    description += (k == 0 ? " " : "; ") + number_text(points[k].score) + ", " +
                   std::string(level_word(classify(s, points[k].score))) + ", on " +
                   date_shown(*dated[k].row->date);
    if (!dated[k].not_complete.empty()) description += " (" + dated[k].not_complete + ")";
  }
  if (!points.empty()) description += ".";
  description += " Levels: " + levels_text(s) + ".";
  if (undated > 0) {
    description += " " + count_text(undated, "record has", "records have") +
                   " no calendar date and " + (undated == 1 ? "is" : "are") + " not drawn.";
  }
  open_svg(out, display_name(s), std::string(display_name(s)) + " of " + isolated(name),
           description);
  write_bands(out, s, kChartFrame);
  // Each step between two records, dashed into and out of one that is not
  // complete.
  for (std::size_t k = 1; k < points.size(); ++k) {
    const bool solid = dated[k - 1].not_complete.empty() && dated[k].not_complete.empty();
    out << "<line x1=\""_html << coordinate(points[k - 1].x) << "\" y1=\""_html
        << coordinate(points[k - 1].y) << "\" x2=\""_html << coordinate(points[k].x)
        << "\" y2=\""_html << coordinate(points[k].y)
        << "\" stroke=\"#111\" stroke-width=\"1.5\""_html
        << (solid ? "/>"_html : " stroke-dasharray=\"4 3\"/>"_html);
  }
  for (std::size_t k = 0; k < points.size(); ++k) {
    const chart_point& point = points[k];
    const bool complete = dated[k].not_complete.empty();
    out << "<circle cx=\""_html << coordinate(point.x) << "\" cy=\""_html << coordinate(point.y)
        << "\" r=\""_html << coordinate(kPointRadius)
        << (complete
                ? "\" fill=\"#111\"/>"_html
                : "\" fill=\"#fff\" stroke=\"#111\" stroke-width=\"1.5\" class=\"not-complete\"/>"_html);
    out << "<text class=\"score\" x=\""_html << coordinate(point.x) << "\" y=\""_html
        << coordinate(point.y - kPointLabelRise) << "\" text-anchor=\"middle\">"_html
        << whole(point.score) << "</text>"_html;
    if (!complete) {
      const point_note note = note_place(kChartFrame, point);
      out << "<text class=\"band\" x=\""_html << coordinate(note.x) << "\" y=\""_html
          << coordinate(note.y) << "\" text-anchor=\""_html
          << (note.runs_left ? "end"_html : "start"_html) << "\">"_html
          << plain(dated[k].not_complete) << "</text>"_html;
    }
  }
  if (!points.empty()) {
    const double bottom = kChartFrame.top + kChartFrame.height + kBottomLabelDrop;
    write_label(out, points.front().x, bottom, points.size() > 1 ? "start"_html : "middle"_html,
                date_shown(*dated.front().row->date));
    if (points.size() > 1) {
      write_label(out, kChartFrame.left + kChartFrame.width, bottom, "end"_html,
                  date_shown(*dated.back().row->date));
    }
  }
  out << "</svg>"_html;
}

void write_histogram(page_text& out, scale s, const scale_summary& summary) {
  const std::vector<histogram_bar> bars = histogram_bars(kChartFrame, summary.scores);
  std::string description = std::string(display_name(s)) +
                            " scores of the latest complete record of " +
                            count_text(summary.scores.size(), "respondent", "respondents") +
                            ", from 0 to " + number_text(kChartTop) + ":";
  for (std::size_t k = 0; k < bars.size(); ++k) {
    description +=
        (k == 0 ? " " : ", ") + std::to_string(bars[k].count) + " at " + number_text(bars[k].score);
  }
  description += (bars.empty() ? " none." : ".") + std::string(" Levels: ") + levels_text(s) + ".";
  open_svg(out, display_name(s), std::string(display_name(s)) + " of all respondents", description);
  // The level bands stand behind the bars, side by side across the scores,
  // a line at each edge between two of them.
  const std::vector<level_band> bands = scale_bands(s, kChartFrame);
  for (const level_band& band : bands) {
    write_rect(out, band.x_left, kChartFrame.top, band.x_right - band.x_left, kChartFrame.height,
               fill_of(band.level));
  }
  const double base = kChartFrame.top + kChartFrame.height;
  for (std::size_t k = 1; k < bands.size(); ++k) {
    write_edge(out, bands[k].x_left, kChartFrame.top, bands[k].x_left, base);
  }
  for (const histogram_bar& bar : bars) {
    write_rect(out, bar.x + kBarGap / 2, bar.y_top, bar.width - kBarGap, base - bar.y_top,
               "#111"_html);
  }
  write_outline(out, kChartFrame);
  // The count axis: none at the foot, the largest count at the top.
  std::size_t most = 0;
  for (const histogram_bar& bar : bars) most = std::max(most, bar.count);
  write_label(out, kChartFrame.left - kAxisLabelGap, base + kAxisLabelDrop, "end"_html, "0");
  if (most > 0) {
    write_label(out, kChartFrame.left - kAxisLabelGap, kChartFrame.top + kAxisLabelDrop, "end"_html,
                std::to_string(most));
  }
  for (std::int32_t score : kScoreTicks) {
    write_label(out, histogram_x(kChartFrame, score), base + kBottomLabelDrop, "middle"_html,
                number_text(score));
  }
  out << "</svg><p class=\"levels\">"_html;
  for (std::size_t level = 0; level < summary.level_counts.size(); ++level) {
    out << (level == 0 ? ""_html : " \u00b7 "_html)
        << plain(level_word(static_cast<severity>(level))) << " "_html
        << whole(static_cast<long long>(summary.level_counts[level]));
  }
  out << "</p>"_html;
}

}  // namespace dass42
