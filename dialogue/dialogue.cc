#include "dialogue/dialogue.h"

#include <exception>
#include <new>
#include <string_view>

#include "dialogue/console_report.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"

namespace dass42 {
namespace {

// Writes `text` and flushes, so that it is on screen before the next read
// waits, whatever kind of stream `out` is.
void prompt(std::ostream& out, std::string_view text) {
  out << text;
  out.flush();
}

// The reason carried by a stream failure: the system's words when it names
// an error number, a plain fallback otherwise.
std::string describe(const std::ios_base::failure& failure) {
  if (failure.code().category() == std::iostream_category()) return "read error";
  return failure.code().message();
}

// Runs `read` on `in` and returns why when it left the stream in its bad
// state. The stream's own extraction catches a failed allocation and only
// sets the bad bit, so the bad bit is made to throw for the length of the
// read to learn the cause. A read that merely fails is not reported.
template <class Read>
std::optional<input_error> checked_read(std::istream& in, Read read) {
  if (in.bad()) return input_error{"read error"};
  const std::ios_base::iostate mask = in.exceptions();
  std::optional<input_error> error;
  try {
    in.exceptions(mask | std::ios_base::badbit);
    read();
  } catch (const std::bad_alloc&) {
    error = input_error{"out of memory"};
  } catch (const std::ios_base::failure& failure) {
    error = input_error{describe(failure)};
  } catch (const std::exception& failure) {
    error = input_error{failure.what()};
  }
  try {
    in.exceptions(mask);
  } catch (const std::ios_base::failure&) {
    // The caller asked for this state to throw; it is reported below anyway.
  }
  if (!error && in.bad()) error = input_error{"read error"};
  return error;
}

// Reads one whitespace-free word into `word`; at end of input it stays empty.
std::optional<input_error> read_word(std::istream& in, std::string& word) {
  return checked_read(in, [&] { in >> word; });
}

}  // namespace

std::optional<input_error> ask_identity(respondent& who, std::istream& in, std::ostream& out) {
  prompt(out, " Please enter your first name \n\n");
  if (auto error = read_word(in, who.first_name)) return error;
  prompt(out, "\n Please enter your last name\n\n");
  if (auto error = read_word(in, who.last_name)) return error;
  prompt(out, "\n please enter today's date in format DD/MM/YYYY\n\n");
  return read_word(in, who.date);
}

std::optional<input_error> ask_items(answer_sheet& answers, std::istream& in, std::ostream& out) {
  for (int number = 1; number <= kItemCount; ++number) {
    prompt(out, item_prompt(number));
    std::int32_t& answer = answers[number];
    if (auto error = checked_read(in, [&] { in >> answer; })) return error;
  }
  return std::nullopt;
}

int run_questionnaire(std::istream& in, std::ostream& out, std::ostream& err,
                      const std::string& record_path) {
  const auto fail = [&](const input_error& error) {
    err << "dass42: could not read the input: " << error.reason << '\n';
    return 1;
  };

  out << "Hello how are you? \n\n";
  respondent who;
  if (auto error = ask_identity(who, in, out)) return fail(*error);

  out << "\nHello\t" << who.first_name
      << "\t you are about to participate in the DASS-42. This test is a \n"
         " self reporting questionaire consisting of 42 questions examining "
         "DEPRESSION, \n ANXIETY & STRESS.\n";
  out << "\n Please answer the following questions regarding how you have "
         "felt consistently over the last 2 week period. Your answers MUST be "
         "a numeric value of 0 to 3. \n\n";
  for (std::string_view line : rating_legend) out << line;

  answer_sheet answers;
  if (auto error = ask_items(answers, in, out)) return fail(*error);

  const scale_scores scores = score_answers(answers);
  print_console_report(who, scores, out);
  if (auto error = write_result_file(who, answers, scores, record_path)) {
    err << "dass42: could not save the results to " << record_path << ": " << error->reason << '\n';
  }

  prompt(out, "\nPlease press ENTER twice to exit...\n");
  if (auto error = checked_read(in, [&] { in.ignore(2); })) return fail(*error);
  return 0;
}

}  // namespace dass42
