// The file names of a folder of pages: one per respondent, made from the
// name but safe on every file system.
#ifndef DASS42_TABLE_PAGE_NAMES_H_
#define DASS42_TABLE_PAGE_NAMES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/respondents.h"

namespace dass42 {

// The folder's page of every respondent.
inline constexpr std::string_view kIndexPage = "index.html";

// The 64-bit FNV-1a hash of `bytes`.
std::uint64_t name_hash(std::string_view bytes);

// The file name of each of `respondents`' pages, in their order: the ASCII
// letters and digits of the last name, then of the first name, lowercased,
// at most 64 of them, joined by "-"; then "-" and 16 hexadecimal digits of
// the hash of the exact first and last name; then, should two still meet,
// "-2", "-3"; then ".html". No name holds a separator or a dot before its
// end, so none leaves the folder, none is "index.html", and no two differ
// by case alone.
std::vector<std::string> page_names(const std::vector<respondent_records>& respondents);

}  // namespace dass42

#endif  // DASS42_TABLE_PAGE_NAMES_H_
