#include "result_file/result_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "dialogue/descriptor_io.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"

namespace dass42 {
namespace {

// The credit on the record's last line.
constexpr const char* kCredit = "(Questionnaire program design: dass42 project, 2026)";

// Opens `path` for writing, emptied, in text mode; a new file is created
// for its owner alone. Returns the descriptor, or -1 with errno set.
int open_record(const std::string& path) {
#ifdef _WIN32
  return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT, _S_IREAD | _S_IWRITE);
#else
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC,
                S_IRUSR | S_IWUSR);
#endif
}

// Closes `descriptor`; -1 with errno set when the system reports a failure.
int close_record(int descriptor) {
#ifdef _WIN32
  return _close(descriptor);
#else
  return ::close(descriptor);
#endif
}

}  // namespace

void format_result_record(std::ostream& out, const respondent& who, const answer_sheet& answers,
                          const scale_scores& scores, const std::vector<std::string>& warnings) {
  out << who.first_name << '\t' << who.last_name << '\t' << who.date << '\n';
  for (int number = 1; number <= kItemCount; ++number) {
    out << item_record(number) << answers[number] << '\n';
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
                                          const std::string& path) {
  const int descriptor = open_record(path);
  if (descriptor < 0) return error_from_errno(errno);

  std::optional<io_error> error;
  {
    descriptor_sink sink(descriptor);
    std::ostream file(&sink);
    format_result_record(file, who, answers, scores, warnings);
    file.flush();
    error = sink.error();
  }
  if (close_record(descriptor) != 0 && !error) error = error_from_errno(errno);
  return error;
}

}  // namespace dass42
