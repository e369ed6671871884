// The sections of the page, each written from the model it shows: one
// respondent's charts, change and records, and the cohort's histograms,
// reliability and statements. They compute nothing of their own beyond
// the words of a number.
#ifndef DASS42_TABLE_SECTIONS_H_
#define DASS42_TABLE_SECTIONS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "questionnaire/scoring.h"
#include "questionnaire/types.h"
#include "table/cohort.h"
#include "table/markup.h"
#include "table/respondents.h"
#include "table/rows.h"

namespace dass42 {

// A file that gave no row, and why.
struct html_refusal {
  std::string file;
  std::string message;
};

// The scales as the page shows them, in the order of the screen, the
// record and the CSV: Depression, Stress, Anxiety.
inline constexpr std::array<scale, kScaleCount> kPageOrder = report_order;

// What the page says of one record's date: the calendar date as
// DD/MM/YYYY, or the word as typed, marked "(not a calendar date)".
std::string record_date(const table_row& row);

// Opens the box a table stands in, which scrolls on its own when the table
// is wider than the page, and which a keyboard can reach and scroll; its
// name `label` is the table's caption, as plain text.
void open_table_box(page_text& out, std::string_view label);

// The id of the section of the `number`th respondent (from 1).
std::string respondent_anchor(std::size_t number);

// The change of scale `s` from the score `from` to `to`, as the page shows
// it: "Depression 24 → 15 (−9), severe → moderate".
std::string change_line(scale s, std::int32_t from, std::int32_t to);

// Writes the section of respondent `who`, the `number`th (from 1), whose
// records are in `rows`.
void write_respondent(page_text& out, const std::vector<table_row>& rows,
                      const respondent_records& who, std::size_t number);

// Writes the table of the files that gave no row, when there are any.
void write_refused(page_text& out, const std::vector<html_refusal>& refused);

// Writes the cohort's section: `records` records of `respondents`
// respondents, the files `refused`, and the cohort's `summary`.
void write_cohort(page_text& out, std::size_t records, std::size_t respondents,
                  const std::vector<html_refusal>& refused, const cohort_summary& summary);

}  // namespace dass42

#endif  // DASS42_TABLE_SECTIONS_H_
