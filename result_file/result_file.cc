#include "result_file/result_file.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"

namespace dass42 {
namespace {

// The credit on the record's last line.
constexpr const char* kCredit = "(Questionnaire program design: dass42 project, 2026)";

// The system's words for `error_number`, or a plain fallback when the
// failing call left none.
save_error from_errno(int error_number) {
  if (error_number == 0) return save_error{"write error"};
  return save_error{std::generic_category().message(error_number)};
}

}  // namespace

void format_result_record(std::ostream& out, const respondent& who, const answer_sheet& answers,
                          const scale_scores& scores) {
  out << who.first_name << '\t' << who.last_name << '\t' << who.date << '\n';
  for (int number = 1; number <= kItemCount; ++number) {
    out << item_record(number) << answers[number] << '\n';
  }
  out << "\n\n" << who.first_name << "\t Your test results are as follows:\n\n";
  for (scale s : report_order) {
    const std::int32_t score = score_of(scores, s);
    out << " \n\nYour " << display_name(s) << " scale result is " << score << "\n"
        << "\n\t " << display_name(s) << " Diagnosis: " << severity_label(s, classify(s, score))
        << '\n';
    out.flush();
  }
  out << "\n\nThank you for completing the DASS-42  v3 " << kCredit;
}

std::optional<save_error> write_result_file(const respondent& who, const answer_sheet& answers,
                                            const scale_scores& scores, const std::string& path) {
  errno = 0;
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file.is_open()) return from_errno(errno);

  errno = 0;
  format_result_record(file, who, answers, scores);
  if (!file) return from_errno(errno);

  file.close();
  if (file.fail()) return from_errno(errno);
  return std::nullopt;
}

}  // namespace dass42
