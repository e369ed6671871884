#include "table/csv.h"

#include <array>

#include "questionnaire/scoring.h"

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

std::string csv_header() {
  std::string row = "file,first_name,last_name,date";
  for (int number = 1; number <= kItemCount; ++number) row += ",q" + std::to_string(number);
  for (scale s : report_order) row += "," + column_of(s);
  for (scale s : report_order) row += "," + column_of(s) + "_level";
  return row + ",complete,warnings" + std::string(kRowEnd);
}

std::string csv_row(std::string_view file, const record_fields& fields) {
  std::string row = csv_field(file);
  for (const std::string* word :
       {&fields.who.first_name, &fields.who.last_name, &fields.who.date}) {
    row += "," + csv_field(*word);
  }
  for (int number = 1; number <= kItemCount; ++number) {
    row += "," + std::to_string(fields.answers[number]);
  }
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
  return row + csv_field(joined) + std::string(kRowEnd);
}

}  // namespace dass42
