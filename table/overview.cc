/*
 * Builds an HTML table with one row per respondent and works out the flags in its last column.
 * write_overview walks the respondents, whose stored indexes point into rows, and calls
 * respondent_flags for each. That function classifies scores scale by scale and uses scales_where
 * to join the names of the scales that match. The inputs must belong together: links is read by
 * the respondent's position and rows by the stored indexes, both without a bounds check.
 */
#include "table/overview.h"

#include "questionnaire/scoring.h"
#include "table/columns.h"
#include "table/sections.h"

namespace dass42 {
namespace {

// The names of the scales for which `test` holds, in the page's order:
// "Depression, Anxiety".
template <typename Test>
std::string scales_where(Test test) {
  std::string names;
  for (scale s : kPageOrder) {
    if (test(s)) names += (names.empty() ? "" : ", ") + std::string(display_name(s));
  }
  return names;
}

}  // namespace

std::vector<std::string> respondent_flags(const std::vector<table_row>& rows,
                                          const respondent_records& who) {
  std::vector<std::string> flags;
  // The latest record and the latest complete one may differ. With two complete records and then a
  // cut-off third, this flag is set and the checks below still compare the second with the first.
  if (!rows[who.latest].complete) flags.push_back("latest record not complete");
  if (!who.latest_complete) return flags;
  const table_row& latest = rows[*who.latest_complete];
  const auto level = [](const table_row& row, scale s) {
    return classify(s, row.fields.scores[s]);
  };
  if (who.complete_before) {
    const table_row& before = rows[*who.complete_before];
    // Levels are compared, not scores, so a higher score inside the same band adds nothing. This
    // relies on severity being ordered from mildest to worst.
    const std::string rising =
        scales_where([&](scale s) { return level(latest, s) > level(before, s); });
    if (!rising.empty()) {
      flags.push_back("up a level or more since the previous complete record: " + rising);
    }
  }
  const std::string extreme =
      scales_where([&](scale s) { return level(latest, s) == severity::extremely_severe; });
  if (!extreme.empty()) flags.push_back("extremely severe: " + extreme);
  return flags;
}

void write_overview(page_text& out, const std::vector<table_row>& rows,
                    const std::vector<respondent_records>& respondents,
                    const std::vector<std::string>& links) {
  out << "<nav class=\"overview\" aria-labelledby=\"overview\"><h2 id=\"overview\">Overview</h2>"_html;
  open_table_box(out, "The overview's table");
  out << "<table><caption>Each respondent&#39;s latest complete "
         "record</caption><thead><tr>"
         "<th>Respondent</th><th>Records</th><th>First</th><th>Latest</th>"_html;
  for (scale s : kPageOrder) out << "<th>"_html << plain(display_name(s)) << "</th>"_html;
  out << "<th>Change since the complete record before</th><th>Flags</th></tr></thead>"
         "<tbody>"_html;
  for (std::size_t k = 0; k < respondents.size(); ++k) {
    const respondent_records& who = respondents[k];
    out << "<tr><td><a href=\""_html << plain(links[k]) << "\">"_html << name(respondent_name(who))
        << "</a></td><td class=\"n\">"_html << whole(static_cast<long long>(who.records.size()))
        << "</td><td>"_html << plain(record_date(rows[who.timeline.front()])) << "</td><td>"_html
        << plain(record_date(rows[who.latest])) << "</td>"_html;
    const table_row* latest = who.latest_complete ? &rows[*who.latest_complete] : nullptr;
    // Each scale gets a cell even without a complete record, which keeps the row in step with the
    // header's columns.
    for (scale s : kPageOrder) {
      out << "<td>"_html;
      if (latest) {
        out << whole(latest->fields.scores[s]) << " "_html
            << plain(level_word(classify(s, latest->fields.scores[s])));
      } else {
        out << "no complete record"_html;
      }
      out << "</td>"_html;
    }
    out << "<td>"_html;
    if (!latest) {
      out << "no complete record"_html;
    } else if (!who.complete_before) {
      out << "no complete record before it"_html;
    } else {
      const table_row& before = rows[*who.complete_before];
      for (std::size_t n = 0; n < kPageOrder.size(); ++n) {
        const scale s = kPageOrder[n];
        // The cast widens the first score before the subtraction, so the difference is computed in
        // long long: 28 after 14 gives 14, shown as "+14".
        out << (n == 0 ? ""_html : ", "_html) << plain(display_name(s)) << " "_html
            << plain(change_text(static_cast<long long>(latest->fields.scores[s]) -
                                 before.fields.scores[s]));
      }
    }
    out << "</td><td>"_html;
    const std::vector<std::string> flags = respondent_flags(rows, who);
    if (flags.empty()) out << "none"_html;
    for (std::size_t n = 0; n < flags.size(); ++n) {
      out << (n == 0 ? ""_html : "; "_html) << plain(flags[n]);
    }
    out << "</td></tr>"_html;
    // Spilling after each finished row lets a page with a sink hand over its text as it grows
    // instead of holding the whole table.
    out.spill();
  }
  out << "</tbody></table></div></nav>\n"_html;
}

}  // namespace dass42
