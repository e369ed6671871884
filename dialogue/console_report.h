// The results screen shown after the last answer.
#ifndef DASS42_DIALOGUE_CONSOLE_REPORT_H_
#define DASS42_DIALOGUE_CONSOLE_REPORT_H_

#include <ostream>

#include "questionnaire/types.h"

namespace dass42 {

// Writes the three scores and their severity labels to `out`, flushing after
// each label. Stream failures are left in `out`'s state.
void print_console_report(const respondent& who, const scale_scores& scores, std::ostream& out);

}  // namespace dass42

#endif  // DASS42_DIALOGUE_CONSOLE_REPORT_H_
