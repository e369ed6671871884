// The page's two charts as SVG: a respondent's scores on one scale over
// time, against the scale's level bands, and a histogram of the cohort's
// scores on one scale. Every coordinate comes from table/chart; the text
// goes through the page's text builder.
#ifndef DASS42_TABLE_SVG_H_
#define DASS42_TABLE_SVG_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "questionnaire/types.h"
#include "table/chart.h"
#include "table/cohort.h"
#include "table/markup.h"
#include "table/rows.h"

namespace dass42 {

// The words of one band, with its scores: "mild 10 to 12".
std::string band_words(const level_band& band);

// The levels of scale `s` in words, each band's words after the last:
// "normal 0 to 9, mild 10 to 12, ...".
std::string levels_text(scale s);

// One record on a respondent's chart: its row, and what keeps it from
// being complete, in words, empty when it is complete.
struct chart_record {
  const table_row* row;
  std::string not_complete;
};

// Writes the chart of scale `s` for the respondent called `name`: the
// records of `dated` (each with a calendar date, in time order) as points
// joined by a line, a record that is not complete hollow, with its words
// below it and a dashed line into and out of it; and a description that
// names each point and counts the `undated` records that it cannot draw.
void write_time_chart(page_text& out, scale s, std::string_view name,
                      const std::vector<chart_record>& dated, std::size_t undated);

// Writes the histogram of the cohort's scores on scale `s`, and the count
// in each level below it.
void write_histogram(page_text& out, scale s, const scale_summary& summary);

}  // namespace dass42

#endif  // DASS42_TABLE_SVG_H_
