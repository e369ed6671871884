// Turns the 42 answers into the three scale scores, places each score in a
// severity band, and holds the words both reports print for a result.
#ifndef DASS42_QUESTIONNAIRE_SCORING_H_
#define DASS42_QUESTIONNAIRE_SCORING_H_

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "questionnaire/types.h"

namespace dass42 {

// Every scale, in the order results are always reported: the order of
// `enum scale`.
inline constexpr std::array<scale, kScaleCount> report_order = {scale::depression, scale::stress,
                                                                scale::anxiety};

// The scores of one scale that fall into one severity, both ends inclusive.
struct severity_band {
  scale on_scale;
  severity level;
  std::int32_t lowest;
  std::int32_t highest;
};

inline constexpr std::int32_t kNoLowerLimit = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kNoUpperLimit = std::numeric_limits<std::int32_t>::max();

// The band table: five bands per scale, in rising order, the scales in the
// order of `enum scale`.
// clang-format off
inline constexpr std::array<severity_band, 15> severity_bands = {{
    {scale::depression, severity::normal, kNoLowerLimit, 9},
    {scale::depression, severity::mild, 10, 12},
    {scale::depression, severity::moderate, 13, 19},
    {scale::depression, severity::severe, 20, 26},
    {scale::depression, severity::extremely_severe, 27, kNoUpperLimit},
    {scale::stress, severity::normal, kNoLowerLimit, 13},
    {scale::stress, severity::mild, 14, 17},
    {scale::stress, severity::moderate, 18, 25},
    {scale::stress, severity::severe, 26, 33},
    {scale::stress, severity::extremely_severe, 34, kNoUpperLimit},
    {scale::anxiety, severity::normal, kNoLowerLimit, 6},
    {scale::anxiety, severity::mild, 7, 9},
    {scale::anxiety, severity::moderate, 10, 14},
    {scale::anxiety, severity::severe, 15, 19},
    {scale::anxiety, severity::extremely_severe, 20, kNoUpperLimit},
}};
// clang-format on

// Adds the answers of each scale's 14 items. The sum is exact and then held
// to the nearest end of the 32-bit range if it passes it.
scale_scores score_answers(const answer_sheet& answers);

// The severity whose band of scale `s` holds `score`. Every score has one.
severity classify(scale s, std::int32_t score);

// The label text for a result of `level` on scale `s`, exactly as printed.
std::string_view severity_label(scale s, severity level);

// True for the one label that both reports follow with two empty lines of
// their own: an extremely severe anxiety.
constexpr bool spaced_after(scale s, severity level) {
  return s == scale::anxiety && level == severity::extremely_severe;
}

// The name of scale `s` as used inside report lines ("Depression").
std::string_view display_name(scale s);

}  // namespace dass42

#endif  // DASS42_QUESTIONNAIRE_SCORING_H_
