// The record of a run: who answered, every item with its answer, and the
// three results, saved as a text file.
#ifndef DASS42_RESULT_FILE_RESULT_FILE_H_
#define DASS42_RESULT_FILE_RESULT_FILE_H_

#include <optional>
#include <ostream>
#include <string>

#include "questionnaire/types.h"

namespace dass42 {

// The record's file name, in the current working directory.
inline constexpr const char* kResultFileName = "dass42result.txt";

// Why the record could not be saved, in the system's words
// ("Permission denied").
struct save_error {
  std::string reason;
};

// Writes the record's text to `out`, flushing after each diagnosis line.
// Stream failures are left in `out`'s state for the caller to see.
void format_result_record(std::ostream& out, const respondent& who, const answer_sheet& answers,
                          const scale_scores& scores);

// Creates or replaces the file at `path` and writes the record into it in
// text mode. Returns why when the file cannot be opened, written or closed;
// a file that cannot be opened is left as it was.
[[nodiscard]] std::optional<save_error> write_result_file(
    const respondent& who, const answer_sheet& answers, const scale_scores& scores,
    const std::string& path = kResultFileName);

}  // namespace dass42

#endif  // DASS42_RESULT_FILE_RESULT_FILE_H_
