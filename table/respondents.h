// The page's respondents: the records grouped by the exact saved first and
// last name, each respondent's records in time order, the records that
// matter for a change or a cohort, and the facts the page shows about a
// record. Pure: indices into the rows as they were given, no markup.
#ifndef DASS42_TABLE_RESPONDENTS_H_
#define DASS42_TABLE_RESPONDENTS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "table/rows.h"

namespace dass42 {

// What the page tells about one record.
struct record_facts {
  bool incomplete = false;        // fewer than 42 statements answered
  bool out_of_range = false;      // an answer given outside 0 to 3
  bool shared_date = false;       // another of the respondent's records has its calendar date
  bool no_calendar_date = false;  // its date is no calendar date
};

// The facts of `row` alone; `shared_date` is left false, since it depends
// on the other records.
record_facts facts_of(const table_row& row);

// One of a respondent's records: its index in the rows, and its facts.
struct respondent_record {
  std::size_t row;
  record_facts facts;
};

// The records of one respondent: those with the same first and last name.
struct respondent_records {
  std::string first_name;
  std::string last_name;
  // In time order: those with a calendar date by their date, ties in the
  // order of the files, then those without one in the order of the files.
  std::vector<respondent_record> records;
  std::size_t dated = 0;  // how many of `records`, at their start, have a calendar date
  // The records a change follows, as indices into the rows: those with a
  // calendar date, or without any, every record in the order of the files.
  std::vector<std::size_t> timeline;
  std::size_t latest = 0;  // the last record of the timeline
  // The complete record with the latest calendar date, of two on one date
  // the later in the order of the files; without a dated complete record,
  // the last complete one in the order of the files; nothing without any.
  std::optional<std::size_t> latest_complete;
  // The complete record before `latest_complete`, in the same order.
  std::optional<std::size_t> complete_before;
  // The first complete record in the same order.
  std::optional<std::size_t> first_complete;
  // The name as the page shows it: "Smith, Ann", or the first name alone
  // without a last name, each character the page hides as U+FFFD; and when
  // two respondents' shown names are the same, each followed by " (1)",
  // " (2)" in their order.
  std::string shown_name;
};

// The answers of `row` outside 0 to 3, in words: "answers outside 0 to 3",
// with `which` naming them: "answers outside 0 to 3 (Q1 7, Q9 −1)". Empty
// when there are none.
std::string outside_words(const table_row& row, bool which);

// What keeps `row` from being complete, in words: "20 of 42 answered",
// "answers outside 0 to 3", or both, joined by " and "; with `which`, the
// answers outside are named: "answers outside 0 to 3 (Q1 7, Q9 -1)".
// Empty for a complete record.
std::string not_complete_words(const table_row& row, bool which);

// The respondents of `rows`, ordered by last name, then first name, the
// exact saved words compared byte for byte, each with the name it is
// shown by.
std::vector<respondent_records> group_respondents(const std::vector<table_row>& rows);

// A respondent's name as the page shows it: their `shown_name`.
const std::string& respondent_name(const respondent_records& who);

}  // namespace dass42

#endif  // DASS42_TABLE_RESPONDENTS_H_
