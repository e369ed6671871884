/*
 * Prints the scores first, then goes through the same report_order again to classify each score
 * and print its label.
 */
#include "dialogue/console_report.h"

#include "questionnaire/scoring.h"

namespace dass42 {

void print_console_report(const respondent& who, const scale_scores& scores, std::ostream& out) {
  out << "\n Hello \t" << who.first_name << "\t Your test results are as follows:\n\n";
  for (scale s : report_order) {
    out << " Your " << display_name(s) << " scale result is " << scores[s] << "\n\n";
  }
  out << "The above scores have identified you experience\n";
  for (scale s : report_order) {
    const severity level = classify(s, scores[s]);
    // A label with spaced_after gets three line ends instead of one, which leaves two blank lines
    // below it.
    out << "\n\n " << severity_label(s, level) << (spaced_after(s, level) ? "\n\n\n" : "\n");
    out.flush();
  }
  out << "\nThank you for completing the DASS-42 V3\n\n";
}

}  // namespace dass42
