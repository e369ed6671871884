// The whole conversation with the respondent: greeting, identity, the 42
// items, the results and the closing prompt.
#ifndef DASS42_DIALOGUE_DIALOGUE_H_
#define DASS42_DIALOGUE_DIALOGUE_H_

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/report.h"
#include "cli/window.h"
#include "io/file_system.h"
#include "questionnaire/types.h"
#include "text/input.h"
#include "text/io_error.h"
#include "text/unicode.h"

namespace dass42 {

// The last text of every run that gets that far, before the two characters
// it discards.
inline constexpr std::string_view kClosingPrompt = "\nPlease press ENTER twice to exit...\n";

// The line written before a statement is asked again at a terminal.
inline constexpr std::string_view kRatingHint =
    " Please type a whole number from 0 to 3 and press ENTER.\n";

// The line written before the date is asked again at a terminal.
inline constexpr std::string_view kDateHint =
    " Please type the date as DD/MM/YYYY, for example 19/12/2026.\n";

// Writes the three identity prompts and reads the first name, last name and
// date into `who`, one word each. `at_terminal` (a person typing) asks for
// the date again, after `kDateHint`, until it is a calendar date written
// day first; the rest of the line of a date asked again is discarded.
// Returns why if the input became unusable.
[[nodiscard]] std::optional<io_error> ask_identity(respondent& who, input& in, std::ostream& out,
                                                   bool at_terminal = false);

// What reading the answers gave besides the answers themselves.
struct items_outcome {
  std::optional<io_error> error;  // the input became unusable
  int first_failed = 0;           // the item whose read failed first; 0 when none did
};

// Writes the prompt of each item 1 to 42 and reads its answer into
// `answers`: a whole number as the reading rules take it, or with
// `at_terminal` (a person typing) one word that must be a rating of 0 to
// 3, asked again after `kRatingHint` with the rest of its line discarded
// until it is. Stops early only when the input became unusable.
[[nodiscard]] items_outcome ask_items(answer_sheet& answers, input& in, std::ostream& out,
                                      bool at_terminal = false);

// The warnings, without their "dass42: warning: " prefix, about answers
// that were never given or that lie outside 0 to 3, after `ask_identity`
// and `ask_items` left `who`, `in` and `answers` as they are; empty when
// all 42 were read and lie within 0 to 3.
std::vector<std::string> answer_warnings(const respondent& who, const answer_sheet& answers,
                                         const input& in, int first_failed);

// The program's name, before each of its messages.
inline constexpr std::string_view kProgramName = "dass42";

// Reports `message` on `err` as the program's own, through `dass42::report`.
inline void report(std::ostream& err, std::initializer_list<std::string_view> message) {
  report(err, kProgramName, message);
}

// Makes each of `who`'s three words valid UTF-8: a word that is not is
// decoded by `legacy` when given and able to, and otherwise has each piece
// that is not UTF-8 replaced by U+FFFD. Returns the warning that names the
// words where a U+FFFD went in; empty when none did.
std::string make_identity_utf8(respondent& who, const legacy_decoder* legacy);

// Runs one questionnaire from greeting to closing prompt, shows the results
// on `out` and saves the record, with the warnings at its end, at
// `record_path` through `files`. A run whose input ended before the first
// name saves no record and leaves an existing one alone. Warnings, and why
// the record could not be saved, are reported on `err` before the closing
// prompt, and the run goes on. The identity words are made UTF-8 with
// `legacy`, as `make_identity_utf8` does; with `at_terminal` a slip is
// asked again, as `ask_identity` and `ask_items` say. Returns 0 when the
// record was saved (with or without warnings), 1 when it was not; returns
// 1 at once after a message when the input became unusable.
int run_questionnaire(input& in, std::ostream& out, std::ostream& err,
                      const std::string& record_path, file_system& files = system_file_system(),
                      const legacy_decoder* legacy = nullptr, bool at_terminal = false);

// Where a run meets its user, besides its streams.
struct run_place {
  bool at_terminal = false;  // a person types the answers at a terminal or console
  bool own_window = false;   // in a console window of its own, which closes with the program
};

// The program on its command line `arguments` (after its name): --help and
// --version write their text to `out` and return 0; any other argument is
// refused with a line on `err` and status 2, before anything is read,
// shown or saved; with none, runs the questionnaire as `run_questionnaire`
// does. An exception that escapes the run is reported on `err` with status
// 1. Then `finally`, when given, has its say, as the program's check that
// the screen was written does. Last, in a window of its own, a run that
// wrote a message to `err` asks for ENTER before it returns, as
// `keep_window_open` does.
int run_program(const std::vector<std::string>& arguments, input& in, std::ostream& out,
                std::ostream& err, const std::string& record_path,
                file_system& files = system_file_system(), const legacy_decoder* legacy = nullptr,
                run_place place = {}, const last_words& finally = {});

}  // namespace dass42

#endif  // DASS42_DIALOGUE_DIALOGUE_H_
