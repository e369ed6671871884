#include "result_file/result_file.h"

#include <utility>

#include "io/descriptor_io.h"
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
                                          const std::string& path, record_files& files) {
  // The buffer and the stream exist before the file is opened, so that
  // running out of memory cannot leave an emptied record behind.
  descriptor_sink sink;
  std::ostream file(&sink);
  const opened_record opened = files.open_locked(path);
  if (opened.error) return opened.error;

  sink.attach(opened.descriptor);
  format_result_record(file, who, answers, scores, warnings);
  file.flush();
  std::optional<io_error> error = sink.error();
  std::optional<io_error> closed = files.close(opened.descriptor);
  if (!error) error = std::move(closed);
  return error;
}

}  // namespace dass42
