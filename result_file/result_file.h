// The record of a run: who answered, every item with its answer, the three
// results, and the warnings about the answers, saved as a text file.
#ifndef DASS42_RESULT_FILE_RESULT_FILE_H_
#define DASS42_RESULT_FILE_RESULT_FILE_H_

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "io/file_system.h"
#include "questionnaire/types.h"
#include "result_file/record_format.h"
#include "result_file/replace_file.h"
#include "text/io_error.h"

namespace dass42 {

// The record's file name, in the current working directory.
inline constexpr const char* kResultFileName = "dass42result.txt";

// Writes the record's text to `out`, in the format of record_format.h,
// flushing after each diagnosis line.
// Each of `warnings` (the text of a warning about the answers) follows the
// thanks line as a line "Warning: ...", after an empty line; with none, the
// thanks line is the last line. Stream failures are left in `out`'s state for
// the caller to see.
void format_result_record(std::ostream& out, const respondent& who, const answer_sheet& answers,
                          const scale_scores& scores, const std::vector<std::string>& warnings);

// Saves the record at `path` through `files`, whole or not at all, as
// `replace_file` does: the earlier record stays as it was unless the new
// one is complete. Everything that needs memory is made before any file is
// created. Returns why the record could not be saved, and where; what a
// save that succeeded has to say goes to `notes`.
[[nodiscard]] std::optional<save_error> write_result_file(
    const respondent& who, const answer_sheet& answers, const scale_scores& scores,
    const std::vector<std::string>& warnings, const std::string& path,
    file_system& files = system_file_system(), save_notes* notes = nullptr);

}  // namespace dass42

#endif  // DASS42_RESULT_FILE_RESULT_FILE_H_
