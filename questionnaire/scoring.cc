#include "questionnaire/scoring.h"

#include <algorithm>

#include "questionnaire/item_bank.h"

namespace dass42 {
namespace {

// True when `report_order` lists the scales in the order of `enum scale`.
constexpr bool report_order_is_scale_order() {
  for (std::size_t k = 0; k < report_order.size(); ++k) {
    if (report_order[k] != static_cast<scale>(k)) return false;
  }
  return true;
}
static_assert(report_order_is_scale_order(), "results are reported in the order of enum scale");

// True when the bands of every scale, in the order of `enum scale`, run from
// the lowest to the highest 32-bit score in rising severity, each starting
// right after the one before.
constexpr bool bands_cover_every_score() {
  if (severity_bands.size() != 5 * kScaleCount) return false;
  for (std::size_t first = 0; first < severity_bands.size(); first += 5) {
    for (std::size_t k = 0; k < 5; ++k) {
      const severity_band& b = severity_bands[first + k];
      if (b.on_scale != static_cast<scale>(first / 5)) return false;
      if (b.level != static_cast<severity>(k)) return false;
      if (b.lowest > b.highest) return false;
      if (k == 0 && b.lowest != kNoLowerLimit) return false;
      if (k == 4 && b.highest != kNoUpperLimit) return false;
      if (k > 0 && b.lowest != severity_bands[first + k - 1].highest + 1) return false;
    }
  }
  return true;
}
static_assert(bands_cover_every_score(), "bands must cover every score without gap or overlap");

// What the reports say of one scale: its name inside report lines and its
// label for each severity, in rising order. One row per scale, in the order
// of `enum scale`.
struct scale_words {
  scale on_scale;
  std::string_view display_name;
  std::array<std::string_view, 5> labels;
};

// clang-format off
constexpr std::array<scale_words, kScaleCount> kWords = {{
    {scale::depression, "Depression",
     {"Normal - NO DEPRESSION", "Mild DEPRESSION", "Moderate DEPRESSION", "Severe DEPRESSION",
      "Extremely Severe DEPRESSION"}},
    {scale::stress, "Stress",
     {"Normal - NO STRESS", "Mild STRESS", "Moderate STRESS", "Severe STRESS",
      "Extremely Severe STRESS"}},
    {scale::anxiety, "Anxiety",
     {"Normal - NO ANXIETY", "Mild ANXIETY", "Moderate ANXIETY", "Severe ANXIETY",
      "Extremely Severe ANXIETY"}},
}};
// clang-format on

// True when `text` holds `name` in capitals ("DEPRESSION" for "Depression").
constexpr bool names_in_capitals(std::string_view text, std::string_view name) {
  for (std::size_t at = 0; at + name.size() <= text.size(); ++at) {
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k) {
      const char c = name[k];
      same = text[at + k] == ((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (same) return true;
  }
  return false;
}

// True when row k holds the words of the k-th scale, and each of its labels
// names that scale.
constexpr bool words_fit_their_scales() {
  for (std::size_t k = 0; k < kWords.size(); ++k) {
    if (kWords[k].on_scale != static_cast<scale>(k)) return false;
    for (std::string_view label : kWords[k].labels) {
      if (!names_in_capitals(label, kWords[k].display_name)) return false;
    }
  }
  return true;
}
static_assert(words_fit_their_scales(),
              "one row of words per scale, in scale order, whose labels name that scale");

// The row of words of scale `s`.
const scale_words& words_of(scale s) { return kWords[static_cast<std::size_t>(s)]; }

// The sum of the answers of scale `s`, held to the 32-bit range.
std::int32_t sum_scale(const answer_sheet& answers, scale s) {
  std::int64_t sum = 0;
  for (int number : scale_key(s)) sum += answers[number];
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, kNoLowerLimit, kNoUpperLimit));
}

}  // namespace

scale_scores score_answers(const answer_sheet& answers) {
  scale_scores scores;
  for (scale s : report_order) scores[s] = sum_scale(answers, s);
  return scores;
}

severity classify(scale s, std::int32_t score) {
  for (const severity_band& band : severity_bands) {
    if (band.on_scale == s && score >= band.lowest && score <= band.highest) {
      return band.level;
    }
  }
  return severity::normal;  // not reached: the bands cover every score
}

std::string_view severity_label(scale s, severity level) {
  return words_of(s).labels.at(static_cast<std::size_t>(level));
}

std::string_view display_name(scale s) { return words_of(s).display_name; }

}  // namespace dass42
