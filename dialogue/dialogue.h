// The whole conversation with the respondent: greeting, identity, the 42
// items, the results and the closing prompt.
#ifndef DASS42_DIALOGUE_DIALOGUE_H_
#define DASS42_DIALOGUE_DIALOGUE_H_

#include <iostream>
#include <optional>
#include <string>

#include "questionnaire/types.h"
#include "result_file/result_file.h"

namespace dass42 {

// Why the respondent's input could not be read at all: memory ran out while
// a word was read, or the device failed. Input that merely ends early or
// holds no number is not an error; those reads store nothing.
struct input_error {
  std::string reason;
};

// Writes the three identity prompts and reads the first name, last name and
// date into `who`, one word each. Returns why if the input became unusable.
std::optional<input_error> ask_identity(respondent& who, std::istream& in = std::cin,
                                        std::ostream& out = std::cout);

// Writes the prompt of each item 1 to 42 and reads its answer into
// `answers`. Returns why if the input became unusable.
std::optional<input_error> ask_items(answer_sheet& answers, std::istream& in = std::cin,
                                     std::ostream& out = std::cout);

// Runs one questionnaire from greeting to closing prompt, shows the results
// on `out` and saves the record at `record_path`. Returns 0; returns 1 after
// a line on `err` when the input became unusable. A record that cannot be
// saved is reported on `err` and the run goes on.
int run_questionnaire(std::istream& in = std::cin, std::ostream& out = std::cout,
                      std::ostream& err = std::cerr,
                      const std::string& record_path = kResultFileName);

}  // namespace dass42

#endif  // DASS42_DIALOGUE_DIALOGUE_H_
