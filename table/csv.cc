#include "table/csv.h"

#include <array>

#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "text/unicode.h"

namespace dass42 {
namespace {

// Each severity's word in the table, in the order of `enum severity`.
constexpr std::array<std::string_view, 5> kLevelWords = {"normal", "mild", "moderate", "severe",
                                                         "extremely severe"};
static_assert(kLevelWords.size() == static_cast<std::size_t>(severity::extremely_severe) + 1,
              "one word per severity");

// The column names of a scale's score and level ("depression").
std::string column_of(scale s) {
  std::string name(display_name(s));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

constexpr std::string_view kRowEnd = "\r\n";

}  // namespace

std::string csv_field(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string csv_text(std::string_view text) {
  const bool formula =
      text.size() > 1 && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
  if (!formula) return csv_field(text);
  std::string quoted = "\"'";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string table_text(std::string_view text, bool& replaced) {
  std::string valid = valid_utf8(text, replaced);
  const std::string fffd = "\xEF\xBF\xBD";
  for (std::size_t at = valid.find('\0'); at != std::string::npos; at = valid.find('\0', at)) {
    valid.replace(at, 1, fffd);
    replaced = true;
  }
  return valid;
}

std::string csv_header() {
  std::string row = "file,first_name,last_name,date";
  for (int number = 1; number <= kItemCount; ++number) row += ",q" + std::to_string(number);
  row += ",answered";
  for (scale s : report_order) row += "," + column_of(s);
  for (scale s : report_order) row += "," + column_of(s) + "_level";
  return row + ",complete,warnings" + std::string(kRowEnd);
}

std::string csv_row(std::string_view file, const record_fields& fields) {
  std::string row = csv_text(file);
  for (const std::string* word :
       {&fields.who.first_name, &fields.who.last_name, &fields.who.date}) {
    row += "," + csv_text(*word);
  }
  for (int number = 1; number <= kItemCount; ++number) {
    row += ",";
    if (number <= fields.answered) row += std::to_string(fields.answers[number]);
  }
  row += "," + std::to_string(fields.answered);
  for (scale s : report_order) row += "," + std::to_string(fields.scores[s]);
  for (scale s : report_order) {
    row += ",";
    row += kLevelWords[static_cast<std::size_t>(classify(s, fields.scores[s]))];
  }
  row += fields.warnings.empty() ? ",yes," : ",no,";
  std::string joined;
  for (const std::string& warning : fields.warnings) {
    joined += (joined.empty() ? "" : "; ") + warning;
  }
  return row + csv_text(joined) + std::string(kRowEnd);
}

std::string items_table() {
  std::string table = "item,scale,statement" + std::string(kRowEnd);
  for (const item& i : item_bank) {
    table += std::to_string(i.number) + "," + column_of(i.on_scale) + "," + csv_text(i.text) +
             std::string(kRowEnd);
  }
  return table;
}

}  // namespace dass42
