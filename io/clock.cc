/*
 * Turns a count of seconds or the system clock into a calendar day, copied at once out of the C
 * library's shared result, which a later call may overwrite.
 */
#include "io/clock.h"

#include <cstdlib>
#include <ctime>
#include <limits>

namespace dass42 {
namespace {

// The day of `moment` as `tm` gives it.
civil_day day_of(const std::tm& moment) {
  return {moment.tm_year + 1900, moment.tm_mon + 1, moment.tm_mday};
}

}  // namespace

std::optional<civil_day> day_of_epoch(std::string_view epoch) {
  // Eighteen digits make at most 999999999999999999, which a long long holds, so the sum below
  // cannot overflow.
  if (epoch.empty() || epoch.size() > 18) return std::nullopt;
  long long seconds = 0;
  for (char c : epoch) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = seconds * 10 + (c - '0');
  }
  if constexpr (sizeof(std::time_t) < sizeof(long long)) {
    if (seconds > static_cast<long long>(std::numeric_limits<std::time_t>::max())) {
      return std::nullopt;
    }
  }
  const std::time_t moment = static_cast<std::time_t>(seconds);
  const std::tm* utc = std::gmtime(&moment);
  // Eighteen nines are some 31 billion years, too many for an int year.
  if (utc == nullptr) return std::nullopt;
  return day_of(*utc);
}

std::optional<civil_day> today() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    // A value that gives no day is passed over for the local date.
    if (std::optional<civil_day> day = day_of_epoch(epoch)) return day;
  }
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return std::nullopt;
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return std::nullopt;
  return day_of(*local);
}

}  // namespace dass42
