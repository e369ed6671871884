// Sample answer sheets and the texts that type them, and named scores, for
// every test; they need the questionnaire's types alone, so that its own
// tests can use them.
#ifndef DASS42_TESTS_ANSWERS_H_
#define DASS42_TESTS_ANSWERS_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "questionnaire/types.h"

namespace dass42 {

// Answers 1, 2, 3, 0, 1, ... : item n answered n modulo 4.
inline answer_sheet counting_answers() {
  answer_sheet answers;
  for (int number = 1; number <= kItemCount; ++number) answers[number] = number % 4;
  return answers;
}

// `count` answers of `value`, each followed by a space, as typed on one line.
inline std::string answers_of(int value, int count = kItemCount) {
  std::string line;
  for (int k = 0; k < count; ++k) line += std::to_string(value) + " ";
  return line;
}

// The typed text of a whole run: the identity words `identity` on a line,
// then `answers` on a line, then the closing prompt's ENTER.
inline std::string typed_run(const std::string& identity, const std::string& answers) {
  return identity + "\n" + answers + "\n\n";
}

// The answers of `sheet` as typed, each followed by a space.
inline std::string typed_answers(const answer_sheet& sheet) {
  std::string line;
  for (int number = 1; number <= kItemCount; ++number) {
    line += std::to_string(sheet[number]) + " ";
  }
  return line;
}

// An answer sheet with every answer `value`.
inline answer_sheet all_answers(std::int32_t value) {
  answer_sheet answers;
  for (int number = 1; number <= kItemCount; ++number) answers[number] = value;
  return answers;
}

// Scores given by scale, as in `scores_of({{scale::stress, 20}})`; scales
// not named score 0.
inline scale_scores scores_of(std::initializer_list<std::pair<scale, std::int32_t>> by_scale) {
  scale_scores scores;
  for (const auto& [s, score] : by_scale) scores[s] = score;
  return scores;
}

}  // namespace dass42

#endif  // DASS42_TESTS_ANSWERS_H_
