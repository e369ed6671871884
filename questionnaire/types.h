// Values that one run of the questionnaire passes between its parts.
#ifndef DASS42_QUESTIONNAIRE_TYPES_H_
#define DASS42_QUESTIONNAIRE_TYPES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dass42 {

// Number of statements in the questionnaire.
inline constexpr int kItemCount = 42;

// The three scales an answer can count towards, in the order the results
// are always reported. Every table keyed by scale follows this order.
enum class scale { depression, stress, anxiety };

// Number of scales.
inline constexpr std::size_t kScaleCount = 3;

// Severity levels, in rising order.
enum class severity { normal, mild, moderate, severe, extremely_severe };

// Who answered and when: each field is one whitespace-free word as typed,
// empty when the input ended before it.
struct respondent {
  std::string first_name;
  std::string last_name;
  std::string date;
};

// The 42 answers as read, indexed by item number 1 to 42. An answer that was
// never read stays 0.
struct answer_sheet {
  std::array<std::int32_t, kItemCount> answers{};

  // The answer to item `number`; `number` must be 1 to 42.
  std::int32_t& operator[](int number) { return answers.at(number - 1); }
  std::int32_t operator[](int number) const { return answers.at(number - 1); }
};

// The three scale sums, each held to the 32-bit range, reached by scale
// (`scores[scale::stress]`).
struct scale_scores {
  std::array<std::int32_t, kScaleCount> sums{};

  std::int32_t& operator[](scale s) { return sums[static_cast<std::size_t>(s)]; }
  std::int32_t operator[](scale s) const { return sums[static_cast<std::size_t>(s)]; }
};

}  // namespace dass42

#endif  // DASS42_QUESTIONNAIRE_TYPES_H_
