#include "result_file/result_file.h"

#include "io/replace_file.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"

namespace dass42 {
namespace {

std::string item_name(int number) { return "Q" + std::to_string(number); }

}  // namespace

std::string unanswered_warning(int first_unanswered, std::string_view why) {
  if (first_unanswered > kItemCount) return "";
  const std::string start = first_unanswered == kItemCount
                                ? item_name(kItemCount) + " was not answered and counts as 0: "
                                : item_name(first_unanswered) + " to " + item_name(kItemCount) +
                                      " were not answered and count as 0: ";
  return start + std::string(why);
}

std::string not_a_number_reason(std::string_view quoted, int number) {
  return "\"" + std::string(quoted) + "\" at " + item_name(number) + " is not a whole number";
}

std::string beyond_range_reason(int number) {
  return "the number at " + item_name(number) + " is beyond the 32-bit range";
}

std::string input_ended_reason(std::string_view what) {
  return "the input ended before " + std::string(what);
}

std::string outside_range_warning(const answer_sheet& answers) {
  std::string outside;
  for (int number = 1; number <= kItemCount; ++number) {
    if (answers[number] >= 0 && answers[number] <= 3) continue;
    outside +=
        (outside.empty() ? "" : ", ") + item_name(number) + " " + std::to_string(answers[number]);
  }
  return outside.empty() ? "" : "answers outside 0 to 3 are counted as typed: " + outside;
}

void format_result_record(std::ostream& out, const respondent& who, const answer_sheet& answers,
                          const scale_scores& scores, const std::vector<std::string>& warnings) {
  out << who.first_name << '\t' << who.last_name << '\t' << who.date << '\n';
  for (int number = 1; number <= kItemCount; ++number) {
    write_item_record(out, number);
    out << answers[number] << '\n';
  }
  out << "\n\n" << who.first_name << "\t Your test results are as follows:\n\n";
  for (scale s : report_order) {
    out << " \n\nYour " << display_name(s) << " scale result is " << scores[s] << "\n"
        << "\n\t " << display_name(s) << " Diagnosis: " << severity_label(s, classify(s, scores[s]))
        << '\n';
    out.flush();
  }
  out << "\n\n" << kThanksLine;
  if (!warnings.empty()) out << '\n';
  for (const std::string& warning : warnings) out << '\n' << kWarningLead << warning;
}

std::optional<save_error> write_result_file(const respondent& who, const answer_sheet& answers,
                                            const scale_scores& scores,
                                            const std::vector<std::string>& warnings,
                                            const std::string& path, file_system& files) {
  // The record's text, streamed into the file as it is made.
  class record_content : public file_content {
   public:
    record_content(const respondent& who, const answer_sheet& answers, const scale_scores& scores,
                   const std::vector<std::string>& warnings)
        : who_(who), answers_(answers), scores_(scores), warnings_(warnings) {}
    void write(std::ostream& out) const override {
      format_result_record(out, who_, answers_, scores_, warnings_);
    }

   private:
    const respondent& who_;
    const answer_sheet& answers_;
    const scale_scores& scores_;
    const std::vector<std::string>& warnings_;
  };
  return replace_file(path, record_content(who, answers, scores, warnings), files);
}

}  // namespace dass42
