/*
 * Turns the collected rows into one HTML page with inline styles and SVG charts. The finish step
 * groups row indices by respondent, then passes the rows and each group to the section writers,
 * which append to a shared text buffer that is flushed to the output after each respondent and
 * once more at the end. Charts, change lines and tables hold pointers or indices into the same row
 * vector, so it must not change while the page is being made. Helpers that build names, dates and
 * descriptions return plain text, and the code that puts it into markup escapes it, once.
 */
#include "table/html.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "questionnaire/entry_check.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "table/chart.h"
#include "table/columns.h"
#include "table/statistics.h"

namespace dass42 {
namespace {

using refusal = html_refusal;

// The page's text as it is made, appended to a string rather than through a
// stream, which costs more than the text itself; written out a section at
// a time.
class page_text {
 public:
  // Each overload returns the page itself so that calls chain as they do on a stream.
  page_text& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  page_text& operator<<(char c) {
    text_ += c;
    return *this;
  }
  // The two number overloads are needed because an int would otherwise convert silently to char
  // and append a single byte instead of its digits. An argument of another integer type, such as
  // long long, is ambiguous and has to be turned into text first.
  page_text& operator<<(int number) { return *this << std::to_string(number); }
  page_text& operator<<(std::size_t number) { return *this << std::to_string(number); }

  // Writes what was made to `out`, and starts again.
  void write_to(std::ostream& out) {
    out << text_;
    // Without this the next call would write the earlier sections again.
    text_.clear();
  }

