/*
 * Lays out one respondent's answers, scores and warnings as text and saves it at a path.
 * write_result_file wraps its arguments in a file_content and hands that to replace_file, which
 * supplies the stream; format_result_record then fills it piece by piece. Neither checks the
 * stream, so a failed write shows only in its state.
 */
#include "result_file/result_file.h"

#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "result_file/record_format.h"

namespace dass42 {

void format_result_record(std::ostream& out, const respondent& who, const answer_sheet& answers,
                          const scale_scores& scores, const std::vector<std::string>& warnings) {
  out << who.first_name << kIdentitySeparator << who.last_name << kIdentitySeparator << who.date
      << '\n';
  // Items are numbered from 1, and `answers` is indexed by that same number, not from 0.
  for (int number = 1; number <= kItemCount; ++number) {
    write_item_record(out, number);
    out << answers[number] << '\n';
  }
  out << "\n\n" << who.first_name << kResultsHeading << "\n\n";
  for (scale s : report_order) {
    // The level picks both the label and the spacing after it.
    const severity level = classify(s, scores[s]);
    out << kResultSpacer << "\n\n"
        << score_line_start(s) << scores[s] << "\n\n"
        << diagnosis_line_start(s) << severity_label(s, level)
        << (spaced_after(s, level) ? "\n\n\n" : "\n");
    out.flush();
  }
  out << "\n\n" << kThanksLine;
  // Two warnings give two line breaks before the first, one before the second and none at the end.
  if (!warnings.empty()) out << '\n';
  for (const std::string& warning : warnings) out << '\n' << kWarningLead << warning;
}

std::optional<save_error> write_result_file(const respondent& who, const answer_sheet& answers,
                                            const scale_scores& scores,
                                            const std::vector<std::string>& warnings,
                                            const std::string& path, file_system& files,
                                            save_notes* notes) {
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
    // References, not copies: the object must not outlive the call that makes it.
    const respondent& who_;
    const answer_sheet& answers_;
    const scale_scores& scores_;
    const std::vector<std::string>& warnings_;
  };
  // The temporary lives until replace_file returns.
  return replace_file(path, record_content(who, answers, scores, warnings), files, notes);
}

}  // namespace dass42
