#include "table/rows.h"

#include <gtest/gtest.h>

#include "questionnaire/types.h"
#include "result_file/record_reader.h"

namespace dass42 {
namespace {

// A complete questionnaire has every statement answered with a rating of
// the legend, 0 to 3: the edges of the ratings, and a last statement that
// was not answered.
TEST(RowsTest, CompleteMeansEveryStatementRatedZeroToThree) {
  struct complete_case {
    const char* what;
    std::int32_t last_answer;
    int answered;
    bool complete;
  };
  const complete_case cases[] = {
      {"0 at Q42", 0, kItemCount, true},
      {"3 at Q42", 3, kItemCount, true},
      {"4 at Q42", 4, kItemCount, false},
      {"-1 at Q42", -1, kItemCount, false},
      {"Q42 not answered", 0, kItemCount - 1, false},
  };
  for (const complete_case& c : cases) {
    SCOPED_TRACE(c.what);
    record_fields fields;
    for (int number = 1; number <= kItemCount; ++number) fields.answers[number] = 2;
    fields.answers[kItemCount] = c.last_answer;
    fields.answered = c.answered;
    EXPECT_EQ(is_complete(fields), c.complete);
    EXPECT_EQ(is_rating(c.last_answer), c.last_answer >= 0 && c.last_answer <= 3);
  }
}

}  // namespace
}  // namespace dass42
