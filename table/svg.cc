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

// The characters of `text` (valid UTF-8), for the width of its box.
std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// The attribute value of `anchor`.
markup anchor_name(text_anchor anchor) {
  return anchor == text_anchor::start    ? "start"_html
         : anchor == text_anchor::middle ? "middle"_html
                                         : "end"_html;
}

// How a piece of text claims its place among the chart's others.
enum class claim {
  must,  // drawn, whatever it meets: it is placed before anything it could meet
  fits,  // drawn only where it meets nothing placed before it
};

// Writes `text` at (x, y), anchored at `anchor`, of class `kind` (none when
// empty), when `how` lets it stand in `space`.
void write_text(page_text& out, label_space& space, double x, double y, text_anchor anchor,
                std::string_view text, markup kind, claim how) {
  const text_box box = box_of(x, y, anchor, characters(text), kTextSize);
  if (how == claim::must) {
    space.take(box);
  } else if (!space.place(box)) {
    return;
  }
  out << "<text"_html;
  if (!kind.view().empty()) out << " class=\""_html << kind << "\""_html;
  out << " x=\""_html << coordinate(x) << "\" y=\""_html << coordinate(y)
      << "\" text-anchor=\""_html << anchor_name(anchor) << "\">"_html << plain(text)
      << "</text>"_html;
}

// The opening of an SVG of the page's size, with its accessible name
// `named` and its description, for screen readers, and the `heading`
// written above the chart.
void open_svg(page_text& out, label_space& space, std::string_view heading,
              const std::string& named, const std::string& description) {
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 "_html << coordinate(kChartWidth)
      << " "_html << coordinate(kChartHeight) << "\" width=\""_html << coordinate(kChartWidth, 0)
      << "\" height=\""_html << coordinate(kChartHeight, 0) << "\" role=\"img\"><title>"_html
      << plain(named) << "</title><desc>"_html << plain(description) << "</desc>"_html;
  write_text(out, space, kChartFrame.left, kTitleBaseline, text_anchor::start, heading,
             "score"_html, claim::must);
}

// A line from (x1, y1) to (x2, y2) in the colour of the bands' edges.
void write_edge(page_text& out, double x1, double y1, double x2, double y2) {
  out << "<line x1=\""_html << coordinate(x1) << "\" y1=\""_html << coordinate(y1)
      << "\" x2=\""_html << coordinate(x2) << "\" y2=\""_html << coordinate(y2)
      << "\" stroke=\"#333\"/>"_html;
}

// Writes the bands of a time chart across `frame`, a line at each edge
// between two levels, and the frame's outline.
void write_bands(page_text& out, const std::vector<level_band>& bands, const chart_frame& frame) {
  for (const level_band& band : bands) {
    write_rect(out, frame.left, band.y_top, frame.width, band.y_bottom - band.y_top,
               fill_of(band.level));
  }
  for (std::size_t k = 1; k < bands.size(); ++k) {
    write_edge(out, frame.left, bands[k].y_bottom, frame.left + frame.width, bands[k].y_bottom);
  }
  write_outline(out, frame);
}

// Writes the score axis at the left of `frame`: 0, each edge's first score
// at the edge, and the top. A label that would meet the one below it moves
// up just clear of it, so that all of them stand.
void write_score_axis(page_text& out, label_space& space, const std::vector<level_band>& bands,
                      const chart_frame& frame) {
  std::vector<std::pair<std::int32_t, double>> ticks = {{0, score_y(frame, 0)}};
  for (std::size_t k = 1; k < bands.size(); ++k)
    ticks.push_back({bands[k].lowest, bands[k].y_bottom});
  ticks.push_back({kChartTop, score_y(frame, kChartTop)});
  const double height = box_of(0, 0, text_anchor::end, 1, kTextSize).bottom -
                        box_of(0, 0, text_anchor::end, 1, kTextSize).top;
  double lowest_top = frame.top + frame.height + height;  // the top of the box below
  for (const auto& [score, y] : ticks) {
    const double baseline = std::min(y + kAxisLabelDrop, lowest_top - 0.24 * kTextSize - 0.1);
    write_text(out, space, frame.left - kAxisLabelGap, baseline, text_anchor::end,
               number_text(score), ""_html, claim::must);
    lowest_top = baseline - 0.93 * kTextSize;
  }
}