 private:
  std::string text_;
};

// The scales as the page shows them, side by side: Depression, Anxiety,
// Stress, the order of the questionnaire's introduction.
constexpr std::array<scale, kScaleCount> kPageOrder = {scale::depression, scale::anxiety,
                                                       scale::stress};

// Each level's fill, light to dark: one blue hue rising in darkness, which
// readers with any colour vision, and a greyscale print, tell apart; the
// words are written on the bands as well.
constexpr std::array<std::string_view, 5> kLevelFills = {"#f2f6fa", "#dae6f2", "#bcd2e8", "#97badb",
                                                         "#7aa5cf"};
// The fills are indexed by the severity's numeric value, so the values must run from 0 to
// extremely_severe without a gap. The counts in write_histogram rest on the same numbering.
static_assert(kLevelFills.size() == static_cast<std::size_t>(severity::extremely_severe) + 1,
              "one fill per severity");

// A respondent's charts and the cohort's histograms, in SVG units.
constexpr double kChartWidth = 300;
constexpr double kChartHeight = 210;
// Left, top, width and height: the plot spans x 30 to 292 and y 26 to 176 of the 300 by 210
// drawing. The 30 units on the left hold the score labels, the 26 above hold the title, and the 34
// below hold the dates or scores.
constexpr chart_frame kChartFrame{30, 26, 262, 150};

// Goes into the style element unescaped, so it must not contain a closing style tag. The class
// names here have to match those the writers below put out; "incomplete", for one, stripes a row's
// cells. In print, each section that directly follows another starts a new page.
constexpr std::string_view kStyle =
    "body{font-family:system-ui,-apple-system,'Segoe UI',Roboto,Arial,sans-serif;color:#111;"
    "margin:1.5em auto;max-width:64em;padding:0 1em;line-height:1.35}"
    "h1{font-size:1.5em;margin:0 0 .2em}"
    "h2{font-size:1.25em;margin:1.5em 0 .4em;border-bottom:2px solid #555}"
    "h3{font-size:1em;margin:.8em 0 .3em}"
    "p,ul{margin:.3em 0}"
    ".charts{display:flex;gap:10px}"
    ".chart{flex:1 1 0;min-width:0}"
    "svg{display:block;width:100%;height:auto}"
    "svg text{font-family:inherit;font-size:10px;fill:#111}"
    "svg .band{font-size:9px;fill:#333}"
    "svg .score{font-size:10px;font-weight:bold}"
    ".note,.levels{font-size:.85em;margin:.2em 0 .6em}"
    "table{border-collapse:collapse;font-size:.85em;margin:.4em 0}"
    "th,td{border:1px solid #aaa;padding:2px 6px;text-align:left;vertical-align:top}"
    "th{background:#eee}"
    "td.n{text-align:right;font-variant-numeric:tabular-nums}"
    "tr.incomplete td{font-style:italic;"
    "background:repeating-linear-gradient(135deg,#fff 0 4px,#e4e4e4 4px 6px)}"
    "@page{size:A4;margin:12mm}"
    "@media print{body{margin:0;padding:0;max-width:none;font-size:8.5pt}"
    "section+section{break-before:page}"
    "svg,.chart,tr{break-inside:avoid}"
    "table{font-size:7.5pt}"
    ".items{font-size:6.5pt}.items td,.items th{padding:0 3px}"
    "h2{margin-top:0}}";

// The text of a whole number, with a true minus sign when negative.
std::string signed_text(long long value) {
  // The sign is U+2212, meant for text that is read. Coordinates go through fixed_point instead,
  // which writes the ASCII hyphen that SVG attributes need.
  if (value < 0) return "\u2212" + std::to_string(-value);
  return std::to_string(value);
}

// `value` as SVG writes a coordinate: one digit after the point.
std::string coordinate(double value) { return fixed_point(value, 1); }

// What the page says of one record's date: the calendar date as
// YYYY-MM-DD, or the word as typed.
std::string date_text(const table_row& row) {
  // The typed word is returned unescaped, so a caller must pass the result through html_escape, as
  // write_change does.
  return row.date ? iso_date(*row.date) : row.fields.who.date;
}

// A respondent's name as headings show it: "Smith, Ann".
std::string respondent_name(const respondent_records& who) {
  // Without a last name the first name stands alone, so no heading starts with a comma. The result
  // is unescaped: write_respondent escapes it for the heading, and open_svg escapes the
  // description that contains it.
  if (who.last_name.empty()) return who.first_name;
  return who.last_name + ", " + who.first_name;
}

// The words of scale `s`'s band `level`, with its scores: "mild, 10 to 12".
std::string band_words(const level_band& band) {
  return std::string(level_word(band.level)) + " " + std::to_string(band.lowest) + " to " +
         std::to_string(band.highest);
}

// Writes the bands of scale `s` across `frame`, each labelled with its word.
void write_bands(page_text& out, scale s, const chart_frame& frame) {
  for (const level_band& band : scale_bands(s, frame)) {
    // SVG paints in document order, so the bands must be written before the lines, points and
    // labels that lie on them. Since y grows downwards, a band's height is its bottom less its
    // top.
    out << "<rect x=\"" << coordinate(frame.left) << "\" y=\"" << coordinate(band.y_top)
        << "\" width=\"" << coordinate(frame.width) << "\" height=\""
        << coordinate(band.y_bottom - band.y_top) << "\" fill=\""
        << kLevelFills[static_cast<std::size_t>(band.level)] << "\"/>";
    // The word sits 3 units in from the band's lower left corner.
    out << "<text class=\"band\" x=\"" << coordinate(frame.left + 3) << "\" y=\""
        << coordinate(band.y_bottom - 3) << "\">" << level_word(band.level) << "</text>";
  }
  // The outline has no fill, as a filled rectangle drawn last would hide the bands.
  out << "<rect x=\"" << coordinate(frame.left) << "\" y=\"" << coordinate(frame.top)
      << "\" width=\"" << coordinate(frame.width) << "\" height=\"" << coordinate(frame.height)
      << "\" fill=\"none\" stroke=\"#555\"/>";
}

// Writes the vertical axis of scores 0 to 42 at the left of `frame`.
void write_score_axis(page_text& out, const chart_frame& frame) {
  for (std::int32_t score : {0, 10, 20, 30, 42}) {
    // A text's y is its baseline, so 3 units are added to bring the middle of the digits about
    // level with the score's height.
    out << "<text x=\"" << coordinate(frame.left - 4) << "\" y=\""
        << coordinate(score_y(frame, score) + 3) << "\" text-anchor=\"end\">" << score << "</text>";
  }
}

// The opening of an SVG with its title and description, for screen readers.
void open_svg(page_text& out, const std::string& title, const std::string& description) {
  // The viewBox only fixes the proportions; the style sheet stretches the drawing to its column.
  // Title and description are escaped here, so callers pass them as plain text, and escaping them
  // earlier would show the references themselves.
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << coordinate(kChartWidth)
      << " " << coordinate(kChartHeight) << "\" role=\"img\"><title>" << html_escape(title)
      << "</title><desc>" << html_escape(description) << "</desc>";
  out << "<text x=\"" << coordinate(kChartFrame.left) << "\" y=\"16\" class=\"score\">"
      << html_escape(title) << "</text>";
}

// The levels of scale `s` in words, for a description.
std::string levels_in_words(scale s) {
  std::string words = "Levels:";
  bool first = true;
  // Only the words and score limits of the bands are used, so the frame passed here has no effect
  // on the text.
  for (const level_band& band : scale_bands(s, kChartFrame)) {
    words += (first ? " " : ", ") + band_words(band);
    first = false;
  }
  return words + ".";
}

// The records of one respondent in the order their charts draw them: those
// with a calendar date.
struct dated_records {
  std::vector<const table_row*> rows;
  std::size_t undated = 0;
};

// Writes the chart of scale `s` for `dated`.
void write_time_chart(page_text& out, scale s, const std::string& name,
                      const dated_records& dated) {
  // Days and scores run parallel to dated.rows, and the code below pairs point k with row k again,
  // so time_points must return one point per record in the same order.
  std::vector<long> days;
  std::vector<std::int32_t> scores;
  for (const table_row* row : dated.rows) {
    // Reading the date without a check relies on dated_of, which lets in only rows that have one.
    days.push_back(day_number(*row->date));
    scores.push_back(row->fields.scores[s]);
  }
  // The points keep clear of the frame's sides, where the axis labels are.
  const chart_frame inner{kChartFrame.left + 14, kChartFrame.top, kChartFrame.width - 28,
                          kChartFrame.height};
  const std::vector<chart_point> points = time_points(inner, days, scores);
  std::string description =
      std::string(display_name(s)) + " scores of " + name + ", on a scale from 0 to 42:";
  if (points.empty()) description += " none with a calendar date.";
  for (std::size_t k = 0; k < points.size(); ++k) {
    const table_row& row = *dated.rows[k];
    // Entries are separated by semicolons because each has commas of its own, as in "24, severe,
    // on 2026-12-19".
    description += (k == 0 ? " " : "; ") + std::to_string(points[k].score) + ", " +
                   std::string(level_word(classify(s, points[k].score))) + ", on " +
                   iso_date(*row.date);
  }
  if (!points.empty()) description += ".";
  description += " " + levels_in_words(s);
  if (dated.undated > 0) {
    description += " " + std::to_string(dated.undated) +
                   (dated.undated == 1 ? " record has" : " records have") +
                   " no calendar date and is not drawn.";
  }
  // The order sets what covers what: bands first, then the line, then the points and their scores
  // on top.
  open_svg(out, std::string(display_name(s)), description);
  write_bands(out, s, kChartFrame);
  write_score_axis(out, kChartFrame);
  // A line needs two points; a single record is drawn as a circle alone.
  if (points.size() > 1) {
    out << "<polyline fill=\"none\" stroke=\"#111\" stroke-width=\"1.5\" points=\"";
    for (std::size_t k = 0; k < points.size(); ++k) {
      out << (k == 0 ? "" : " ") << coordinate(points[k].x) << "," << coordinate(points[k].y);
    }
    out << "\"/>";
  }
  for (const chart_point& point : points) {
    out << "<circle cx=\"" << coordinate(point.x) << "\" cy=\"" << coordinate(point.y)
        << "\" r=\"3.5\" fill=\"#111\"/>";
    out << "<text class=\"score\" x=\"" << coordinate(point.x) << "\" y=\""
        << coordinate(point.y - 7) << "\" text-anchor=\"middle\">" << signed_text(point.score)
        << "</text>";
  }
  if (!points.empty()) {
    // This is 26 + 150 + 14 = 190, below the frame and still inside the height of 210.
    const double bottom = kChartFrame.top + kChartFrame.height + 14;
    // The first date starts at the first point, or is centred under it when it is the only one.
    out << "<text x=\"" << coordinate(points.front().x) << "\" y=\"" << coordinate(bottom)
        << "\" text-anchor=\"" << (points.size() > 1 ? "start" : "middle") << "\">"
        << iso_date(*dated.rows.front()->date) << "</text>";
    // The last date ends at the frame's right edge rather than at its point. A second label for a
    // single record would only repeat the same date.
    if (points.size() > 1) {
      out << "<text x=\"" << coordinate(kChartFrame.left + kChartFrame.width) << "\" y=\""
          << coordinate(bottom) << "\" text-anchor=\"end\">" << iso_date(*dated.rows.back()->date)
          << "</text>";
    }
  }
  out << "</svg>";
}

// A score with its level's word: "24 severe".
std::string score_cell(scale s, std::int32_t score) {
  return signed_text(score) + " " + std::string(level_word(classify(s, score)));
}

// Writes the table of one respondent's records.
void write_records_table(page_text& out, const std::vector<const table_row*>& rows) {
  out << "<table><thead><tr><th>Date</th><th>File</th>";
  for (scale s : kPageOrder) out << "<th>" << display_name(s) << "</th>";
  out << "<th>Answered</th><th>Warnings</th></tr></thead><tbody>";
  for (const table_row* row : rows) {
    // Completeness comes from the row's own flag and is shown twice, by the row's stripes and by a
    // word in the Answered cell, so it doesn't depend on the styling.
    out << (row->complete ? "<tr>" : "<tr class=\"incomplete\">");
    out << "<td>" << html_escape(row->fields.who.date);
    // A date that could not be read as a calendar date is still shown as typed, with this note to
    // explain its absence from the charts.
    if (!row->date) out << " (not a calendar date)";
    out << "</td><td>" << html_escape(row->file) << "</td>";
    for (scale s : kPageOrder) {
      out << "<td>" << score_cell(s, row->fields.scores[s]) << "</td>";
    }
    out << "<td class=\"n\">" << row->fields.answered << " of " << kItemCount
        << (row->complete ? "" : ", incomplete") << "</td><td>";
    for (std::size_t k = 0; k < row->fields.warnings.size(); ++k) {
      // Each warning is escaped by itself so that the line breaks between them remain markup.
      out << (k == 0 ? "" : "<br>") << html_escape(row->fields.warnings[k]);
    }
    out << "</td></tr>";
  }
  out << "</tbody></table>";
}

// Writes the change from `earlier` to `latest`, one line per scale.
void write_change(page_text& out, std::string_view what, const table_row& earlier,
                  const table_row& latest) {
  out << "<p>From the " << what << " record (" << html_escape(date_text(earlier))
      << ") to the latest (" << html_escape(date_text(latest)) << "):</p><ul>";
  for (scale s : kPageOrder) {
    // The line goes in unescaped. That holds as long as change_line is built only from scale
    // names, level words and numbers, and never from typed text.
    out << "<li>" << change_line(s, earlier.fields.scores[s], latest.fields.scores[s]) << "</li>";
  }
  out << "</ul>";
}

// The rows of one respondent that count for its charts and changes.
dated_records dated_of(const std::vector<table_row>& rows, const respondent_records& who) {
  dated_records dated;
  // The indices are already in date order from group_respondents, so the dated rows come out
  // earliest first. Callers take front() as the first record and back() as the latest.
  for (std::size_t index : who.rows) {
    if (rows[index].date) {
      // The pointers stay valid only while the vector of rows is neither changed nor destroyed.
      dated.rows.push_back(&rows[index]);
    } else {
      ++dated.undated;
    }
  }
  return dated;
}

// Writes one respondent's section.
void write_respondent(page_text& out, const std::vector<table_row>& rows,
                      const respondent_records& who) {
  const std::string name = respondent_name(who);
  const dated_records dated = dated_of(rows, who);
  out << "<section class=\"respondent\"><h2>" << html_escape(name) << "</h2>";
  out << "<p class=\"note\">" << who.rows.size() << (who.rows.size() == 1 ? " record" : " records");
  if (dated.undated > 0) {
    out << "; " << dated.undated << (dated.undated == 1 ? " has" : " have")
        << " no calendar date, so the charts leave " << (dated.undated == 1 ? "it" : "them")
        << " out, and the table below lists " << (dated.undated == 1 ? "it" : "them");
  }
  out << ".</p><div class=\"charts\">";
  for (scale s : kPageOrder) {
    out << "<div class=\"chart\">";
    write_time_chart(out, s, name, dated);
    out << "</div>";
  }
  out << "</div>";
  // The change is between records in the order of time: the dated ones,
  // or, without any, all of them in the order of the files.
  std::vector<const table_row*> in_time = dated.rows;
  if (in_time.empty()) {
    for (std::size_t index : who.rows) in_time.push_back(&rows[index]);
  }
  out << "<h3>Change</h3>";
  // Undated records do not count once there is a dated one: one dated and two undated records give
  // no change.
  if (in_time.size() < 2) {
    out << "<p>One record in time, so no change to show yet.</p>";
  } else {
    write_change(out, "previous", *in_time[in_time.size() - 2], *in_time.back());
    // With exactly two records the first is also the previous one, and its change is already
    // written. With three, the lines compare the second with the third, then the first with the
    // third.
    if (in_time.size() > 2) write_change(out, "first", *in_time.front(), *in_time.back());
  }
  out << "<h3>Records</h3>";
  std::vector<const table_row*> listed;
  // The table lists all of the respondent's rows, unlike the charts, with the undated ones at the
  // end.
  for (std::size_t index : who.rows) listed.push_back(&rows[index]);
  write_records_table(out, listed);
  out << "</section>";
}

// Writes the histogram of `scores` on scale `s`, with the count in each
// level below it.
void write_histogram(page_text& out, scale s, const std::vector<std::int32_t>& scores) {
  std::array<std::size_t, 5> in_level{};
  // Each score lands in one level, so the five counts add up to the number of respondents.
  for (std::int32_t score : scores) ++in_level[static_cast<std::size_t>(classify(s, score))];
  std::string description = std::string(display_name(s)) + " scores of the latest record of " +
                            std::to_string(scores.size()) + " respondents, from 0 to 42:";
  const std::vector<histogram_bar> bars = histogram_bars(kChartFrame, scores);
  for (std::size_t k = 0; k < bars.size(); ++k) {
    description += (k == 0 ? " " : ", ") + std::to_string(bars[k].count) + " at " +
                   std::to_string(bars[k].score);
  }
  description += ". " + levels_in_words(s);
  open_svg(out, std::string(display_name(s)), description);
  // The level bands stand behind the bars, side by side across the scores.
  for (const level_band& band : scale_bands(s, kChartFrame)) {
    // The scores 0 to 42 are 43 values, so a width divided by 86 is half of one score's share,
    // here 262 / 86 or about 3.05 units. Widening a band by that much on both sides takes in the
    // whole of its lowest and highest bars.
    const double left = histogram_x(kChartFrame, band.lowest) - kChartFrame.width / 86;
    const double right = histogram_x(kChartFrame, band.highest) + kChartFrame.width / 86;
    out << "<rect x=\"" << coordinate(left) << "\" y=\"" << coordinate(kChartFrame.top)
        << "\" width=\"" << coordinate(right - left) << "\" height=\""
        << coordinate(kChartFrame.height) << "\" fill=\""
        << kLevelFills[static_cast<std::size_t>(band.level)] << "\"/>";
  }
  for (const histogram_bar& bar : bars) {
    // Taking half a unit off each side leaves a thin gap between neighbouring bars, so that they
    // can be told apart.
    out << "<rect x=\"" << coordinate(bar.x + 0.5) << "\" y=\"" << coordinate(bar.y_top)
        << "\" width=\"" << coordinate(bar.width - 1) << "\" height=\""
        << coordinate(kChartFrame.top + kChartFrame.height - bar.y_top) << "\" fill=\"#111\"/>";
  }
  out << "<rect x=\"" << coordinate(kChartFrame.left) << "\" y=\"" << coordinate(kChartFrame.top)
      << "\" width=\"" << coordinate(kChartFrame.width) << "\" height=\""
      << coordinate(kChartFrame.height) << "\" fill=\"none\" stroke=\"#555\"/>";
  const double bottom = kChartFrame.top + kChartFrame.height + 14;
  for (std::int32_t score : {0, 10, 20, 30, 42}) {
    out << "<text x=\"" << coordinate(histogram_x(kChartFrame, score)) << "\" y=\""
        << coordinate(bottom) << "\" text-anchor=\"middle\">" << score << "</text>";
  }
  out << "</svg><p class=\"levels\">";
  // A level with no respondents is listed too, with 0. The cast back to severity relies on the
  // values running from 0 in the order of the fills.
  for (std::size_t level = 0; level < in_level.size(); ++level) {
    out << (level == 0 ? "" : " \u00b7 ") << level_word(static_cast<severity>(level)) << " "
        << in_level[level];
  }
  out << "</p>";
}

// Writes the table of the files that gave no row, when there are any.
void write_refused(page_text& out, const std::vector<refusal>& refused) {
  if (refused.empty()) return;
  out << "<table><thead><tr><th>File refused</th><th>Why</th></tr></thead><tbody>";
  for (const refusal& file : refused) {
    out << "<tr><td>" << html_escape(file.file) << "</td><td>" << html_escape(file.message)
        << "</td></tr>";
  }
  out << "</tbody></table>";
}

// Writes the cohort's section.
void write_cohort(page_text& out, const std::vector<table_row>& rows,
                  const std::vector<respondent_records>& respondents,
                  const std::vector<refusal>& refused) {
  out << "<section class=\"cohort\"><h2>All respondents</h2>";
  out << "<p>" << rows.size() << " records of " << respondents.size() << " respondents; "
      << refused.size() << (refused.size() == 1 ? " file" : " files") << " refused.</p>";
  write_refused(out, refused);
  out << "<h3>Scores at each respondent's latest record</h3><div class=\"charts\">";
  // Each respondent's latest dated record, or without one the last in file
  // order, found once for the three scales.
  std::vector<const table_row*> latest;
  for (const respondent_records& who : respondents) {
    const dated_records dated = dated_of(rows, who);
    // Without dated rows the highest index is the record read last. A respondent has at least one
    // row, since a group exists only once a row was put in it, so max_element never meets an empty
    // range.
    latest.push_back(dated.rows.empty() ? &rows[*std::max_element(who.rows.begin(), who.rows.end())]
                                        : dated.rows.back());
  }
  for (scale s : kPageOrder) {
    std::vector<std::int32_t> scores;
    for (const table_row* last : latest) scores.push_back(last->fields.scores[s]);
    out << "<div class=\"chart\">";
    write_histogram(out, s, scores);
    out << "</div>";
  }
  out << "</div>";

  // Cronbach's alpha over the complete records.
  std::vector<const table_row*> complete;
  for (const table_row& row : rows) {
    if (row.complete) complete.push_back(&row);
  }
  out << "<h3>Reliability</h3><table><thead><tr><th>Scale</th><th>Cronbach's \u03b1</th>"
         "<th>n</th></tr></thead><tbody>";
  for (scale s : kPageOrder) {
    // One line per complete record and one column per statement of this scale. Walking item_bank
    // in the same order for each record keeps a column on the same statement throughout.
    std::vector<std::vector<double>> matrix;
    for (const table_row* row : complete) {
      std::vector<double> items;
      for (const item& i : item_bank) {
        if (i.on_scale == s) items.push_back(row->fields.answers[i.number]);
      }
      matrix.push_back(std::move(items));
    }
    const std::optional<double> alpha = cronbach_alpha(matrix);
    // No alpha gives the words "not computed", while n is still shown, even when it is 0.
    out << "<tr><td>" << display_name(s) << "</td><td class=\"n\">"
        << (alpha ? fixed_point(*alpha, 2) : std::string("not computed")) << "</td><td class=\"n\">"
        << complete.size() << "</td></tr>";
  }
  out << "</tbody></table><p class=\"note\">Over the complete records: all 42 statements "
         "answered, every answer 0 to 3.</p>";

  out << "<h3>Statements</h3><table class=\"items\"><thead><tr><th>Item</th><th>Scale</th>"
         "<th>Statement</th><th>Mean</th><th>SD</th><th>Answered</th></tr></thead><tbody>";
  for (const item& i : item_bank) {
    running_moments answers;
    for (const table_row& row : rows) {
      // Answers fill the statements from the first on, so a number above the answered count has no
      // answer and must not be averaged in. Incomplete records still add what they have, which is
      // why the Answered column can differ between statements and from the n above.
      if (i.number <= row.fields.answered) answers.add(row.fields.answers[i.number]);
    }
    const std::optional<double> mean = answers.mean();
    const std::optional<double> deviation = answers.deviation();
    out << "<tr><td class=\"n\">" << i.number << "</td><td>" << display_name(i.on_scale)
        << "</td><td>" << html_escape(i.text) << "</td><td class=\"n\">"
        << (mean ? fixed_point(*mean, 2) : std::string("\u2013")) << "</td><td class=\"n\">"
        << (deviation ? fixed_point(*deviation, 2) : std::string("\u2013"))
        << "</td><td class=\"n\">" << answers.count() << "</td></tr>";
  }
  out << "</tbody></table></section>";
}

}  // namespace

// Works in a single pass over the bytes, so the ampersand of a reference just written is not
// escaped again: "<b>" becomes "&lt;b&gt;". The bytes of a multibyte UTF-8 character are all above
// the ASCII range and pass through unchanged.
std::string html_escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Collects row indices under the pair of last and first name. The map keeps its keys sorted, which
// gives the respondents their order without a separate sort.
std::vector<respondent_records> group_respondents(const std::vector<table_row>& rows) {
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> by_name;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    by_name[{rows[k].fields.who.last_name, rows[k].fields.who.first_name}].push_back(k);
  }
  std::vector<respondent_records> respondents;
  for (auto& [name, indices] : by_name) {
    // The sort must be stable: indices were added in file order, and records with equal dates, or
    // with none, keep that order.
    std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
      const std::optional<calendar_date>& x = rows[a].date;
      const std::optional<calendar_date>& y = rows[b].date;
      // A dated row comes before an undated one, and two undated rows compare as equal. Returning
      // true for both directions would break the strict ordering that the sort requires.
      if (!x || !y) return x.has_value() && !y.has_value();
      return std::tie(x->year, x->month, x->day) < std::tie(y->year, y->month, y->day);
    });
    // The key holds the last name first, while the struct starts with the first name, hence the
    // swap.
    respondents.push_back({name.second, name.first, std::move(indices)});
  }
  return respondents;
}

