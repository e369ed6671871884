// The table's records as one HTML page: for each respondent, charts of the
// three scores over time against the level bands, a table of the records
// and the change since the previous and the first record; and, for two or
// more respondents, a cohort section with histograms, Cronbach's alpha and
// the statements' means. Valid HTML5 in UTF-8, with inline CSS and SVG
// only, no script and nothing fetched from anywhere.
#ifndef DASS42_TABLE_HTML_H_
#define DASS42_TABLE_HTML_H_

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "table/rows.h"
#include "table/sections.h"

namespace dass42 {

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
