/*
 * Builds the HTML output from rows and refusals gathered beforehand, either as one page with all
 * respondents or as a folder with an index and a page for each. Both `finish` methods first group
 * the rows, then use the same helpers for the head, the overview, the respondents and the closing
 * cohort or refusals; the folder form writes the respondents to their own pages after the index.
 * Fixed markup is marked `_html` and run-time text goes through `plain` or `whole`, a split that
 * new output should keep.
 */
#include "table/html.h"

#include "cli/report.h"
#include "io/page_files.h"
#include "questionnaire/scoring.h"
#include "table/cohort.h"
#include "table/columns.h"
#include "table/manual.h"
#include "table/markup.h"
#include "table/overview.h"
#include "table/page_names.h"
#include "table/respondents.h"
#include "table/svg.h"
#include "table/table.h"

namespace dass42 {
namespace {

// Kept inside the page because the head's content policy allows inline style and no outside
// stylesheet. In print, each respondent and the cohort begin a new sheet, and charts and table
// rows avoid splitting across two.
constexpr markup kStyle =
    "body{font-family:'DejaVu Sans',system-ui,-apple-system,'Segoe UI',Roboto,Arial,sans-serif;"
    "color:#111;margin:1.5em auto;max-width:64em;padding:0 1em;line-height:1.35}"
    "h1{font-size:1.5em;margin:0 0 .2em}"
    "h2{font-size:1.25em;margin:1.5em 0 .4em;border-bottom:2px solid #555}"
    "h3{font-size:1em;margin:.8em 0 .3em}"
    "h1,h2,h3,p,li,td,th,caption{overflow-wrap:break-word}"
    "h1,h2,td.file,a{overflow-wrap:anywhere}"
    "td.file{min-width:9em}"
    ".wide{max-width:100%;overflow-x:auto}"
    "p,ul{margin:.3em 0}"
    ".charts{display:flex;flex-wrap:wrap;gap:10px}"
    ".chart{flex:1 1 270px;min-width:0;max-width:480px}"
    "svg{display:block;width:100%;height:auto}"
    "svg text{font-family:inherit;font-size:10px;fill:#111}"
    "svg .band{font-size:10px;fill:#222}"
    "svg .score{font-size:10px;font-weight:bold}"
    ".note,.levels{font-size:.85em;margin:.2em 0 .6em}"
    "table{border-collapse:collapse;font-size:.85em;margin:.4em 0;max-width:100%}"
    "caption{text-align:left;font-weight:bold;padding:2px 0}"
    "th,td{border:1px solid #aaa;padding:2px 6px;text-align:left;vertical-align:top}"
    "th{background:#eee}"
    "td.n{text-align:right;font-variant-numeric:tabular-nums}"
    "tr.incomplete td{font-style:italic;"
    "background:repeating-linear-gradient(135deg,#fff 0 4px,#e4e4e4 4px 6px)}"
    "@page{size:A4;margin:12mm}"
    "@media print{body{margin:0;padding:0;max-width:none;font-size:8.5pt}"
    ".respondent,.cohort{break-before:page}"
    ".chart{flex:1 1 0;max-width:none}"
    "svg,.chart,tr{break-inside:avoid}"
    "table{font-size:7.5pt}"
    ".items{font-size:6.5pt}.items td,.items th{padding:0 3px}"
    ".items td,.items th{line-height:1.15}"
    "h2{margin-top:0}}"_html;

// The note of each scale's levels beside the manual's, the same on every
// page, made once.
const page_text& levels_note() {
  static const page_text note = [] {
    page_text page;
    page << "<p class=\"note\">Levels: "_html;
    for (std::size_t k = 0; k < kPageOrder.size(); ++k) {
      page << (k == 0 ? ""_html : "; "_html) << plain(display_name(kPageOrder[k])) << " "_html
           << plain(levels_text(kPageOrder[k]));
    }
    page << ". The DASS manual (Lovibond &amp; Lovibond, 1995) draws six of these edges "
            "differently: "_html;
    // The word "six" above is fixed text, not counted from this list, so the two have to be
    // changed together.
    const std::vector<level_difference> differences = manual_differences();
    for (std::size_t k = 0; k < differences.size(); ++k) {
      const level_difference& d = differences[k];
      page << (k == 0 ? ""_html : "; "_html) << plain(display_name(d.on_scale)) << " "_html
           << whole(d.score) << " is "_html << plain(level_word(d.here)) << " here and "_html
           << plain(level_word(d.in_manual)) << " in the manual"_html;
    }
    page << ".</p>\n"_html;
    return page;
  }();
  return note;
}

// Writes the page's head and its opening notes: what it holds, when and by
// what it was made, and each scale's levels beside the manual's.
void write_head(page_text& page, const page_origin& origin, std::size_t records,
                std::size_t respondents) {
  // The policy blocks outside loads and scripts, so an image, font or script added to the page
  // would not show or run until the policy is changed too.
  page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
          "style-src 'unsafe-inline'; script-src 'none'\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
          "<title>DASS-42 records</title>\n<style>"_html
       << kStyle << "</style>\n</head>\n<body>\n<main>\n<h1>DASS-42 records</h1>\n"_html;
  page << "<p class=\"note\">"_html << plain(count_text(records, "record", "records"))
       << " of "_html << plain(count_text(respondents, "respondent", "respondents"))
       << ". Records with the same first and last name are one respondent.</p>\n"_html;
  page << "<p class=\"note\">Made "_html;
  if (origin.made_on) page << "on "_html << plain(date_shown(*origin.made_on)) << " "_html;
  page << "by dass42-table "_html << plain(origin.version) << ", from "_html
       << plain(count_text(origin.files, "file", "files")) << ".</p>\n"_html;
  page << levels_note();
}

// Writes the page's end.
void write_end(page_text& page) { page << "</main>\n</body>\n</html>\n"_html; }

// Writes what ends a page of all respondents: the cohort, for two or more,
// or the files refused.
void write_all(page_text& page, const std::vector<table_row>& rows,
               const std::vector<respondent_records>& respondents,
               const std::vector<html_refusal>& refused) {
  // A cohort needs at least two respondents. `write_cohort` is handed the refusals, so they get a
  // section of their own only when there is no cohort; with one respondent and nothing refused,
  // nothing is written.
  if (respondents.size() >= 2) {
    write_cohort(page, rows.size(), respondents.size(), refused,
                 summarise_cohort(rows, respondents));
  } else if (!refused.empty()) {
    page << "<section class=\"refused\"><h2>Files refused</h2>"_html;
    write_refused(page, refused);
    page << "</section>"_html;
  }
  if (respondents.size() >= 2 || !refused.empty()) page << "\n"_html;
}

}  // namespace

// Sends the page out in pieces, after each respondent and once more at the end. This counts on
// `write_to` giving only the text added since its last call.
void html_writer::finish() {
  const std::vector<respondent_records> respondents = group_respondents(rows_);
  page_text page(out_);
  write_head(page, origin_, rows_.size(), respondents.size());
  if (rows_.empty()) page << "<p>No record gave a row.</p>\n"_html;
  std::vector<std::string> links;
  // Numbers start at 1 to match the `k + 1` passed to `write_respondent` below: `respondents[0]`
  // is linked as number 1. The two have to stay in step for the overview's links to hold.
  for (std::size_t k = 1; k <= respondents.size(); ++k) links.push_back("#" + respondent_anchor(k));
  if (!respondents.empty()) write_overview(page, rows_, respondents, links);
  for (std::size_t k = 0; k < respondents.size(); ++k) {
    write_respondent(page, rows_, respondents[k], k + 1);
    page << "\n"_html;
    page.write_to(out_);
  }
  write_all(page, rows_, respondents, refused_);
  write_end(page);
  page.write_to(out_);
}

bool html_folder_writer::write(const std::string& name, const page_text& page) {
  const std::string path = folder_ + "/" + name;
  if (const std::optional<io_error> error = write_page_file(path, page.str())) {
    report(err_, kTableProgramName, {"could not write ", path, ": ", error->reason});
    failed_ = true;
    return false;
  }
  return true;
}

// `names[k]` is both the link in the overview and the file of `respondents[k]`, so the two lists
// must keep the same order. The index goes out first; the first failed write ends the run, and
// pages already written stay.
void html_folder_writer::finish() {
  const std::vector<respondent_records> respondents = group_respondents(rows_);
  const std::vector<std::string> names = page_names(respondents);
  page_text index;
  write_head(index, origin_, rows_.size(), respondents.size());
  if (rows_.empty()) index << "<p>No record gave a row.</p>\n"_html;
  if (!respondents.empty()) write_overview(index, rows_, respondents, names);
  write_all(index, rows_, respondents, refused_);
  write_end(index);
  if (!write(std::string(kIndexPage), index)) return;
  // Each respondent's page holds their records alone: no other name, and
  // no other file, refused ones included.
  for (std::size_t k = 0; k < respondents.size(); ++k) {
    const respondent_records& who = respondents[k];
    // A copy, so that `origin_` keeps the full file count: a respondent with 3 records out of 9
    // files gets a page that counts 3.
    page_origin own = origin_;
    own.files = who.records.size();
    page_text page;
    write_head(page, own, who.records.size(), 1);
    page << "<p><a href=\""_html << plain(kIndexPage) << "\">All respondents</a></p>\n"_html;
    // `rows_` is passed whole because records are found in it by index; the number is 1 for
    // everyone, as each page has one respondent.
    write_respondent(page, rows_, who, 1);
    page << "\n"_html;
    write_end(page);
    if (!write(names[k], page)) return;
  }
}

}  // namespace dass42
