// The levels that the DASS manual (Lovibond & Lovibond, 1995) prints for
// the 42-item form, beside the program's own, so that the page can say
// where the two draw an edge differently.
#ifndef DASS42_TABLE_MANUAL_H_
#define DASS42_TABLE_MANUAL_H_

#include <array>
#include <cstdint>
#include <vector>

#include "questionnaire/types.h"

namespace dass42 {

// The lowest score of each level above normal in the manual, for one scale.
struct manual_edges {
  scale on_scale;
  std::array<std::int32_t, 4> lowest;  // mild, moderate, severe, extremely severe
};

// The manual's edges, one row per scale.
inline constexpr std::array<manual_edges, kScaleCount> kManualEdges = {{
    {scale::depression, {10, 14, 21, 28}},
    {scale::stress, {15, 19, 26, 34}},
    {scale::anxiety, {8, 10, 15, 20}},
}};

// The manual's level of `score` on scale `s`.
severity manual_level(scale s, std::int32_t score);

// A score that the program and the manual put at different levels.
struct level_difference {
  scale on_scale;
  std::int32_t score;
  severity here;
  severity in_manual;
};

// Every score from 0 to 42 whose level differs, scale by scale in the
// order of the results, each scale's from low to high.
std::vector<level_difference> manual_differences();

}  // namespace dass42

#endif  // DASS42_TABLE_MANUAL_H_
