/*
 * Writes HTML for the page into a page_text, from rows and a summary that were worked out
 * beforehand. A respondent's section runs from the charts to the change and then the records
 * table, and the cohort's from the counts to the histograms, alpha and the statements. Respondents
 * hold indexes into `rows` rather than rows, so the vector passed in has to be the one they were
 * grouped from. The first `dated` of a respondent's records are taken to have a calendar date,
 * with equal dates side by side. Fixed markup is an _html literal; text from records and files
 * goes through plain() or name().
 */
#include "table/sections.h"

#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "table/columns.h"
#include "table/svg.h"

namespace dass42 {
namespace {

// A score with its level's word: "24 severe".
std::string score_cell(scale s, std::int32_t score) {
  // The level depends on the scale as well as the number: 24 is severe for depression but moderate
  // for stress.
  return number_text(score) + " " + std::string(level_word(classify(s, score)));
}

// The records of `who` on the calendar date of `row`.
std::size_t on_same_date(const std::vector<table_row>& rows, const respondent_records& who,
                         const table_row& row) {
  // The record of `row` itself is counted too, so a dated record of `who` gives at least 1, and 1
  // means that no other shares its date. An undated row gives 0.
  std::size_t count = 0;
  for (const respondent_record& record : who.records) {
    const table_row& other = rows[record.row];
    if (row.date && other.date && day_number(*other.date) == day_number(*row.date)) ++count;
  }
  return count;
}

// The note on records of one date: their order is the files' alone.
void write_same_date(page_text& out, std::size_t count, const calendar_date& date) {
  out << "<p class=\"note\">"_html << plain(count_text(count, "record", "records")) << " on "_html
      << plain(date_shown(date))
      << ", in the order the files were given: the record holds no time of day.</p>"_html;
}

// Writes the table of one respondent's records, and a note for each date
// that two or more of them share.
void write_records_table(page_text& out, const std::vector<table_row>& rows,
                         const respondent_records& who) {
  open_table_box(out, "Records of " + respondent_name(who));
  out << "<table class=\"records\"><caption>Records of "_html << name(respondent_name(who))
      << "</caption><thead><tr><th>Date</th><th>File</th>"_html;
  for (scale s : kPageOrder) out << "<th>"_html << plain(display_name(s)) << "</th>"_html;
  out << "<th>Answered</th><th>Warnings</th></tr></thead><tbody>"_html;
  for (const respondent_record& record : who.records) {
    const table_row& row = rows[record.row];
    // The row's style follows `complete`, which also needs every answer within 0 to 3, so a row
    // that reads "42 of 42" can still be styled as incomplete.
    out << (row.complete ? "<tr>"_html : "<tr class=\"incomplete\">"_html);
    out << "<td>"_html << plain(record_date(row)) << "</td><td class=\"file\">"_html
        << plain(row.file) << "</td>"_html;
    for (scale s : kPageOrder) {
      out << "<td>"_html << plain(score_cell(s, row.fields.scores[s])) << "</td>"_html;
    }
    out << "<td class=\"n\">"_html << whole(row.fields.answered) << " of "_html
        << whole(kItemCount);
    // The two facts are tested apart because one record can have both: "20 of 42, incomplete,
    // answers outside 0 to 3 (Q2 5)".
    if (record.facts.incomplete) out << ", incomplete"_html;
    if (record.facts.out_of_range) out << ", "_html << plain(outside_words(row, true));
    out << "</td><td>"_html;
    for (std::size_t k = 0; k < row.fields.warnings.size(); ++k) {
      out << (k == 0 ? ""_html : "<br>"_html) << plain(row.fields.warnings[k]);
    }
    out << "</td></tr>"_html;
  }
  out << "</tbody></table></div>"_html;
  // Steps from date to date rather than from record to record, so a shared date gets one note.
  // With dates 1/11, 20/11 and 20/11, k = 0 counts 1 and writes nothing, k = 1 counts 2 and writes
  // the note, and k = 3 ends the loop. Stopping at `dated` matters: an undated record would count
  // 0 and k would stand still.
  for (std::size_t k = 0; k < who.dated;) {
    const table_row& row = rows[who.records[k].row];
    const std::size_t count = on_same_date(rows, who, row);
    if (count > 1) write_same_date(out, count, *row.date);
    k += count;
  }
}

// Writes the change from the complete record `earlier` to the latest
// complete one, one line per scale.
void write_change(page_text& out, const std::vector<table_row>& rows, const respondent_records& who,
                  markup what, const table_row& earlier, const table_row& latest) {
  out << "<p>From the "_html << what << " complete record ("_html << plain(record_date(earlier))
      << ") to the latest complete record ("_html << plain(record_date(latest))
      << "):</p><ul>"_html;
  for (scale s : kPageOrder) {
    out << "<li>"_html << plain(change_line(s, earlier.fields.scores[s], latest.fields.scores[s]))
        << "</li>"_html;
  }
  out << "</ul>"_html;
  // On one date the order of the two records is that of the files, so the direction of the change
  // rests on it and the reader is told. The count takes in the respondent's incomplete records of
  // that date as well, so it can be more than 2.
  if (earlier.date && latest.date && day_number(*earlier.date) == day_number(*latest.date)) {
    write_same_date(out, on_same_date(rows, who, latest), *latest.date);
  }
}

// Writes the change section: between complete records only, after saying
// why the latest record is not compared when it is not complete.
void write_changes(page_text& out, const std::vector<table_row>& rows,
                   const respondent_records& who) {
  out << "<h3>Change</h3>"_html;
  // `latest` and the optional indexes below point into `rows`, not into `who.records`.
  const table_row& latest = rows[who.latest];
  // There is no return here: after saying why the latest record is passed over, the section still
  // compares the complete records before it, if there are two.
  if (!latest.complete) {
    out << "<p>The latest record, "_html << plain(record_date(latest)) << ", has "_html
        << plain(not_complete_words(latest, true)) << " and is not compared.</p>"_html;
  }
  if (!who.latest_complete) {
    out << "<p>No complete record to compare.</p>"_html;
    return;
  }
  if (!who.complete_before) {
    out << "<p>One complete record, so no change to show yet.</p>"_html;
    return;
  }
  const table_row& last = rows[*who.latest_complete];
  write_change(out, rows, who, "previous"_html, rows[*who.complete_before], last);
  // With two complete records the first is also the previous one, and a second paragraph would
  // repeat the one above. From three on, they differ and both are written.
  if (*who.first_complete != *who.complete_before) {
    write_change(out, rows, who, "first"_html, rows[*who.first_complete], last);
  }
}

// Writes a table cell of a number that may not be there.
void write_maybe(page_text& out, const std::optional<double>& value, markup otherwise) {
  out << "<td class=\"n\">"_html;
  // Tests whether there is a value, not whether it is zero, so a mean of 0 is shown as 0.00 and
  // not as `otherwise`.
  if (value) {
    out << decimal(*value, 2);
  } else {
    out << otherwise;
  }
  out << "</td>"_html;
}

}  // namespace

// Leaves the div open: the caller writes the table and then closes both. The label goes through
// plain() because it stands in an attribute, where the <bdi> element that name() writes would not
// work.
void open_table_box(page_text& out, std::string_view label) {
  out << "<div class=\"wide\" role=\"region\" tabindex=\"0\" aria-label=\""_html << plain(label)
      << "\">"_html;
}

std::string record_date(const table_row& row) {
  // The typed word comes back unescaped, so whoever writes it to the page has to pass it through
  // plain().
  return row.date ? date_shown(*row.date) : row.fields.who.date + " (not a calendar date)";
}

// Built from the number and not the name, so the id needs no unusual characters, and respondents
// of the same name keep different ids as long as their numbers differ.
std::string respondent_anchor(std::size_t number) { return "respondent-" + std::to_string(number); }

std::string change_line(scale s, std::int32_t from, std::int32_t to) {
  // Widened before subtracting, since the difference of two 32-bit scores may not fit in 32 bits:
  // from -3 to 2147483647 is 2147483650.
  const long long difference = static_cast<long long>(to) - from;
  std::string line =
      std::string(display_name(s)) + " " + number_text(from) + " \u2192 " + number_text(to) + " (";
  line += change_text(difference) + "), ";
  line += std::string(level_word(classify(s, from))) + " \u2192 " +
          std::string(level_word(classify(s, to)));
  return line;
}

void write_respondent(page_text& out, const std::vector<table_row>& rows,
                      const respondent_records& who, std::size_t number) {
  // This local hides the function name(), which is why the heading below calls it as dass42::name.
  const std::string name = respondent_name(who);
  const std::size_t undated = who.records.size() - who.dated;
  out << "<section class=\"respondent\" id=\""_html << plain(respondent_anchor(number))
      << "\"><h2>"_html << dass42::name(name) << "</h2>"_html;
  out << "<p class=\"note\">"_html << plain(count_text(who.records.size(), "record", "records"));
  if (undated > 0) {
    out << "; "_html << whole(static_cast<long long>(undated))
        << (undated == 1 ? " has"_html : " have"_html)
        << " no calendar date, so the charts leave "_html
        << (undated == 1 ? "it"_html : "them"_html) << " out, and the table below lists "_html
        << (undated == 1 ? "it"_html : "them"_html);
  }
  out << ".</p><div class=\"charts\">"_html;
  std::vector<chart_record> dated;
  for (std::size_t k = 0; k < who.dated; ++k) {
    // The chart records point into `rows`, which must stay unchanged until the charts are written.
    // The short form of the words, without the list of answers at fault, is asked for here; the
    // change section asks for the long one.
    const table_row& row = rows[who.records[k].row];
    dated.push_back({&row, not_complete_words(row, false)});
  }
  // A chart is written for each scale even when no record has a date; the number left out is
  // handed on to it.
  for (scale s : kPageOrder) {
    out << "<div class=\"chart\">"_html;
    write_time_chart(out, s, name, dated, undated);
    out << "</div>"_html;
  }
  out << "</div>"_html;
  write_changes(out, rows, who);
  out << "<h3>Records</h3>"_html;
  write_records_table(out, rows, who);
  out << "</section>"_html;
}

void write_refused(page_text& out, const std::vector<html_refusal>& refused) {
  // With nothing refused, neither the box nor its caption is written, though the count in the
  // cohort's first line still says 0 files.
  if (refused.empty()) return;
  open_table_box(out, "Files that gave no record");
  out << "<table><caption>Files that gave no "
         "record</caption><thead><tr><th>File refused</th>"
         "<th>Why</th></tr></thead><tbody>"_html;
  for (const html_refusal& file : refused) {
    out << "<tr><td>"_html << plain(file.file) << "</td><td>"_html << plain(file.message)
        << "</td></tr>"_html;
  }
  out << "</tbody></table></div>"_html;
}

void write_cohort(page_text& out, std::size_t records, std::size_t respondents,
                  const std::vector<html_refusal>& refused, const cohort_summary& summary) {
  out << "<section class=\"cohort\"><h2>All respondents</h2><p>"_html
      << plain(count_text(records, "record", "records")) << " of "_html
      << plain(count_text(respondents, "respondent", "respondents")) << "; "_html
      << plain(count_text(refused.size(), "file", "files")) << " refused.</p>"_html;
  write_refused(out, refused);
  out << "<p class=\"note\">Over each respondent's latest complete record: "_html
      << plain(count_text(summary.counted, "respondent", "respondents")) << ".</p>"_html;
  if (!summary.left_out.empty()) {
    out << "<p class=\"note\">Left out, with no complete record: "_html;
    for (std::size_t k = 0; k < summary.left_out.size(); ++k) {
      // Names are parted by semicolons because a name holds a comma itself, as in "Adams, Bob;
      // Lee, Ann".
      out << (k == 0 ? ""_html : "; "_html) << name(summary.left_out[k]);
    }
    out << ".</p>"_html;
  }
  out << "<h3>Scores at each respondent's latest complete record</h3>"
         "<div class=\"charts\">"_html;
  for (scale s : kPageOrder) {
    out << "<div class=\"chart\">"_html;
    write_histogram(out, s, summary.of(s));
    out << "</div>"_html;
  }
  out << "</div><h3>Reliability</h3>"_html;
  open_table_box(out, "Cronbach's \u03b1 of each scale");
  out << "<table><caption>Cronbach's \u03b1 of each "
         "scale</caption>"
         "<thead><tr><th>Scale</th><th>Cronbach's \u03b1</th><th>n</th></tr></thead><tbody>"_html;
  for (scale s : kPageOrder) {
    out << "<tr><td>"_html << plain(display_name(s)) << "</td>"_html;
    // The reason an alpha is missing is not shown, just that it was not computed. The n beside it
    // is `summary.counted` for every scale, with or without an alpha.
    write_maybe(out, summary.of(s).alpha.alpha, "not computed"_html);
    out << "<td class=\"n\">"_html << whole(static_cast<long long>(summary.counted))
        << "</td></tr>"_html;
  }
  out << "</tbody></table></div><p class=\"note\">A complete record has all 42 statements "
         "answered, "
         "every answer 0 to 3.</p>"_html;
  out << "<h3>Statements</h3>"_html;
  open_table_box(out, "The answers to each statement");
  out << "<table class=\"items\"><caption>The answers to "
         "each statement"
         "</caption><thead><tr><th>Item</th><th>Scale</th><th>Statement</th><th>Mean</th>"
         "<th>SD</th><th>Answered</th></tr></thead><tbody>"_html;
  for (const item& i : item_bank) {
    // Statements are numbered from 1 and the array from 0, so Q1 is at index 0.
    const statement_summary& on = summary.statements[static_cast<std::size_t>(i.number - 1)];
    out << "<tr><td class=\"n\">"_html << whole(i.number) << "</td><td>"_html
        << plain(display_name(i.on_scale)) << "</td><td>"_html << plain(i.text) << "</td>"_html;
    // The mean and the deviation are tested separately, so either can be a dash while the other is
    // a number.
    write_maybe(out, on.mean, "\u2013"_html);
    write_maybe(out, on.deviation, "\u2013"_html);
    out << "<td class=\"n\">"_html << whole(static_cast<long long>(on.n)) << "</td></tr>"_html;
  }
  out << "</tbody></table></div></section>"_html;
}

}  // namespace dass42
