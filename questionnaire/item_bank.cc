#include "questionnaire/item_bank.h"

namespace dass42 {
namespace {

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
