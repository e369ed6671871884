// The record of a run: who answered, every item with its answer, the three
// results, and the warnings about the answers, saved as a text file.
#ifndef DASS42_RESULT_FILE_RESULT_FILE_H_
#define DASS42_RESULT_FILE_RESULT_FILE_H_

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "io/io_error.h"
#include "io/record_file.h"
#include "questionnaire/types.h"

namespace dass42 {

// The record's file name, in the current working directory.
inline constexpr const char* kResultFileName = "dass42result.txt";

// Writes the record's text to `out`, flushing after each diagnosis line.
// Each of `warnings` (the text of a warning about the answers) follows the
// credit as a line "Warning: ...", after an empty line; with none, the
// credit is the last line. Stream failures are left in `out`'s state for
// the caller to see.
void format_result_record(std::ostream& out, const respondent& who, const answer_sheet& answers,
                          const scale_scores& scores, const std::vector<std::string>& warnings);

// Saves the record at `path` through `files`, whole, while no other run
// writes it: the file is opened without emptying it (a new one readable
// and writable by its owner alone, an existing one keeping its mode, owner
// and links), locked, waiting while another run holds the lock, emptied,
// written in text mode, and closed, which releases the lock. Everything
// that needs memory is made before the file is opened. Returns why when
// the file cannot be opened, locked, written or closed; a file that cannot
// be opened or locked is left as it was.
[[nodiscard]] std::optional<io_error> write_result_file(
    const respondent& who, const answer_sheet& answers, const scale_scores& scores,
    const std::vector<std::string>& warnings, const std::string& path,
    record_files& files = system_record_files());

}  // namespace dass42

#endif  // DASS42_RESULT_FILE_RESULT_FILE_H_
