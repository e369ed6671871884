#include "result_file/result_file.h"

#include "io/replace_file.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"

namespace dass42 {
namespace {

// The credit on the record's last line.
constexpr const char* kCredit = "(Questionnaire program design: dass42 project, 2026)";

}  // namespace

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
  out << "\n\nThank you for completing the DASS-42  v3 " << kCredit;
  if (!warnings.empty()) out << '\n';
  for (const std::string& warning : warnings) out << "\nWarning: " << warning;
}

std::optional<io_error> write_result_file(const respondent& who, const answer_sheet& answers,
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
