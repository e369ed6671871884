// Records as dass42's writer makes them, for the tests of the record's
// reader and of the table, which must not run the dialogue to get one.
#ifndef DASS42_TESTS_RECORDS_H_
#define DASS42_TESTS_RECORDS_H_

#include <sstream>
#include <string>
#include <vector>

#include "questionnaire/scoring.h"
#include "questionnaire/types.h"
#include "result_file/result_file.h"

namespace dass42 {

// The text of `who`'s record of `answers`, scored, with `warnings`.
inline std::string record_text(const respondent& who, const answer_sheet& answers,
                               const std::vector<std::string>& warnings = {}) {
  std::ostringstream out;
  format_result_record(out, who, answers, score_answers(answers), warnings);
  return out.str();
}

}  // namespace dass42

#endif  // DASS42_TESTS_RECORDS_H_