// Writes each band's word where it meets no text placed before it: at its
// lower edge, on alternate sides, so that neighbouring words stand apart.
void write_band_words(page_text& out, label_space& space, const std::vector<level_band>& bands,
                      const chart_frame& frame) {
  for (std::size_t k = 0; k < bands.size(); ++k) {
    const bool left = k % 2 == 0;
    write_text(out, space,
               left ? frame.left + kBandLabelInset : frame.left + frame.width - kBandLabelInset,
               bands[k].y_bottom - kBandLabelInset, left ? text_anchor::start : text_anchor::end,
               level_word(bands[k].level), "band"_html, claim::fits);
  }
}

// The text of a tick of the time axis: "07/09/2026", "09/2026", "2026".
std::string tick_text(const time_tick& tick) {
  const std::string shown = date_shown(tick.date);
  return tick.unit == time_unit::day     ? shown
         : tick.unit == time_unit::month ? shown.substr(3)
                                         : shown.substr(6);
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
  label_space space;
  open_svg(out, space, display_name(s), std::string(display_name(s)) + " of " + isolated(name),
           description);
  const std::vector<level_band> bands = scale_bands(s, kChartFrame);
  write_bands(out, bands, kChartFrame);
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
    out << "<circle cx=\""_html << coordinate(points[k].x) << "\" cy=\""_html
        << coordinate(points[k].y) << "\" r=\""_html << coordinate(kPointRadius)
        << (dated[k].not_complete.empty()
                ? "\" fill=\"#111\"/>"_html
                : "\" fill=\"#fff\" stroke=\"#111\" stroke-width=\"1.5\" class=\"not-complete\"/>"_html);
  }
  // The text, in the order of what must stand: the axes, the latest
  // point's score, the words of records that are not complete from the
  // latest back, the band words, and the other scores from the latest
  // back. What meets text placed before it is left out; every value is in
  // the description and the records table too.
  write_score_axis(out, space, bands, kChartFrame);
  if (!points.empty()) {
    const double bottom = kChartFrame.top + kChartFrame.height + kBottomLabelDrop;
    const chart_frame area = time_area(kChartFrame);
    const std::vector<time_tick> ticks = time_ticks(area, days.front(), days.back());
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      // The first and the last of several stand inside the frame.
      const bool first = k == 0 && ticks.size() > 1 && ticks[k].x <= area.left + 1;
      const bool last =
          k + 1 == ticks.size() && ticks.size() > 1 && ticks[k].x >= area.left + area.width - 1;
      write_text(out, space, last ? kChartFrame.left + kChartFrame.width : ticks[k].x, bottom,
                 first  ? text_anchor::start
                 : last ? text_anchor::end
                        : text_anchor::middle,
                 tick_text(ticks[k]), ""_html, claim::fits);
    }
  }
  const auto score_label = [&](std::size_t k, claim how) {
    write_text(out, space, points[k].x, points[k].y - kPointLabelRise, text_anchor::middle,
               number_text(points[k].score), "score"_html, how);
  };
  if (!points.empty()) score_label(points.size() - 1, claim::must);
  for (std::size_t k = points.size(); k-- > 0;) {
    if (dated[k].not_complete.empty()) continue;
    const point_note note = note_place(kChartFrame, points[k]);
    write_text(out, space, note.x, note.y, note.runs_left ? text_anchor::end : text_anchor::start,
               dated[k].not_complete, "band"_html, claim::fits);
  }
  write_band_words(out, space, bands, kChartFrame);
  for (std::size_t k = points.size(); k-- > 1;) score_label(k - 1, claim::fits);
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
  label_space space;
  open_svg(out, space, display_name(s), std::string(display_name(s)) + " of all respondents",
           description);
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
  const double axis = kChartFrame.left - kAxisLabelGap;
  write_text(out, space, axis, base + kAxisLabelDrop, text_anchor::end, "0", ""_html, claim::must);
  if (most > 0) {
    write_text(out, space, axis, kChartFrame.top + kAxisLabelDrop, text_anchor::end,
               std::to_string(most), ""_html, claim::must);
  }
  for (std::int32_t score : kScoreTicks) {
    write_text(out, space, histogram_x(kChartFrame, score), base + kBottomLabelDrop,
               text_anchor::middle, number_text(score), ""_html, claim::must);
  }
  // Each band's word below the scores, in the middle of its band, where it
  // meets no other.
  for (const level_band& band : bands) {
    write_text(out, space, (band.x_left + band.x_right) / 2, base + 2 * kBottomLabelDrop,
               text_anchor::middle, level_word(band.level), "band"_html, claim::fits);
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
