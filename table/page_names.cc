/*
 * Turns each respondent's name into a distinct file name: append_safe builds the readable stem,
 * name_hash supplies digits from the exact name, and page_names joins them and numbers any clash.
 */
#include "table/page_names.h"

#include <set>

namespace dass42 {
namespace {

// The ASCII letters and digits of `word`, lowercased, appended to `safe`
// until it holds `most`.
void append_safe(std::string& safe, std::string_view word, std::size_t most) {
  for (char c : word) {
    if (safe.size() == most) return;
    if (c >= 'A' && c <= 'Z') safe += static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) safe += c;
  }
}

}  // namespace

std::uint64_t name_hash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (char c : bytes) {
    // Without the cast, a byte of 0x80 or more could sign-extend and flip the hash's upper bits.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::vector<std::string> page_names(const std::vector<respondent_records>& respondents) {
  constexpr std::size_t kMostSafe = 64;
  constexpr char kHex[] = "0123456789abcdef";
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const respondent_records& who : respondents) {
    std::string safe;
    append_safe(safe, who.last_name, kMostSafe);
    // The dash counts towards the 64. A last name of 63 letters takes it, leaves no room for the
    // first name, and loses the dash again below.
    if (!safe.empty() && safe.size() < kMostSafe) safe += '-';
    append_safe(safe, who.first_name, kMostSafe);
    if (!safe.empty() && safe.back() == '-') safe.pop_back();
    if (safe.empty()) safe = "respondent";
    // The zero byte keeps "ab" with "c" apart from "a" with "bc".
    std::uint64_t hash = name_hash(who.last_name + '\0' + who.first_name);
    std::string digits(16, '0');
    for (std::size_t k = 16; k-- > 0; hash >>= 4) digits[k] = kHex[hash & 0xF];
    std::string name = safe + "-" + digits;
    for (int suffix = 2; taken.count(name + ".html") != 0; ++suffix) {
      name = safe + "-" + digits + "-" + std::to_string(suffix);
    }
    names.push_back(name + ".html");
    taken.insert(names.back());
  }
  return names;
}

}  // namespace dass42
