#include "dialogue/dialogue.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "cli/options.h"
#include "cli/window.h"
#include "dialogue/console_report.h"
#include "io/tool_io.h"
#include "questionnaire/entry_check.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "result_file/record_reader.h"
#include "result_file/result_file.h"

namespace dass42 {
namespace {

// The text a failed answer read met: the sign it took, then the unread word
// after it, cut to `kQuoteLength`, each byte in its `quoted_form`.
std::string quoted_text(const input& in) {
  std::string text(in.sign_taken());
  for (char c : in.buffered()) {
    if (text.size() == kQuoteLength || is_space(c)) break;
    text += quoted_form(c);
  }
  return text;
}

// What the input ended before, when it ended before item `first_failed`
// could be read: the last name, the date, or the item itself.
std::string ended_before(const respondent& who, int first_failed) {
  if (who.last_name.empty()) return std::string(kLastNameWords);
  if (who.date.empty()) return std::string(kDateWords);
  return item_name(first_failed);
}

// The line that names the earlier record a save replaced: its names and
// date, each quoted as the warnings quote a word, those that are empty
// left out; or, for a file that held no record dass42 could read, its name.
std::string replaced_message(const save_notes& notes) {
  const std::optional<respondent> earlier =
      notes.earlier ? record_identity(*notes.earlier) : std::nullopt;
  if (!earlier) {
    return "replaced " + std::string(kResultFileName) +
           ", which held no record that dass42 could read";
  }
  std::string names = date_quoted(earlier->first_name);
  if (!earlier->last_name.empty()) {
    names += (names.empty() ? "" : " ") + date_quoted(earlier->last_name);
  }
  if (!earlier->date.empty()) names += ", " + date_quoted(earlier->date);
  return "replaced the earlier record of " + names;
}

// The warning that stands alone for a run whose input ended before the
// first name: there is no respondent, so nothing is saved.
std::string no_respondent_warning() {
  return input_ended_reason(kFirstNameWords) + ", so no record was saved";
}

constexpr std::string_view kHelp =
    "Usage: dass42\n"
    "Administer the DASS-42 questionnaire at the console: ask for a first name,\n"
    "a last name, the date and a rating of 0 to 3 for each of 42 statements,\n"
    "show the Depression, Stress and Anxiety scores with their severity, and\n"
    "save a record of the run to dass42result.txt in the current folder.\n"
    "\n"
    "The answers are read from standard input; to answer from a file, run\n"
    "  dass42 < answers.txt\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Exit status: 0 when the record was saved and the screen written, 1 when\n"
    "something of that failed (the message says what), 2 for a wrong argument.\n"
    "\n"
    "The questionnaire, the record and every message are described in\n";

// Reports why the record at `path` was not saved, naming where the user's
// own link led too, when it did.
void report_unsaved(std::ostream& err, const std::string& path, const save_error& unsaved) {
  const std::string_view link_lead = unsaved.destination.empty() ? "" : " (a link to ";
  const std::string_view link_end = unsaved.destination.empty() ? "" : ")";
  if (unsaved.renamed) {
    report(err, {"the results were saved to ", path, link_lead, unsaved.destination, link_end,
                 ", but may not survive a power cut: its folder could not be flushed to the "
                 "disk: ",
                 unsaved.error.reason});
  } else if (unsaved.left_behind.empty()) {
    report(err, {"could not save the results to ", path, link_lead, unsaved.destination, link_end,
                 ": ", unsaved.error.reason});
  } else if (unsaved.left_whole) {
    report(err, {"could not save the results to ", path, link_lead, unsaved.destination, link_end,
                 ": ", unsaved.error.reason, "; the whole new record is in ", unsaved.left_behind,
                 ", which could not be put in its place or removed: check it with dass42-table "
                 "and rename it to ",
                 kResultFileName});
  } else {
    report(err, {"could not save the results to ", path, link_lead, unsaved.destination, link_end,
                 ": ", unsaved.error.reason, "; the unfinished ", unsaved.left_behind,
                 " could not be removed and is not a whole record"});
  }
}

}  // namespace

std::optional<io_error> ask_identity(respondent& who, input& in, std::ostream& out,
                                     bool at_terminal) {
  constexpr std::string_view kDatePrompt = "\n please enter today's date in format DD/MM/YYYY\n\n";
  out << " Please enter your first name \n\n";
  if (auto error = in.read_word(who.first_name)) return error;
  out << "\n Please enter your last name\n\n";
  if (auto error = in.read_word(who.last_name)) return error;
  out << kDatePrompt;
  if (auto error = in.read_word(who.date)) return error;
  // Only a person is asked again: a file's or a pipe's date stands as it is.
  while (at_terminal && !in.failed() && !calendar_date_of(who.date)) {
    in.discard_line();
    // Input that ends now ended before any date was given.
    who.date.clear();
    out << kDateHint;
    out << kDatePrompt;
    if (auto error = in.read_word(who.date)) return error;
  }
  return std::nullopt;
}

items_outcome ask_items(answer_sheet& answers, input& in, std::ostream& out, bool at_terminal) {
  items_outcome outcome;
  std::string word;
  for (int number = 1; number <= kItemCount; ++number) {
    out << item_prompt(number);
    if (!at_terminal) {
      outcome.error = in.read_number(answers[number]);
    } else {
      // One word, asked for again until it is a rating, or the input ends.
      for (;;) {
        outcome.error = in.read_word(word);
        if (outcome.error || in.failed()) break;
        if (const std::optional<int> rating = typed_rating(word)) {
          answers[number] = *rating;
          break;
        }
        in.discard_line();
        out << kRatingHint;
        out << item_prompt(number);
      }
    }
    if (outcome.error) break;
    if (outcome.first_failed == 0 && in.failed()) outcome.first_failed = number;
  }
  return outcome;
}

std::vector<std::string> answer_warnings(const respondent& who, const answer_sheet& answers,
                                         const input& in, int first_failed) {
  std::vector<std::string> warnings;
  if (first_failed != 0) {
    int first_unanswered = first_failed;
    std::string why;
    switch (in.reason()) {
      case stop_reason::out_of_range:
        first_unanswered = first_failed + 1;
        why = beyond_range_reason(first_failed);
        break;
      case stop_reason::not_a_number:
        why = not_a_number_reason(quoted_text(in), first_failed);
        break;
      case stop_reason::end_of_input:
      case stop_reason::none:
        why = input_ended_reason(ended_before(who, first_failed));
        break;
    }
    std::string unanswered = unanswered_warning(first_unanswered, why);
    if (!unanswered.empty()) warnings.push_back(std::move(unanswered));
  }
  std::string outside = outside_range_warning(answers);
  if (!outside.empty()) warnings.push_back(std::move(outside));
  return warnings;
}

std::string make_identity_utf8(respondent& who, const legacy_decoder* legacy) {
  bool replaced[3] = {};
  std::string* const words[] = {&who.first_name, &who.last_name, &who.date};
  for (int k = 0; k < 3; ++k) {
    // A word of any length that is UTF-8 already is neither copied nor
    // converted.
    if (is_valid_utf8(*words[k])) continue;
    std::string decoded;
    const bool read = legacy != nullptr && legacy->decode(*words[k], decoded);
    *words[k] = valid_utf8(read ? decoded : *words[k], replaced[k]);
  }
  return not_utf8_warning(replaced[0], replaced[1], replaced[2]);
}

int run_questionnaire(input& in, std::ostream& out, std::ostream& err,
                      const std::string& record_path, file_system& files,
                      const legacy_decoder* legacy, bool at_terminal) {
  const auto fail = [&](const io_error& error) {
    report(err, {"could not read the input: ", error.reason});
    return 1;
  };

  out << "Hello how are you? \n\n";
  respondent who;
  if (auto error = ask_identity(who, in, out, at_terminal)) return fail(*error);
  // A date that is no calendar date is saved as typed, and said to be so,
  // quoted from the bytes as they were read.
  const std::string not_a_date = who.date.empty() || calendar_date_of(who.date)
                                     ? std::string()
                                     : date_warning(date_quoted(who.date));
  const std::string not_utf8 = make_identity_utf8(who, legacy);

  out << "\nHello\t" << who.first_name
      << "\t you are about to participate in the DASS-42. This test is a \n"
         " self reporting questionaire consisting of 42 questions examining "
         "DEPRESSION, \n ANXIETY & STRESS.\n";
  out << "\n Please answer the following questions regarding how you have "
         "felt consistently over the last 2 week period. Your answers MUST be "
         "a numeric value of 0 to 3. \n\n";
  for (std::string_view line : rating_legend) out << line;

  answer_sheet answers;
  const items_outcome answered = ask_items(answers, in, out, at_terminal);
  if (answered.error) return fail(*answered.error);

  const scale_scores scores = score_answers(answers);
  print_console_report(who, scores, out);
  // A run that never received a first name had no respondent: saving its
  // empty record would destroy the last respondent's.
  std::vector<std::string> warnings;
  std::optional<save_error> unsaved;
  save_notes notes;
  if (who.first_name.empty()) {
    warnings.push_back(no_respondent_warning());
  } else {
    warnings = answer_warnings(who, answers, in, answered.first_failed);
    if (!not_a_date.empty()) warnings.insert(warnings.begin(), not_a_date);
    if (!not_utf8.empty()) warnings.insert(warnings.begin(), not_utf8);
    unsaved = write_result_file(who, answers, scores, warnings, record_path, files, &notes);
  }

  // The warnings come last, so that they stay on screen below the results.
  for (const std::string& warning : warnings) report(err, {"warning: ", warning});
  if (notes.group_dropped) {
    report(err, {"warning: the record's group could not be kept; only you can read it now"});
  }
  if (unsaved) {
    report_unsaved(err, record_path, *unsaved);
  } else if (notes.replaced) {
    report(err, {replaced_message(notes)});
  }

  out << kClosingPrompt;
  in.discard_two();
  return who.first_name.empty() || unsaved ? 1 : 0;
}

namespace {

// The program on its command line, as `run_program` says, without the
// window kept open.
int run_command(const std::vector<std::string>& arguments, input& in, std::ostream& out,
                std::ostream& err, const std::string& record_path, file_system& files,
                const legacy_decoder* legacy, run_place place) {
  std::vector<std::string> operands, flags;
  const std::string help = std::string(kHelp) + manual_name(kProgramName) + ".\n";
  if (auto done = read_options(arguments, {kProgramName, help, {}}, operands, flags, out, err)) {
    return *done;
  }
  if (!operands.empty()) {
    // The answers come from standard input; a file named here would
    // otherwise go unread while the run scores whatever that holds.
    report(err, {"unexpected argument '", operands.front(),
                 "': the answers are read from standard input, as in 'dass42 < ", operands.front(),
                 "'; try 'dass42 --help' for more information"});
    return 2;
  }
  return run_questionnaire(in, out, err, record_path, files, legacy, place.at_terminal);
}

}  // namespace

int run_program(const std::vector<std::string>& arguments, input& in, std::ostream& out,
                std::ostream& err_stream, const std::string& record_path, file_system& files,
                const legacy_decoder* legacy, run_place place, const last_words& finally) {
  // Standard error, watched for a message that a window must stay open for.
  watched_stream err(err_stream);
  int status = 1;
  try {
    status = run_command(arguments, in, out, err, record_path, files, legacy, place);
  } catch (const std::exception& failure) {
    report(err, {failure.what()});
  } catch (...) {
    report(err, {"unexpected failure"});
  }
  if (finally) status = std::max(status, finally(err));
  // The window's wait is the very last thing, after every message.
  keep_window_open(in, err, place.own_window, err.noticed());
  return status;
}

}  // namespace dass42
