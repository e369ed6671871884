// The table's records as one HTML page: for each respondent, charts of the
// three scores over time against the level bands, a table of the records
// and the change since the previous and the first record; and, for two or
// more respondents, a cohort section with histograms, Cronbach's alpha and
// the statements' means. Valid HTML5 in UTF-8, with inline CSS and SVG
// only, no script and nothing fetched from anywhere.
#ifndef DASS42_TABLE_HTML_H_
#define DASS42_TABLE_HTML_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "questionnaire/types.h"
#include "table/rows.h"

namespace dass42 {

// `text` with &, <, >, " and ' written as character references, for the
// text of an element or the value of an attribute.
std::string html_escape(std::string_view text);

// The records of one respondent: those with the same first and last name.
struct respondent_records {
  std::string first_name;
  std::string last_name;
  std::vector<std::size_t> rows;  // indices into the rows, in date order
};

// The respondents of `rows`, ordered by last name, then first name, the
// exact saved words compared byte for byte. Each respondent's rows are in
// date order: those with a calendar date by their date, ties in the order
// of the files, then those without one in the order of the files.
std::vector<respondent_records> group_respondents(const std::vector<table_row>& rows);

// The change of scale `s` from the score `from` to `to`, as the page shows
// it: "Depression 24 → 15 (−9), severe → moderate".
std::string change_line(scale s, std::int32_t from, std::int32_t to);

// `value` in plain decimal with `digits` digits after the point, rounded;
// never "-0".
std::string fixed_point(double value, int digits);

// A file that gave no row, and why.
struct html_refusal {
  std::string file;
  std::string message;
};

// Collects the rows and the refused files, then writes the page to `out`
// when `finish` is called. Failures are left in `out`'s state.
class html_writer : public row_sink {
 public:
  explicit html_writer(std::ostream& out) : out_(out) {}
  void add(table_row&& row) override { rows_.push_back(std::move(row)); }
  void refuse(const std::string& file, const std::string& message) override {
    refused_.push_back(html_refusal{file, message});
  }

  // Writes the whole page.
  void finish() override;

 private:
  std::ostream& out_;
  std::vector<table_row> rows_;
  std::vector<html_refusal> refused_;
};

}  // namespace dass42

#endif  // DASS42_TABLE_HTML_H_
