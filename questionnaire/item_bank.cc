#include "questionnaire/item_bank.h"

#include <sstream>

namespace dass42 {
namespace {

// How many items of the bank count towards `s`.
constexpr int items_on_scale(scale s) {
  int count = 0;
  for (const item& i : item_bank) count += (i.on_scale == s) ? 1 : 0;
  return count;
}

// True when the items stand in number order 1 to 42.
constexpr bool items_in_number_order() {
  for (int n = 0; n < kItemCount; ++n) {
    if (item_bank[n].number != n + 1) return false;
  }
  return true;
}

static_assert(items_in_number_order(), "items must be numbered 1 to 42 in order");
static_assert(items_on_scale(scale::depression) == kItemsPerScale);
static_assert(items_on_scale(scale::anxiety) == kItemsPerScale);
static_assert(items_on_scale(scale::stress) == kItemsPerScale);

// Writes " Q", the number, ": " and the text: the part both printed forms
// share.
void write_numbered_text(std::ostream& out, int number) {
  out << ' ' << item_name(number) << ": " << item_by_number(number).text;
}

}  // namespace

const std::string& item_name(int number) {
  // Made once: the record's reader and writer name every item of every
  // record.
  static const std::array<std::string, kItemCount> names = [] {
    std::array<std::string, kItemCount> made;
    for (int n = 1; n <= kItemCount; ++n)
      made[static_cast<std::size_t>(n - 1)] = "Q" + std::to_string(n);
    return made;
  }();
  return names.at(static_cast<std::size_t>(number - 1));
}

std::string item_prompt(int number) {
  std::ostringstream out;
  if (number != 1) out << " \n";
  write_numbered_text(out, number);
  out << '\n';
  return out.str();
}

void write_item_record(std::ostream& out, int number) {
  out << " \n";
  write_numbered_text(out, number);
  out << '\t';
}

std::string item_record(int number) {
  std::ostringstream out;
  write_item_record(out, number);
  return out.str();
}

}  // namespace dass42
