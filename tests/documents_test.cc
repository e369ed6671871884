// Holds the severity tables that the manual page and the Windows README
// give to the program's own band table, so that the documents cannot drift
// from what the program does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "questionnaire/scoring.h"
#include "tests/severity_rows.h"

namespace dass42 {
namespace {

using ::testing::ElementsAreArray;

// What each document says of the band of `band`: "9 or less", "10 to 12",
// "27 or more".
std::string range_of(const severity_band& band) {
  if (band.lowest == kNoLowerLimit) return std::to_string(band.highest) + " or less";
  if (band.highest == kNoUpperLimit) return std::to_string(band.lowest) + " or more";
  return std::to_string(band.lowest) + " to " + std::to_string(band.highest);
}

// The table's rows as the band table gives them: a scale's name, then the
// range of each severity, rising.
std::vector<std::vector<std::string>> rows_of_the_band_table() {
  std::vector<std::vector<std::string>> rows;
  for (scale s : report_order) {
    std::vector<std::string> row = {std::string(display_name(s))};
    for (const severity_band& band : severity_bands) {
      if (band.on_scale == s) row.push_back(range_of(band));
    }
    rows.push_back(row);
  }
  return rows;
}

// The cells of one written row: between the bars of a Markdown table, the
// tabs of a manual page's table, or runs of two or more spaces in plain
// text; each without the spaces around it.
std::vector<std::string> cells_of(std::string_view row) {
  std::vector<std::string> cells;
  std::string cell;
  const auto end_cell = [&] {
    while (!cell.empty() && cell.back() == ' ') cell.pop_back();
    if (!cell.empty()) cells.push_back(cell);
    cell.clear();
  };
  for (std::size_t k = 0; k < row.size(); ++k) {
    const char c = row[k];
    if (c == '|' || c == '\t' || (c == ' ' && k + 1 < row.size() && row[k + 1] == ' ')) {
      end_cell();
    } else if (c != ' ' || !cell.empty()) {
      cell += c;
    }
  }
  end_cell();
  return cells;
}

TEST(DocumentsTest, SeverityTablesAreTheBandTable) {
  ASSERT_EQ(kSeverityRows.size(), 2u);
  for (const document_rows& document : kSeverityRows) {
    SCOPED_TRACE(document.document);
    std::vector<std::vector<std::string>> written;
    for (std::string_view row : document.rows) written.push_back(cells_of(row));
    EXPECT_THAT(written, ElementsAreArray(rows_of_the_band_table()));
  }
}

}  // namespace
}  // namespace dass42
