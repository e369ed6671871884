/*
 * Works out means, sample variances and Cronbach's alpha in one pass over the values, with one
 * running_moments for each item and one for the rows' sums.
 */
#include "table/statistics.h"

#include <cmath>

namespace dass42 {

void running_moments::add(double value) {
  ++count_;
  const double before = mean_;
  mean_ += (value - before) / static_cast<double>(count_);
  // One factor uses the mean before this value and the other the mean after it: adding 1 and then
  // 3 gives 0, then 2 * 1 = 2.
  squares_ += (value - before) * (value - mean_);
}

std::optional<double> running_moments::mean() const {
  if (count_ == 0) return std::nullopt;
  return mean_;
}

std::optional<double> running_moments::variance() const {
  if (count_ < 2) return std::nullopt;
  return squares_ / static_cast<double>(count_ - 1);
}

std::optional<double> running_moments::deviation() const {
  const std::optional<double> v = variance();
  if (!v) return std::nullopt;
  return std::sqrt(*v);
}

alpha_outcome cronbach_alpha(const std::vector<std::vector<double>>& rows) {
  if (rows.size() < 2) return {std::nullopt, "fewer than 2 rows"};
  const std::size_t k = rows.front().size();
  if (k < 2) return {std::nullopt, "fewer than 2 items"};
  std::vector<running_moments> items(k);
  running_moments sums;
  for (const std::vector<double>& row : rows) {
    if (row.size() != k) return {std::nullopt, "rows of unequal length"};
    double sum = 0;
    for (std::size_t i = 0; i < k; ++i) {
      items[i].add(row[i]);
      sum += row[i];
    }
    sums.add(sum);
  }
  // At least two rows were added, so the variances here have values.
  const double total = *sums.variance();
  if (!(total > 0)) return {std::nullopt, "the sums do not vary"};
  double item_variances = 0;
  for (const running_moments& item : items) item_variances += *item.variance();
  const double kk = static_cast<double>(k);
  // Two items with rows (1, 1) and (3, 3) give 2 * (1 - 4 / 8) = 1.
  return {kk / (kk - 1) * (1 - item_variances / total), {}};
}

}  // namespace dass42
