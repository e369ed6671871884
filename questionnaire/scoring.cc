#include "questionnaire/scoring.h"

#include <algorithm>

#include "questionnaire/item_bank.h"

namespace dass42 {
namespace {

// Labels indexed by scale, then severity.
constexpr std::array<std::array<std::string_view, 5>, 3> kLabels = {{
    {{"Normal - NO DEPRESSION", "Mild DEPRESSION", "Moderate DEPRESSION", "Severe DEPRESSION",
      "Extremely Severe DEPRESSION"}},
    {{"Normal - NO ANXIETY", "Mild ANXIETY", "Moderate ANXIETY", "Severe ANXIETY",
      "Extremely Severe ANXIETY\n\n"}},
    {{"Normal - NO STRESS", "Mild STRESS", "Moderate STRESS", "Severe STRESS",
      "Extremely Severe STRESS"}},
}};

// Display names indexed by scale.
constexpr std::array<std::string_view, 3> kDisplayNames = {"Depression", "Anxiety", "Stress"};

std::size_t index_of(scale s) { return static_cast<std::size_t>(s); }

// The sum of the answers of scale `s`, held to the 32-bit range.
std::int32_t sum_scale(const answer_sheet& answers, scale s) {
  std::int64_t sum = 0;
  for (int number : scale_key(s)) sum += answers[number];
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, kNoLowerLimit, kNoUpperLimit));
}

}  // namespace

scale_scores score_answers(const answer_sheet& answers) {
  scale_scores scores;
  scores.depression = sum_scale(answers, scale::depression);
  scores.stress = sum_scale(answers, scale::stress);
  scores.anxiety = sum_scale(answers, scale::anxiety);
  return scores;
}

std::int32_t score_of(const scale_scores& scores, scale s) {
  switch (s) {
    case scale::depression:
      return scores.depression;
    case scale::stress:
      return scores.stress;
    case scale::anxiety:
      return scores.anxiety;
  }
  return 0;
}

severity classify(scale s, std::int32_t score) {
  for (const severity_band& band : severity_bands) {
    if (band.of == s && score >= band.lowest && score <= band.highest) {
      return band.level;
    }
  }
  return severity::normal;  // not reached: the bands cover every score
}

std::string_view severity_label(scale s, severity level) {
  return kLabels.at(index_of(s)).at(static_cast<std::size_t>(level));
}

std::string_view display_name(scale s) { return kDisplayNames.at(index_of(s)); }

}  // namespace dass42
