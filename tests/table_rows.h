// Checked rows made in memory, as the table's reader would give them, for
// the tests of the page's model and writers.
#ifndef DASS42_TESTS_TABLE_ROWS_H_
#define DASS42_TESTS_TABLE_ROWS_H_

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "questionnaire/entry_check.h"
#include "questionnaire/scoring.h"
#include "questionnaire/types.h"
#include "table/html.h"
#include "table/rows.h"

namespace dass42 {

// Scores `row` again and says again whether it is complete, after its
// answers or its count answered changed.
inline void rescore(table_row& row) {
  row.fields.scores = score_answers(row.fields.answers);
  row.complete = is_complete(row.fields);
}

// A whole record's row of `first` `last` on `date`, from `file`, whose
// statement n is answered `answer_of(n)`.
inline table_row row_with(const std::string& file, const std::string& first,
                          const std::string& last, const std::string& date,
                          const std::function<int(int)>& answer_of) {
  table_row row;
  row.file = file;
  row.fields.who = {first, last, date};
  for (int number = 1; number <= kItemCount; ++number)
    row.fields.answers[number] = answer_of(number);
  row.date = calendar_date_of(date);
  rescore(row);
  return row;
}

// A whole record's row whose every answer is `answer`.
inline table_row row_of(const std::string& file, const std::string& first, const std::string& last,
                        const std::string& date, int answer) {
  return row_with(file, first, last, date, [answer](int) { return answer; });
}

// `row` stopped after `answered` statements, the rest unanswered and 0.
inline table_row cut_at(table_row row, int answered) {
  for (int number = answered + 1; number <= kItemCount; ++number) row.fields.answers[number] = 0;
  row.fields.answered = answered;
  rescore(row);
  return row;
}

// The page that `rows` and the files `refused` (a name and why) give.
inline std::string page_of(std::vector<table_row> rows,
                           const std::vector<std::pair<std::string, std::string>>& refused = {}) {
  std::ostringstream out;
  html_writer page(out, {calendar_date{2027, 1, 2}, "1.0.0", rows.size() + refused.size()});
  for (table_row& row : rows) page.add(std::move(row));
  for (const auto& [file, why] : refused) page.refuse(file, why);
  page.finish();
  return out.str();
}

}  // namespace dass42

#endif  // DASS42_TESTS_TABLE_ROWS_H_
