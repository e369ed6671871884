/*
 * Expands a short constant list of column groups into the table's full list of columns, and turns
 * a row into the text of one column. The list is built on first use and kept, and the lookup by
 * statement points into it. A new source of values needs its `column_source` value, an entry in
 * the groups, its count in `columns_of` and a case in `append_value`; the assertion on the total
 * has to follow.
 */
#include "table/columns.h"

#include <array>
#include <cstddef>

#include "questionnaire/scoring.h"

namespace dass42 {
namespace {

// The columns in groups: a group of one column has its own name; the
// answers are named after their statement, after the group's name ("q1"),
// and the scores and levels after their scale, before it, in the order
// results are reported ("depression", "depression_level").
struct column_group {
  std::string_view name;
  column_kind kind;
  column_source source;
};

// The order here is the order of the columns in the table. The empty name leaves a score column
// with the scale's word alone.
constexpr std::array<column_group, 11> kColumnGroups = {{
    {"file", column_kind::text, column_source::file},
    {"first_name", column_kind::text, column_source::first_name},
    {"last_name", column_kind::text, column_source::last_name},
    {"date", column_kind::text, column_source::date},
    {"date_iso", column_kind::text, column_source::date_iso},
    {"q", column_kind::whole_number, column_source::answer},
    {"answered", column_kind::whole_number, column_source::answered},
    {"", column_kind::whole_number, column_source::score},
    {"_level", column_kind::level, column_source::level},
    {"complete", column_kind::yes_no, column_source::complete},
    {"warnings", column_kind::text, column_source::warnings},
}};

// How many columns a group makes.
constexpr std::size_t columns_of(column_source source) {
  return source == column_source::answer                                    ? kItemCount
         : source == column_source::score || source == column_source::level ? kScaleCount
                                                                            : 1;
}

constexpr std::size_t count_columns() {
  std::size_t count = 0;
  for (const column_group& group : kColumnGroups) count += columns_of(group.source);
  return count;
}
// With 42 statements and 3 scales this is 5 + 42 + 1 + 6 + 2 = 56 columns.
static_assert(count_columns() == 5 + kItemCount + 1 + 2 * kScaleCount + 2,
              "the identity and its date, the answers, answered, the scores and levels, "
              "complete and warnings");

// Each severity's word in the table, in the order of `enum severity`.
constexpr std::array<std::string_view, 5> kLevelWords = {"normal", "mild", "moderate", "severe",
                                                         "extremely severe"};
static_assert(kLevelWords.size() == static_cast<std::size_t>(severity::extremely_severe) + 1,
              "one word per severity");

// Statement 7 becomes `q7` and the stress level `stress_level`, as the group's name goes before a
// number but after a scale's word. A field that does not apply gets a filler, item 0 or the
// depression scale, so `source` must be looked at before `item` or `on_scale`.
std::vector<column> make_columns() {
  std::vector<column> columns;
  for (const column_group& group : kColumnGroups) {
    switch (group.source) {
      case column_source::answer:
        for (int number = 1; number <= kItemCount; ++number) {
          columns.push_back({std::string(group.name) + std::to_string(number), group.kind,
                             group.source, number, scale::depression});
        }
        break;
      case column_source::score:
      case column_source::level:
        for (scale s : report_order) {
          columns.push_back(
              {scale_word(s) + std::string(group.name), group.kind, group.source, 0, s});
        }
        break;
      default:
        columns.push_back(
            {std::string(group.name), group.kind, group.source, 0, scale::depression});
    }
  }
  return columns;
}

}  // namespace

const std::vector<column>& table_columns() {
  static const std::vector<column> columns = make_columns();
  return columns;
}

// The pointers stay good because the vector behind them is static and const, so it never moves or
// grows. A number outside 1 to 42 throws `std::out_of_range` from `at`: 0 wraps round to a huge
// index.
const std::string& answer_column(int number) {
  static const std::array<const column*, kItemCount> answers = [] {
    std::array<const column*, kItemCount> found{};
    for (const column& c : table_columns()) {
      if (c.source == column_source::answer) found[static_cast<std::size_t>(c.item - 1)] = &c;
    }
    return found;
  }();
  return answers.at(static_cast<std::size_t>(number - 1))->name;
}

// Only ASCII capitals are changed, whatever the locale.
std::string scale_word(scale s) {
  std::string name(display_name(s));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

std::string_view level_word(severity level) { return kLevelWords[static_cast<std::size_t>(level)]; }

// Answers are taken to run from statement 1 without gaps: with 2 answered, 1 and 2 give true and 3
// gives false.
bool is_answered(const record_fields& fields, int number) { return number <= fields.answered; }

void append_value(std::string& out, const column& c, const table_row& row) {
  const record_fields& fields = row.fields;
  switch (c.source) {
    case column_source::file:
      out += row.file;
      break;
    case column_source::first_name:
      out += fields.who.first_name;
      break;
    case column_source::last_name:
      out += fields.who.last_name;
      break;
    case column_source::date:
      out += fields.who.date;
      break;
    case column_source::date_iso:
      if (row.date) out += iso_date(*row.date);
      break;
    case column_source::answer:
      if (is_answered(fields, c.item)) out += std::to_string(fields.answers[c.item]);
      break;
    case column_source::answered:
      out += std::to_string(fields.answered);
      break;
    case column_source::score:
      // Written for an incomplete record too, from the score it holds.
      out += std::to_string(fields.scores[c.on_scale]);
      break;
    case column_source::level:
      out += level_word(classify(c.on_scale, fields.scores[c.on_scale]));
      break;
    case column_source::complete:
      out += row.complete ? "yes" : "no";
      break;
    case column_source::warnings:
      // The separator goes before every warning but the first, so no warnings give an empty value.
      for (std::size_t k = 0; k < fields.warnings.size(); ++k) {
        if (k > 0) out += "; ";
        out += fields.warnings[k];
      }
      break;
  }
}

}  // namespace dass42
