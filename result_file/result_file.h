// The record of a run: who answered, every item with its answer, the three
// results, and the warnings about the answers, saved as a text file.
#ifndef DASS42_RESULT_FILE_RESULT_FILE_H_
#define DASS42_RESULT_FILE_RESULT_FILE_H_

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_system.h"
#include "io/io_error.h"
#include "io/replace_file.h"
#include "questionnaire/types.h"

namespace dass42 {

// The record's file name, in the current working directory.
inline constexpr const char* kResultFileName = "dass42result.txt";

// The record's last line when the run gave no warnings. Each warning then
// follows it on a line of its own, after an empty line, behind
// `kWarningLead`. The record tools read these lines back.
inline constexpr std::string_view kThanksLine =
    "Thank you for completing the DASS-42  v3 (Questionnaire program design: dass42 project, "
    "2026)";
inline constexpr std::string_view kWarningLead = "Warning: ";

// The warnings about the answers that a record ends with, as the dialogue
// words them and the record tools read them back:
// - the statements from `first_unanswered` to the last that were not
//   answered, for the reason `why`; empty when `first_unanswered` is past
//   the last statement;
std::string unanswered_warning(int first_unanswered, std::string_view why);
// - the reasons: text `quoted` that does not begin a number at statement
//   `number`, a number beyond the 32-bit range at it, and the end of the
//   input before `what` ("the date", "Q5");
std::string not_a_number_reason(std::string_view quoted, int number);
std::string beyond_range_reason(int number);
std::string input_ended_reason(std::string_view what);
// - the answers outside 0 to 3, each with its value; empty when there is
//   none.
std::string outside_range_warning(const answer_sheet& answers);

// The longest text that `not_a_number_reason` quotes.
inline constexpr std::size_t kQuoteLength = 20;

// Writes the record's text to `out`, flushing after each diagnosis line.
// Each of `warnings` (the text of a warning about the answers) follows the
// credit as a line "Warning: ...", after an empty line; with none, the
// credit is the last line. Stream failures are left in `out`'s state for
// the caller to see.
void format_result_record(std::ostream& out, const respondent& who, const answer_sheet& answers,
                          const scale_scores& scores, const std::vector<std::string>& warnings);

// Saves the record at `path` through `files`, whole or not at all, as
// `replace_file` does: the earlier record stays as it was unless the new
// one is complete. Everything that needs memory is made before any file is
// created. Returns why the record could not be saved, and where.
[[nodiscard]] std::optional<save_error> write_result_file(
    const respondent& who, const answer_sheet& answers, const scale_scores& scores,
    const std::vector<std::string>& warnings, const std::string& path,
    file_system& files = system_file_system());

}  // namespace dass42

#endif  // DASS42_RESULT_FILE_RESULT_FILE_H_
