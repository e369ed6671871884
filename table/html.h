// The table's records as one HTML page: what it is and when it was made,
// an overview of every respondent; for each respondent, charts of the
// three scores over time against the level bands, a table of the records
// and the change since the previous and the first record; and, for two or
// more respondents, a cohort section with histograms, Cronbach's alpha and
// the statements' means. Valid HTML5 in UTF-8, with inline CSS and SVG
// only, no script and nothing fetched from anywhere.
#ifndef DASS42_TABLE_HTML_H_
#define DASS42_TABLE_HTML_H_

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "questionnaire/entry_check.h"
#include "table/rows.h"
#include "table/sections.h"

namespace dass42 {

// What the page says of its own making: the day, the version of the
// program, and how many files it was given, refused ones included.
struct page_origin {
  std::optional<calendar_date> made_on;  // nothing when the clock could not be read
  std::string version;
  std::size_t files = 0;
};

// Collects the rows and the refused files, then writes the page to `out`
// when `finish` is called. Failures are left in `out`'s state.
class html_writer : public row_sink {
 public:
  html_writer(std::ostream& out, page_origin origin) : out_(out), origin_(std::move(origin)) {}
  void add(table_row&& row) override { rows_.push_back(std::move(row)); }
  void refuse(const std::string& file, const std::string& message) override {
    refused_.push_back(html_refusal{file, message});
  }

  // Writes the whole page.
  void finish() override;

 private:
  std::ostream& out_;
  page_origin origin_;
  std::vector<table_row> rows_;
  std::vector<html_refusal> refused_;
};

// Collects the rows and the refused files, then writes a folder of pages
// when `finish` is called: `index.html`, with the overview (each name a
// link to that respondent's page), the cohort and the files refused; and
// one page of each respondent's own records alone, named by `page_names`,
// which links back to it. The folder is prepared before (see
// `prepare_page_folder`). A page that cannot be written gets a line
// "dass42-table: could not write FILE: reason" on `err`, and `failed`
// tells it.
class html_folder_writer : public row_sink {
 public:
  html_folder_writer(std::string folder, page_origin origin, std::ostream& err)
      : folder_(std::move(folder)), origin_(std::move(origin)), err_(err) {}
  void add(table_row&& row) override { rows_.push_back(std::move(row)); }
  void refuse(const std::string& file, const std::string& message) override {
    refused_.push_back(html_refusal{file, message});
  }

  // Writes every page.
  void finish() override;

  // Whether a page could not be written.
  bool failed() const { return failed_; }

 private:
  // Writes `page` as the file `name` of the folder; false after its line.
  bool write(const std::string& name, const page_text& page);

  std::string folder_;
  page_origin origin_;
  std::ostream& err_;
  std::vector<table_row> rows_;
  std::vector<html_refusal> refused_;
  bool failed_ = false;
};

}  // namespace dass42

#endif  // DASS42_TABLE_HTML_H_
