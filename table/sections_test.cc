/*
 * Checks the sections by writing them to a page_text and searching the text for exact pieces of
 * HTML. The respondent cases build rows with shared helpers and mostly render them through
 * section_of, which groups them first, while the cohort case fills in a summary by hand to choose
 * its numbers. The pieces are literal, so a change to the wording, a class name or the order of
 * the columns has to be made here too.
 */
#include "table/sections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/table_rows.h"

namespace dass42 {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A fall, a rise and no change, then scores beyond any real one. A fall is written with the minus
// sign U+2212 and not a hyphen, a rise with a plus, and zero with no sign.
TEST(SectionsTest, ChangeLines) {
  EXPECT_EQ(change_line(scale::depression, 24, 15),
            "Depression 24 \u2192 15 (\u22129), severe \u2192 moderate");
  EXPECT_EQ(change_line(scale::anxiety, 6, 7), "Anxiety 6 \u2192 7 (+1), normal \u2192 mild");
  EXPECT_EQ(change_line(scale::stress, 20, 20),
            "Stress 20 \u2192 20 (0), moderate \u2192 moderate");
  // The difference is 2147483647 + 3, which does not fit in 32 bits, so this fails if the
  // subtraction is done in the scores' own type.
  EXPECT_EQ(change_line(scale::stress, -3, 2147483647),
            "Stress \u22123 \u2192 2147483647 (+2147483650), normal \u2192 extremely severe");
}

// The section of the one respondent of `rows`.
std::string section_of(const std::vector<table_row>& rows) {
  // The rows must all be of one person, since the first respondent alone is rendered.
  const std::vector<respondent_records> respondents = group_respondents(rows);
  EXPECT_EQ(respondents.size(), 1u);
  page_text out;
  write_respondent(out, rows, respondents.front(), 1);
  return out.str();
}

// The change runs from the previous complete record in time, and from the
// first, to the latest, across months and years, whatever the order of the
// files; dates show as DD/MM/YYYY.
TEST(SectionsTest, ChangeFollowsTime) {
  // The last argument is the answer given to every statement, and a scale has 14 statements, so 1,
  // 2 and 3 score 14, 28 and 42. In time the depression scores run 42, 0, 14, 28. Sorted as text,
  // 30/9/2026 would stand just before 5/1/2027 and be taken for the previous record.
  const std::vector<table_row> rows = {
      row_of("dec", "Ann", "Smith", "20/12/2026", 1), row_of("jan", "Ann", "Smith", "5/1/2027", 2),
      row_of("nov", "Ann", "Smith", "1/11/2026", 0), row_of("sep", "Ann", "Smith", "30/9/2026", 3)};
  const std::string section = section_of(rows);
  EXPECT_THAT(section, HasSubstr("<p>From the previous complete record (20/12/2026) to the latest "
                                 "complete record (05/01/2027):</p><ul><li>Depression 14 \u2192 "
                                 "28 (+14), moderate \u2192 extremely severe</li>"));
  EXPECT_THAT(section, HasSubstr("<p>From the first complete record (30/09/2026) to the latest "
                                 "complete record (05/01/2027):</p><ul><li>Depression 42 \u2192 "
                                 "28 (\u221214), extremely severe \u2192 extremely severe</li>"));
  // Two records, given latest first: the first complete record is also the previous one, so a
  // single comparison is expected.
  const std::string two = section_of({rows[1], rows[0]});
  EXPECT_THAT(two, HasSubstr("From the previous complete record (20/12/2026) to the latest "
                             "complete record (05/01/2027)"));
  EXPECT_THAT(two, Not(HasSubstr("From the first")));
  EXPECT_THAT(section_of({rows[0]}), HasSubstr("One complete record, so no change to show yet."));
}

// The kinds of record against each place of a respondent's section that
// shows them: the chart's point and its words, the description, the
// change, and the records table.
TEST(SectionsTest, EachKindOfRecordIsNamedWhereverItIsShown) {
  table_row outside = row_of("outside", "Ann", "Smith", "3/2/2026", 1);
  outside.fields.answers[1] = 7;
  outside.fields.answers[9] = -1;
  // A row keeps its scores and its completeness beside its answers, so they have to be worked out
  // again once answers are changed by hand.
  rescore(outside);
  table_row both = cut_at(row_of("both", "Ann", "Smith", "3/2/2026", 1), 20);
  // Q2 is among the 20 statements still answered, so this record is both cut short and out of
  // range.
  both.fields.answers[2] = 5;
  rescore(both);
  const table_row earlier = row_of("earlier", "Ann", "Smith", "1/2/2026", 2);
  const table_row whole = row_of("whole", "Ann", "Smith", "2/2/2026", 1);
  const table_row cut = cut_at(row_of("cut", "Ann", "Smith", "4/2/2026", 1), 20);
  struct kind {
    const char* what;
    table_row latest;
    // Pieces that must all be found in the section when `latest` follows `earlier`.
    std::vector<const char*> shown;
  };
  // `earlier` is complete and dated before the others, so each kind becomes the latest record. The
  // complete kind is compared with it, and the incomplete one leaves it as the one complete
  // record.
  const std::vector<kind> kinds = {
      {"complete",
       whole,
       {"<p>From the previous complete record (01/02/2026) to the latest complete record "
        "(02/02/2026):</p>",
        "<td class=\"n\">42 of 42</td>", "14, moderate, on 02/02/2026."}},
      {"incomplete",
       cut,
       {"<p>The latest record, 04/02/2026, has 20 of 42 answered and is not compared.</p><p>One "
        "complete record, so no change to show yet.</p>",
        "<td class=\"n\">20 of 42, incomplete</td>", "on 04/02/2026 (20 of 42 answered).",
        "stroke-dasharray=\"4 3\"", "class=\"not-complete\"",
        "text-anchor=\"end\">20 of 42 answered</text>"}},
      {"outside 0 to 3",
       outside,
       {"<p>The latest record, 03/02/2026, has answers outside 0 to 3 (Q1 7, Q9 \u22121) and is "
        "not compared.</p>",
        "<td class=\"n\">42 of 42, answers outside 0 to 3 (Q1 7, Q9 \u22121)</td>",
        "(answers outside 0 to 3).", "text-anchor=\"end\">answers outside 0 to 3</text>"}},
      {"both",
       both,
       {"has 20 of 42 answered and answers outside 0 to 3 (Q2 5) and is not compared.",
        "<td class=\"n\">20 of 42, incomplete, answers outside 0 to 3 (Q2 5)</td>",
        "(20 of 42 answered and answers outside 0 to 3)."}},
  };
  for (const kind& k : kinds) {
    SCOPED_TRACE(k.what);
    const std::string section = section_of({earlier, k.latest});
    for (const char* shown : k.shown) EXPECT_THAT(section, HasSubstr(shown));
    // A section of complete records must carry no trace of the marks for the other kinds, neither
    // the class nor the dashed line.
    if (k.latest.complete) {
      EXPECT_THAT(section, Not(HasSubstr("not-complete")));
      EXPECT_THAT(section, Not(HasSubstr("dasharray")));
    }
  }
  // No complete record at all.
  EXPECT_THAT(section_of({cut}), HasSubstr("has 20 of 42 answered and is not compared.</p><p>No "
                                           "complete record to compare.</p>"));
}

// Records of one date are said to be so, beside the table and the change
// between them, and their points stand apart.
TEST(SectionsTest, RecordsOfOneDateAreSaidToBeSo) {
  // In time the order is c, a, b. The previous comparison, a to b, lies within one date and gets
  // the note; the first, c to b, spans two dates and gets none.
  const std::string section = section_of({row_of("a", "Ann", "Smith", "20/11/2026", 1),
                                          row_of("b", "Ann", "Smith", "20/11/2026", 2),
                                          row_of("c", "Ann", "Smith", "1/11/2026", 0)});
  const std::string note =
      "<p class=\"note\">2 records on 20/11/2026, in the order the files were given: the record "
      "holds no time of day.</p>";
  // The same note is looked for in two places: after the records table, and right after the list
  // of changes, whose last line, for anxiety, ends in "extremely severe".
  EXPECT_THAT(section, HasSubstr("</tbody></table></div>" + note));
  EXPECT_THAT(section, HasSubstr("severe</li></ul>" + note));
  // The date 1/11/2026 has a single record, which must not get a note.
  EXPECT_THAT(section, Not(HasSubstr("1 record on")));
}

// Every text from a record or a file name is escaped once, wherever it
// stands: the name, the date in the table and in the change, the file,
// the warnings, a refused file and its reason, and a name left out.
TEST(SectionsTest, HostileTextIsEscapedEverywhere) {
  // The samples hold tags, quotes that would end an attribute, a bare ampersand, and text that
  // looks escaped already. That last one must be escaped again, to &amp;lt;already&amp;gt;, or the
  // reader would see something other than what was typed.
  for (const std::string text :
       {"<script>alert(1)</script>", "\"><img src=x onerror=alert(1)>", "a&b", "'quoted'",
        "&lt;already&gt;", "</title><svg onload=alert(1)>"}) {
    SCOPED_TRACE(text);
    // The sample stands for the file, both names and the date. As it is no calendar date, the
    // section shows it as typed, with the mark after it.
    table_row row = row_of(text, text, text, text, 1);
    row.fields.warnings = {"first", text};
    // The "2" tells this file's cell from the first one's. The names are the same, so both rows
    // belong to one respondent and the change between them is written.
    table_row again = row_of(text + "2", text, text, text, 2);
    again.fields.warnings = {text};
    const std::vector<table_row> rows = {row, again};
    const std::vector<respondent_records> respondents = group_respondents(rows);
    page_text out;
    write_respondent(out, rows, respondents.front(), 1);
    cohort_summary summary = summarise_cohort(rows, respondents);
    // Both rows are complete, so a name is put in by hand to have the list of those left out
    // written.
    summary.left_out = {text};
    write_cohort(out, rows.size(), 2, {{text, text}}, summary);
    const std::string page = out.str();
    // The raw text must be absent, and so must the text escaped twice; together with the places
    // below, this pins the escaping to exactly once.
    EXPECT_THAT(page, Not(HasSubstr(text)));
    EXPECT_THAT(page, Not(HasSubstr(html_escape(html_escape(text)))));
    const std::string escaped = html_escape(text);
    const std::string date = escaped + " (not a calendar date)";
    // A name is set apart by <bdi> in the markup, but by the characters U+2068 and U+2069 in the
    // chart's description.
    for (const std::string& place :
         {"<h2><bdi>" + escaped + ", " + escaped + "</bdi></h2>", "<td>" + date + "</td>",
          "<td class=\"file\">" + escaped + "</td><td>", "<td class=\"file\">" + escaped + "2</td>",
          "<br>" + escaped + "</td>",
          "record (" + date + ") to the latest complete record (" + date + ")",
          "scores of \u2068" + escaped + ", " + escaped + "\u2069, on",
          "<tr><td>" + escaped + "</td><td>" + escaped + "</td></tr>",
          "no complete record: <bdi>" + escaped + "</bdi>.</p>"}) {
      EXPECT_THAT(page, HasSubstr(place));
    }
  }
}

// The cohort says over what it counts and whom it leaves out; alpha is
// shown with a true minus sign, or "not computed".
TEST(SectionsTest, CohortSaysWhatItCounts) {
  cohort_summary summary;
  summary.counted = 8;
  summary.left_out = {"Adams, Bob", "Lee, Ann"};
  // Alpha can be below zero when the items vary against each other, so a negative one must be
  // shown and not treated as missing.
  summary.scales[static_cast<std::size_t>(scale::depression)].alpha = {-6.0, {}};
  summary.scales[static_cast<std::size_t>(scale::anxiety)].alpha = {0.8571, {}};
  summary.scales[static_cast<std::size_t>(scale::stress)].alpha = {std::nullopt, "why"};
  // A deviation just below zero would round to a signed zero; the page must show 0.00 without a
  // sign.
  summary.statements[0] = {1.5, -0.0001, 8};
  page_text out;
  write_cohort(out, 11, 10, {}, summary);
  const std::string page = out.str();
  EXPECT_THAT(page, HasSubstr("<p>11 records of 10 respondents; 0 files refused.</p>"));
  EXPECT_THAT(page, HasSubstr("Over each respondent's latest complete record: 8 respondents."));
  EXPECT_THAT(
      page,
      HasSubstr("Left out, with no complete record: <bdi>Adams, Bob</bdi>; <bdi>Lee, Ann</bdi>."));
  EXPECT_THAT(page, HasSubstr("<tr><td>Depression</td><td class=\"n\">\u22126.00</td>"
                              "<td class=\"n\">8</td></tr><tr><td>Stress</td>"
                              "<td class=\"n\">not computed</td><td class=\"n\">8</td></tr>"
                              "<tr><td>Anxiety</td><td class=\"n\">0.86</td><td class=\"n\">8"
                              "</td></tr>"));
  EXPECT_THAT(page, HasSubstr("trival things</td><td class=\"n\">1.50</td><td class=\"n\">0.00"
                              "</td><td class=\"n\">8</td></tr>"));
  // The second statement was left at its defaults, so it shows dashes for the mean and the
  // deviation, and an n of 0.
  EXPECT_THAT(page, HasSubstr("mouth</td><td class=\"n\">\u2013</td><td class=\"n\">\u2013"
                              "</td><td class=\"n\">0</td></tr>"));
  // The same summary with counts of one checks the singular words, and an emptied list must take
  // its whole sentence away.
  summary.counted = 1;
  summary.left_out.clear();
  page_text one;
  write_cohort(one, 2, 2, {{"x", "y"}}, summary);
  EXPECT_THAT(one.str(), HasSubstr("1 file refused."));
  EXPECT_THAT(one.str(), HasSubstr("latest complete record: 1 respondent."));
  EXPECT_THAT(one.str(), Not(HasSubstr("Left out")));
}

}  // namespace
}  // namespace dass42
