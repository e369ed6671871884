// The few statistics the page shows: a mean, a sample standard deviation
// and Cronbach's alpha. Pure functions over plain numbers.
#ifndef DASS42_TABLE_STATISTICS_H_
#define DASS42_TABLE_STATISTICS_H_

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace dass42 {

// Running sums of a set of values, which give its mean and sample variance
// without keeping the values.
class running_moments {
 public:
  // Counts `value` in.
  void add(double value);

  std::size_t count() const { return count_; }

  // The mean; nothing without a value.
  std::optional<double> mean() const;

  // The sample variance, with n - 1 below; nothing with fewer than 2 values.
  std::optional<double> variance() const;

  // The sample standard deviation; nothing with fewer than 2 values.
  std::optional<double> deviation() const;

 private:
  // Welford's sums, which stay exact enough however large the values.
  std::size_t count_ = 0;
  double mean_ = 0;
  double squares_ = 0;
};

// Cronbach's alpha, or why there is none.
struct alpha_outcome {
  std::optional<double> alpha;
  std::string_view why_not;  // empty when there is an alpha
};

// Cronbach's alpha of `rows`, each the k item scores of one respondent:
// k/(k-1) * (1 - sum of the items' sample variances / the sample variance
// of the rows' sums). No number, with the reason, with fewer than 2 rows,
// fewer than 2 items, rows of unequal length, or sums that do not vary.
alpha_outcome cronbach_alpha(const std::vector<std::vector<double>>& rows);

}  // namespace dass42

#endif  // DASS42_TABLE_STATISTICS_H_
