#include "table/respondents.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "questionnaire/item_bank.h"
#include "table/columns.h"
#include "table/markup.h"

namespace dass42 {
namespace {

// Whether `x` is before `y` in time; records without a calendar date come
// after every dated one, and compare equal among themselves.
bool earlier(const table_row& x, const table_row& y) {
  if (!x.date || !y.date) return x.date.has_value() && !y.date.has_value();
  return std::tie(x.date->year, x.date->month, x.date->day) <
         std::tie(y.date->year, y.date->month, y.date->day);
}

// The respondent of `indices` (in the order of the files), with the
// records put in time order and the records that matter picked out.
respondent_records make_respondent(const std::vector<table_row>& rows, std::string first,
                                   std::string last, std::vector<std::size_t> indices) {
  std::stable_sort(indices.begin(), indices.end(),
                   [&](std::size_t a, std::size_t b) { return earlier(rows[a], rows[b]); });
  respondent_records who{std::move(first), std::move(last), {}, 0, {}, 0, {}, {}, {}, {}};
  who.shown_name =
      shown_text(who.last_name.empty() ? who.first_name : who.last_name + ", " + who.first_name);
  std::vector<std::size_t> complete;
  for (std::size_t index : indices) {
    const table_row& row = rows[index];
    who.records.push_back({index, facts_of(row)});
    if (row.date) ++who.dated;
    if (row.complete) complete.push_back(index);
  }
  // Neighbours in time order share a date when they are equal in it.
  for (std::size_t k = 1; k < who.dated; ++k) {
    respondent_record& before = who.records[k - 1];
    respondent_record& after = who.records[k];
    if (!earlier(rows[before.row], rows[after.row])) {
      before.facts.shared_date = true;
      after.facts.shared_date = true;
    }
  }
  const std::size_t timeline = who.dated > 0 ? who.dated : who.records.size();
  for (std::size_t k = 0; k < timeline; ++k) who.timeline.push_back(who.records[k].row);
  who.latest = who.timeline.back();
  // The dated complete records come first, so the last of them is the
  // latest; without any, the complete ones are in the order of the files.
  std::size_t chosen = complete.size();
  for (std::size_t k = 0; k < complete.size(); ++k) {
    if (rows[complete[k]].date) chosen = k;
  }
  if (chosen == complete.size() && !complete.empty()) chosen = complete.size() - 1;
  if (chosen < complete.size()) {
    who.latest_complete = complete[chosen];
    if (chosen > 0) who.complete_before = complete[chosen - 1];
    who.first_complete = complete.front();
  }
  return who;
}

}  // namespace

record_facts facts_of(const table_row& row) {
  record_facts facts;
  facts.incomplete = row.fields.answered < kItemCount;
  for (int number = 1; number <= kItemCount; ++number) {
    if (is_answered(row.fields, number) && !is_rating(row.fields.answers[number])) {
      facts.out_of_range = true;
    }
  }
  facts.no_calendar_date = !row.date.has_value();
  return facts;
}

std::string outside_words(const table_row& row, bool which) {
  std::string outside;
  for (int number = 1; number <= kItemCount; ++number) {
    const std::int32_t answer = row.fields.answers[number];
    if (is_answered(row.fields, number) && !is_rating(answer)) {
      outside += (outside.empty() ? "" : ", ") + item_name(number) + " " + number_text(answer);
    }
  }
  if (outside.empty()) return outside;
  return "answers outside 0 to 3" + (which ? " (" + outside + ")" : std::string());
}

std::string not_complete_words(const table_row& row, bool which) {
  std::string words;
  if (row.fields.answered < kItemCount) {
    words = std::to_string(row.fields.answered) + " of " + std::to_string(kItemCount) + " answered";
  }
  const std::string outside = outside_words(row, which);
  if (!outside.empty()) words += (words.empty() ? "" : " and ") + outside;
  return words;
}

std::vector<respondent_records> group_respondents(const std::vector<table_row>& rows) {
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> by_name;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    by_name[{rows[k].fields.who.last_name, rows[k].fields.who.first_name}].push_back(k);
  }
  std::vector<respondent_records> respondents;
  for (auto& [name, indices] : by_name) {
    respondents.push_back(make_respondent(rows, name.second, name.first, std::move(indices)));
  }
  // Names that the page would show alike are told apart by their order.
  std::map<std::string, std::pair<std::size_t, std::size_t>> alike;  // name: count, next
  for (const respondent_records& who : respondents) ++alike[who.shown_name].first;
  for (respondent_records& who : respondents) {
    auto& [count, next] = alike[who.shown_name];
    if (count > 1) who.shown_name += " (" + std::to_string(++next) + ")";
  }
  return respondents;
}

const std::string& respondent_name(const respondent_records& who) { return who.shown_name; }

}  // namespace dass42
