// Reads back a record that dass42 saved, and checks that it is whole and
// consistent with itself: that it is, line for line, the record dass42
// would write for the names, answers and warnings it holds. An edit that
// keeps it so cannot be told.
#ifndef DASS42_RESULT_FILE_RECORD_READER_H_
#define DASS42_RESULT_FILE_RECORD_READER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "questionnaire/types.h"

namespace dass42 {

// What a whole record holds.
struct record_fields {
  respondent who;
  answer_sheet answers;
  int answered = kItemCount;  // the statements answered, from the first:
                              // those after them count 0 unanswered
  scale_scores scores;
  std::vector<std::string> warnings;  // without their "Warning: " lead
};

// What is wrong with a text that is not a whole record: the number of the
// first line at fault, from 1, and what is wrong there.
struct record_problem {
  std::size_t line = 0;
  std::string what;
};

// The outcome of reading a record: its fields, or what is wrong with it.
struct read_outcome {
  bool whole = false;
  record_fields fields;    // when `whole`
  record_problem problem;  // when not
};

// Reads `text`, a record with LF or CR LF line ends. It is whole when its
// identity line holds three tab-separated words, its 42 statements stand in
// order with their exact texts and a whole number each, its scores are the
// held sums of its answers, its labels their bands, its thanks line is
// there and only warnings follow it; everything else must be exactly as
// dass42 writes it, which is how it is checked. Cannot fail otherwise.
// Each thread keeps one stream for the comparison, so two threads may read
// at once; it is not reentrant within one.
read_outcome read_record(std::string_view text);

// The three identity words of the record whose start is `start`, taken
// from its first line alone: the file is at most `kMostEarlierBytes`, and
// the line holds three fields separated by tabs, the first name or the
// last name not empty. Nothing otherwise.
std::optional<respondent> record_identity(std::string_view start);

}  // namespace dass42

#endif  // DASS42_RESULT_FILE_RECORD_READER_H_