std::string change_line(scale s, std::int32_t from, std::int32_t to) {
  // Widened before subtracting, because scores can come from answers counted as typed and the
  // difference of two 32-bit values may not fit in 32 bits.
  const long long difference = static_cast<long long>(to) - from;
  std::string line =
      std::string(display_name(s)) + " " + signed_text(from) + " \u2192 " + signed_text(to) + " (";
  // A minus comes from signed_text, so only a rise needs its sign added; an unchanged score reads
  // "(0)".
  if (difference > 0) line += "+";
  line += signed_text(difference) + "), ";
  line += std::string(level_word(classify(s, from))) + " \u2192 " +
          std::string(level_word(classify(s, to)));
  return line;
}

// Scales the value to a whole number, rounds it, and splits the digits again. The scaled value
// must fit in a long long.
std::string fixed_point(double value, int digits) {
  long long scale_by = 1;
  for (int k = 0; k < digits; ++k) scale_by *= 10;
  // Halves round away from zero. The sign is taken after rounding, so -0.04 with one digit becomes
  // 0 and is written "0.0".
  const long long whole = std::llround(value * static_cast<double>(scale_by));
  const long long magnitude = std::llabs(whole);
  std::string text = (whole < 0 ? "-" : "") + std::to_string(magnitude / scale_by);
  if (digits > 0) {
    std::string fraction = std::to_string(magnitude % scale_by);
    // The remainder loses its leading zeros and is padded back to full width: 3.07 with two digits
    // gives 307, then 3 and 7, and so "3.07".
    text += "." + std::string(static_cast<std::size_t>(digits) - fraction.size(), '0') + fraction;
  }
  return text;
}

