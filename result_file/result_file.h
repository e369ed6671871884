// The record of a run: who answered, every item with its answer, the three
// results, and the warnings about the answers, saved as a text file.
#ifndef DASS42_RESULT_FILE_RESULT_FILE_H_
#define DASS42_RESULT_FILE_RESULT_FILE_H_

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogue/io_error.h"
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

// Creates or replaces the file at `path` and writes the record into it in
// text mode. A new file is readable and writable by its owner alone (on
// POSIX, mode 0600 less the umask); an existing one is emptied and written
// in place, keeping its mode, owner and links. Returns why when the file
// cannot be opened, written or closed; a file that cannot be opened is left
// as it was.
[[nodiscard]] std::optional<io_error> write_result_file(const respondent& who,
                                                        const answer_sheet& answers,
                                                        const scale_scores& scores,
                                                        const std::vector<std::string>& warnings,
                                                        const std::string& path);

}  // namespace dass42

#endif  // DASS42_RESULT_FILE_RESULT_FILE_H_
