#include "questionnaire/item_bank.h"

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

// " Q", the number, ": " and the text: the part both printed forms share.
std::string numbered_text(int number) {
  const item& i = item_by_number(number);
  std::string out = " Q" + std::to_string(i.number) + ": ";
  out += i.text;
  return out;
}

}  // namespace

std::string item_prompt(int number) {
  std::string lead = (number == 1) ? "" : " \n";
  return lead + numbered_text(number) + "\n";
}

std::string item_record(int number) { return " \n" + numbered_text(number) + "\t"; }

}  // namespace dass42