// Must run after the last row or refusal was added, and once only, as the rows are kept and a
// second call would write a second page.
void html_writer::finish() {
  const std::vector<respondent_records> respondents = group_respondents(rows_);
  page_text page;
  // The policy in the head blocks scripts and loading from elsewhere; it allows inline styles,
  // which the style element below needs.
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
          "style-src 'unsafe-inline'; script-src 'none'\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>DASS-42 records</title>\n<style>"
       << kStyle << "</style>\n</head>\n<body>\n<h1>DASS-42 records</h1>\n";
  page << "<p class=\"note\">" << rows_.size() << (rows_.size() == 1 ? " record" : " records")
       << " of " << respondents.size() << (respondents.size() == 1 ? " respondent" : " respondents")
       << ". Records with the same first and last name are one respondent. Levels: ";
  bool first = true;
  for (scale s : kPageOrder) {
    page << (first ? "" : "; ") << display_name(s) << " ";
    first = false;
    bool first_band = true;
    for (const level_band& band : scale_bands(s, kChartFrame)) {
      page << (first_band ? "" : ", ") << band_words(band);
      first_band = false;
    }
  }
  page << ".</p>\n";
  if (rows_.empty()) page << "<p>No record gave a row.</p>\n";
  for (const respondent_records& who : respondents) {
    write_respondent(page, rows_, who);
    page << "\n";
    // The head leaves together with the first respondent. Flushing after each one keeps the buffer
    // to about a section instead of the whole page.
    page.write_to(out_);
  }
  // The cohort section lists the refused files itself, so they get a section of their own only
  // when there is no cohort, and are never shown twice.
  if (respondents.size() >= 2) {
    write_cohort(page, rows_, respondents, refused_);
  } else if (!refused_.empty()) {
    page << "<section class=\"refused\"><h2>Files refused</h2>";
    write_refused(page, refused_);
    page << "</section>";
  }
  if (respondents.size() >= 2 || !refused_.empty()) page << "\n";
  page << "</body>\n</html>\n";
  // Writes whatever is left: the cohort or refused files and the closing tags, or the entire page
  // when there were no respondents.
  page.write_to(out_);
}

}  // namespace dass42
