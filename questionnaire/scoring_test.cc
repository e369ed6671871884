/*
 * Holds scoring to figures and words written out by hand, so a changed band limit or label must be
 * changed here too. The band and label cases call the lookups directly, while the sum cases fill
 * an answer sheet, score it and compare every scale, including those that should stay at 0. Sheets
 * are filled through the item bank or its scale key, so these cases follow the bank's assignment
 * of items; the key itself is held to fixed numbers in the item bank's own test.
 */
#include "questionnaire/scoring.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "questionnaire/item_bank.h"
#include "tests/answers.h"

namespace dass42 {
namespace {

// The same two limits close the outermost bands and hold the sums, so one pair serves both kinds
// of case.
constexpr std::int32_t kMax = kNoUpperLimit;
constexpr std::int32_t kMin = kNoLowerLimit;

// Every band edge of the three scales, from both sides, and the extremes.
TEST(ClassifyTest, BandEdges) {
  struct edge_case {
    scale s;
    std::int32_t score;
    severity expected;
  };
  using sv = severity;
  // Two limits that move together leave no gap and still pass the compile-time check of the table.
  // These rows catch that: with depression's normal band ending at 10 and mild starting at 11, the
  // score 10 would no longer be mild.
  const edge_case cases[] = {
      {scale::depression, kMin, sv::normal},
      {scale::depression, -1, sv::normal},
      {scale::depression, 9, sv::normal},
      {scale::depression, 10, sv::mild},
      {scale::depression, 12, sv::mild},
      {scale::depression, 13, sv::moderate},
      {scale::depression, 19, sv::moderate},
      {scale::depression, 20, sv::severe},
      {scale::depression, 26, sv::severe},
      {scale::depression, 27, sv::extremely_severe},
      {scale::depression, kMax, sv::extremely_severe},
      {scale::stress, kMin, sv::normal},
      {scale::stress, 0, sv::normal},
      {scale::stress, 13, sv::normal},
      {scale::stress, 14, sv::mild},
      {scale::stress, 17, sv::mild},
      {scale::stress, 18, sv::moderate},
      {scale::stress, 25, sv::moderate},
      {scale::stress, 26, sv::severe},
      {scale::stress, 33, sv::severe},
      {scale::stress, 34, sv::extremely_severe},
      {scale::stress, kMax, sv::extremely_severe},
      {scale::anxiety, kMin, sv::normal},
      {scale::anxiety, -3, sv::normal},
      {scale::anxiety, 6, sv::normal},
      {scale::anxiety, 7, sv::mild},
      {scale::anxiety, 9, sv::mild},
      {scale::anxiety, 10, sv::moderate},
      {scale::anxiety, 14, sv::moderate},
      {scale::anxiety, 15, sv::severe},
      {scale::anxiety, 19, sv::severe},
      {scale::anxiety, 20, sv::extremely_severe},
      {scale::anxiety, kMax, sv::extremely_severe},
  };
  for (const edge_case& c : cases) {
    SCOPED_TRACE(std::string(display_name(c.s)) + " " + std::to_string(c.score));
    EXPECT_EQ(classify(c.s, c.score), c.expected);
  }
}

TEST(LabelTest, EveryLabelAndDisplayName) {
  struct label_case {
    scale s;
    const char* name;
    // Indexed by the numeric value of `severity`, so the texts must stand in rising order.
    std::array<std::string_view, 5> labels;
  };
  const label_case cases[] = {
      {scale::depression,
       "Depression",
       {"Normal - NO DEPRESSION", "Mild DEPRESSION", "Moderate DEPRESSION", "Severe DEPRESSION",
        "Extremely Severe DEPRESSION"}},
      {scale::stress,
       "Stress",
       {"Normal - NO STRESS", "Mild STRESS", "Moderate STRESS", "Severe STRESS",
        "Extremely Severe STRESS"}},
      {scale::anxiety,
       "Anxiety",
       {"Normal - NO ANXIETY", "Mild ANXIETY", "Moderate ANXIETY", "Severe ANXIETY",
        "Extremely Severe ANXIETY"}},
  };
  for (const label_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(display_name(c.s), c.name);
    for (int level = 0; level < 5; ++level) {
      EXPECT_EQ(severity_label(c.s, static_cast<severity>(level)), c.labels[level])
          << "level " << level;
    }
  }
}

// An answer sheet with `value` for every item of `s` and `other` elsewhere.
answer_sheet sheet_with(scale s, std::int32_t value, std::int32_t other = 0) {
  answer_sheet answers;
  for (const item& i : item_bank) {
    answers[i.number] = (i.on_scale == s) ? value : other;
  }
  return answers;
}

TEST(ScoreAnswersTest, SumsAsReadWithoutClampingToTheRatingRange) {
  struct sum_case {
    const char* what;
    answer_sheet answers;
    scale_scores expected;
  };
  // Each scale has 14 items, so 5 on every one gives 70, past the 42 that ratings up to 3 can
  // reach, and -2 gives -28. Fourteen times kMax is far beyond 32 bits and must come out as kMax.
  const sum_case cases[] = {
      {"all 0", all_answers(0), scores_of({})},
      {"all 3", all_answers(3),
       scores_of({{scale::depression, 42}, {scale::stress, 42}, {scale::anxiety, 42}})},
      {"5 on every depression item", sheet_with(scale::depression, 5),
       scores_of({{scale::depression, 70}})},
      {"7 on stress, 1 elsewhere", sheet_with(scale::stress, 7, 1),
       scores_of({{scale::depression, 14}, {scale::stress, 98}, {scale::anxiety, 14}})},
      {"-2 on anxiety", sheet_with(scale::anxiety, -2), scores_of({{scale::anxiety, -28}})},
      {"largest answers are held to the top", all_answers(kMax),
       scores_of({{scale::depression, kMax}, {scale::stress, kMax}, {scale::anxiety, kMax}})},
      {"smallest answers are held to the bottom", all_answers(kMin),
       scores_of({{scale::depression, kMin}, {scale::stress, kMin}, {scale::anxiety, kMin}})},
  };
  for (const sum_case& c : cases) {
    SCOPED_TRACE(c.what);
    const scale_scores got = score_answers(c.answers);
    // Compared scale by scale because `scale_scores` has no equality operator; a failure then also
    // names the scale.
    for (scale s : report_order) {
      EXPECT_EQ(got[s], c.expected[s]) << display_name(s);
    }
  }
}

// Extremes that cancel must give the exact sum, not a wrapped or held
// intermediate one.
TEST(ScoreAnswersTest, SumIsExactBeforeItIsHeld) {
  answer_sheet answers;
  const std::array<int, kItemsPerScale> depression = scale_key(scale::depression);
  for (std::size_t k = 0; k < depression.size(); ++k) {
    // The seven largest answers come first in key order, taking the running sum far past 32 bits
    // before the smallest bring it back. Holding the sum at each step would end at kMin instead of
    // -7.
    answers[depression[k]] = (k < 7) ? kMax : kMin;  // 7 * (max + min) = -7
  }
  const std::array<int, kItemsPerScale> stress = scale_key(scale::stress);
  // Holding at each step would drop the 1 and end at kMax - 1, so this case tells a late hold from
  // an early one.
  answers[stress[0]] = kMax;
  answers[stress[1]] = 1;   // one past the top
  answers[stress[2]] = -1;  // and back again
  const scale_scores got = score_answers(answers);
  EXPECT_EQ(got[scale::depression], -7);
  EXPECT_EQ(got[scale::stress], kMax);
  EXPECT_EQ(got[scale::anxiety], 0);
}

// Each item's answer lands in its own scale and in no other.
TEST(ScoreAnswersTest, EachAnswerCountsTowardsItsScaleOnly) {
  for (const item& i : item_bank) {
    // A new sheet for each item, so that the 1 from the item before does not remain. For item 1,
    // stress must be 1 and the other two scales 0.
    answer_sheet answers;
    answers[i.number] = 1;
    const scale_scores got = score_answers(answers);
    for (scale s : report_order) {
      EXPECT_EQ(got[s], s == i.on_scale ? 1 : 0)
          << "item " << i.number << " on " << display_name(s);
    }
  }
}

}  // namespace
}  // namespace dass42
