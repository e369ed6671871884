/*
 * Checks the reader against records built by the writer's own `record_text` and warning functions,
 * either as written or with a line, a word or a warning changed. An outcome is judged by `whole`
 * and, for many refusals, also by the line at fault, counted from 1, and the exact wording of the
 * problem. The texts are built in memory, and no test leaves anything for another to use. Every
 * table entry carries a `what`, traced so that a failure names its case. The last test needs no
 * whole record: it gives `record_identity` only the start of a file.
 */
#include "result_file/record_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "result_file/record_format.h"
#include "result_file/replace_file.h"
#include "result_file/result_file.h"
#include "tests/records.h"
#include "tests/test_support.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// The record the writer makes for Ann Smith's `answers`, with the
// warnings that the answers themselves call for.
std::string record_of(const answer_sheet& answers) {
  std::vector<std::string> warnings;
  const std::string outside = outside_range_warning(answers);
  // An empty text means that no answer lies outside 0 to 3, and the record then ends at its thanks
  // line. So `all_answers(2)` gives a record without warnings, while a single answer of 5 gives
  // one.
  if (!outside.empty()) warnings.push_back(outside);
  return record_text(respondent{"Ann", "Smith", "19/12/2026"}, answers, warnings);
}

// A record that is not whole, or not as dass42 wrote it, is refused, with
// the first line at fault and what is wrong there.
TEST(RecordReaderTest, DamagedRecordsAreRefusedAtTheirFirstFault) {
  // Q1 (stress) 5 and Q2 (anxiety) -3, every other answer 1: Depression
  // scores 14, with one warning at the end.
  answer_sheet answers = all_answers(1);
  answers[1] = 5;
  answers[2] = -3;
  const std::string record = record_of(answers);
  // The untouched record must be taken first: otherwise the refusals below could come from the
  // record itself and not from the damage done to it.
  ASSERT_TRUE(read_record(record).whole);
  // The record's lines, to change one or two of them.
  std::vector<std::string> lines;
  std::istringstream split(record);
  // The record ends without a line end, so these lines joined again with LF give exactly the same
  // text.
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  const auto joined = [](const std::vector<std::string>& parts) {
    std::string text;
    // The LF is left out while `text` is still empty, which marks the first part. This holds
    // because the first line, with the names, is never empty here.
    for (const std::string& part : parts) text += (text.empty() ? "" : "\n") + part;
    return text;
  };
  // Takes the line number as the reader reports it, from 1, and works on a copy, so each case
  // holds only its own damage.
  const auto changed = [&](std::size_t line, const std::string& to) {
    std::vector<std::string> copy = lines;
    copy[line - 1] = to;
    return joined(copy);
  };
  // Where the results begin: the line "Your Depression scale result is 14".
  std::size_t depression = 1;
  while (lines[depression - 1] != "Your Depression scale result is 14") ++depression;
  std::vector<std::string> swapped = lines;
  std::swap(swapped[6], swapped[8]);  // Q3 and Q4
  std::vector<std::string> extra = lines;
  // The record already ends with its warning, so the empty line added here is the first fault, at
  // `lines.size() + 1`, and the note after it is never the one named.
  extra.push_back("");
  extra.push_back("Note: looked at by hand");

  struct damage_case {
    const char* what;
    std::string text;
    std::size_t line;
    std::string problem;
  };
  const damage_case cases[] = {
      {"an empty file", "", 1, "an empty file, not a record"},
      {"another kind of file", "name,score\nAnn,14\n", 1,
       "not a dass42 record: the first line is not a first name, a last name and a date between "
       "tabs"},
      {"one answer changed",
       changed(7,
               " Q3: I couldn't seem to experience any positive feeling "
               "at all \t2"),
       depression, "the Depression score is not the sum of its answers, 15"},
      {"an answer that is not a whole number", changed(9, lines[8] + ".5"), 9,
       "the answer to Q4 is not a whole number"},
      {"an answer with a leading zero", changed(9, lines[8].substr(0, lines[8].size() - 1) + "01"),
       9, "the answer to Q4 is not a whole number"},
      {"an answer of minus zero", changed(9, lines[8].substr(0, lines[8].size() - 1) + "-0"), 9,
       "the answer to Q4 is not a whole number"},
      {"a score changed", changed(depression, "Your Depression scale result is 15"), depression,
       "the Depression score is not the sum of its answers, 14"},
      {"a label changed", changed(depression + 2, "\t Depression Diagnosis: Mild DEPRESSION"),
       depression + 2, "the Depression level is not the band of its score, Moderate DEPRESSION"},
      {"two lines swapped", joined(swapped), 7, "not the line of Q3"},
      {"a spacer line altered", changed(8, "x"), 8, "not the line of a single space before Q4"},
      {"a statement text altered", changed(15, " Q7: I had a feeling of shakiness\t1"), 15,
       "the statement of Q7 is not its text"},
      {"a line after the thanks line", joined(extra), lines.size() + 1,
       "after the thanks line, a line that is not a warning"},
      {"a line end after the last line", record + "\n", lines.size() + 1,
       "after the thanks line, a line that is not a warning"},
      {"a warning cut short", record.substr(0, record.size() - 4), lines.size(),
       "the warning about the answers outside 0 to 3 is missing or altered"},
      {"a warning added", record + "\nWarning: Q42 was not answered", lines.size() + 1,
       "the warning about the answers outside 0 to 3 is missing or altered"},
      {"the thanks line altered", changed(lines.size() - 2, "Thank you"), lines.size() - 2,
       "the thanks line is missing or altered"},
      {"CR LF and LF mixed", with_crlf(record.substr(0, 30)) + record.substr(30), 3,
       "a line end without CR among CR LF ones"},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.what);
    const read_outcome read = read_record(c.text);
    // Expectations, not assertions, so that one failing case does not hide the results of those
    // after it.
    EXPECT_FALSE(read.whole);
    EXPECT_EQ(read.problem.line, c.line);
    EXPECT_EQ(read.problem.what, c.problem);
  }

  // Cut at every byte, in both kinds of line end, a record is refused at a
  // line it still has.
  for (const std::string& text : {record, with_crlf(record)}) {
    // The cuts run from the empty text to one byte short of the whole, so even a record that lacks
    // just its last character must be refused.
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
      const read_outcome read = read_record(std::string_view(text).substr(0, cut));
      ASSERT_FALSE(read.whole) << "cut at byte " << cut;
      // Counts the LFs before the cut and adds one. A cut right after a LF thus counts the empty
      // line that follows, which the reader may name as the place where the next line is lacking.
      const std::size_t lines_left =
          1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + cut, '\n'));
      EXPECT_LE(read.problem.line, lines_left) << "cut at byte " << cut;
      // From here on the text holds the whole identity line and its end, and must be known as a
      // damaged record, not as some other file. With LF ends that LF is byte 20, so this applies
      // from a cut of 21; with CR LF it applies from 22.
      if (cut > text.find('\n')) {
        EXPECT_THAT(read.problem.what, Not(HasSubstr("not a dass42 record")))
            << "cut at byte " << cut << " of a record";
      }
    }
  }
}

// The reader finds every line where the record's format puts it, so a
// damaged record is refused with the precise fault at the right line,
// whatever the format's texts and positions are: here each line is found
// from the format itself, not from this test's knowledge of it.
TEST(RecordReaderTest, FaultsAreNamedWhereTheFormatPutsTheirLines) {
  // Every answer is within 0 to 3, so there is no warning and the thanks line is the last one,
  // which the end of this test relies on.
  const answer_sheet answers = all_answers(2);
  const std::string record = record_of(answers);
  std::vector<std::string> lines;
  std::istringstream split(record);
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  // Gives the number of the first line that begins with `start`, from 1. When there is none it
  // gives `lines.size() + 1`, which the `ASSERT_LE` checks below turn into a failure before a line
  // is replaced that does not exist.
  const auto line_starting = [&](const std::string& start) {
    std::size_t at = 0;
    while (at < lines.size() && lines[at].rfind(start, 0) != 0) ++at;
    return at + 1;
  };
  const auto with_line = [&](std::size_t line, const std::string& to) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // The first line is told by its index, so an empty line anywhere would still get its LF.
      text += (k == 0 ? "" : "\n") + (k + 1 == line ? to : lines[k]);
    }
    return text;
  };
  const scale_scores scores = score_answers(answers);
  for (scale s : report_order) {
    SCOPED_TRACE(std::string(display_name(s)));
    const std::string name(display_name(s));
    // Only the score is raised by one, and the answers stay. For Depression, 14 answers of 2 make
    // 28: the line is written with 29, and the problem must name 28.
    const std::size_t score = line_starting(score_line_start(s));
    ASSERT_LE(score, lines.size());
    const read_outcome wrong_score =
        read_record(with_line(score, score_line_start(s) + std::to_string(scores[s] + 1)));
    EXPECT_EQ(wrong_score.problem.line, score);
    EXPECT_EQ(wrong_score.problem.what,
              "the " + name + " score is not the sum of its answers, " + std::to_string(scores[s]));
    // The score line is right in this copy, so the reader gets past it and the label is the first
    // fault.
    const std::size_t diagnosis = line_starting(diagnosis_line_start(s));
    ASSERT_LE(diagnosis, lines.size());
    const read_outcome wrong_label =
        read_record(with_line(diagnosis, diagnosis_line_start(s) + "Fine"));
    EXPECT_EQ(wrong_label.problem.line, diagnosis);
    EXPECT_EQ(wrong_label.problem.what, "the " + name + " level is not the band of its score, " +
                                            std::string(severity_label(s, classify(s, scores[s]))));
  }
  // `item_record(7)` starts with a line that stands before the statement; what follows its first
  // LF is the statement's own line, up to where the answer goes. Adding "x" therefore puts a
  // letter in place of the number.
  const std::string q7 = item_record(7).substr(item_record(7).find('\n') + 1);
  const read_outcome wrong_answer = read_record(with_line(item_line(7), q7 + "x"));
  EXPECT_EQ(wrong_answer.problem.line, item_line(7));
  EXPECT_EQ(wrong_answer.problem.what, "the answer to Q7 is not a whole number");
  // Without warnings nothing follows the thanks line.
  EXPECT_EQ(line_starting(std::string(kThanksLine)), lines.size());
}

// The checker takes every record that dass42 writes, at the edges of what
// its warnings may say, and refuses what it could not have written.
TEST(RecordReaderTest, WarningsAtTheirEdges) {
  const auto record = record_text;
  const respondent ann{"Ann", "Smith", "1/1"};
  answer_sheet two_answered;
  two_answered[1] = 1;
  two_answered[2] = 2;
  // The longest quote that a reason may hold. One more "x" makes the second case below, which is
  // refused.
  const std::string quote20(kQuoteLength, 'x');
  // Says that answers stop before Q3, so a record that holds it must be read with `answered` equal
  // to 2.
  const std::string at_q3 = unanswered_warning(3, not_a_number_reason(quote20, 3));
  // `answered` is compared only when the record is whole; in the refused cases its 0 has no
  // meaning. An empty `refused_at` leaves the line unchecked.
  struct edge_case {
    const char* what;
    std::string text;
    bool whole;
    int answered;
    std::string refused_at = "";  // the line named when refused, when it matters
  };
  answer_sheet changed = two_answered;
  // An answer to Q10 cannot stand beside a warning that nothing was answered from Q3 on: every
  // answer from there must be 0.
  changed[10] = 1;
  answer_sheet four_then_minus = two_answered;
  four_then_minus[3] = 1;
  four_then_minus[4] = 1;
  // Serves several cases: -1 calls for the outside-range warning, and it also contradicts
  // `from_q5`, since Q7 comes after Q5 and would have to be 0. The answers to Q3 and Q4 contradict
  // `at_q3` in the same way.
  four_then_minus[7] = -1;
  const std::string from_q5 = unanswered_warning(5, input_ended_reason(item_name(5)));
  answer_sheet q42_answered = all_answers(1);
  // Clears Q40 and Q41 and leaves 1 at Q42, the last statement. A reader that stopped its check
  // for zeros one statement early would take this record.
  for (int number = 40; number < kItemCount; ++number) q42_answered[number] = 0;
  const std::string from_q40 = unanswered_warning(40, input_ended_reason(item_name(40)));
  const std::string outside = outside_range_warning(four_then_minus);
  const std::string empty_quote = unanswered_warning(3, not_a_number_reason("", 3));
  const std::string spaced_quote = unanswered_warning(3, not_a_number_reason("a b", 3));
  // Input that ends early leaves the later identity words empty together: without a last name
  // there is no date either. An empty last name followed by a date is therefore refused, at the
  // identity line itself.
  const edge_case cases[] = {
      {"a reason that quotes the most characters", record(ann, two_answered, {at_q3}), true, 2},
      {"a quote one character longer",
       record(ann, two_answered, {unanswered_warning(3, not_a_number_reason(quote20 + "x", 3))}),
       false, 0},
      {"the input ended before the date",
       record({"Ann", "Smith", ""}, answer_sheet{},
              {unanswered_warning(1, input_ended_reason(kDateWords))}),
       true, 0},
      {"the input ended before the last name",
       record({"Ann", "", ""}, answer_sheet{},
              {unanswered_warning(1, input_ended_reason(kLastNameWords))}),
       true, 0},
      {"two forged warnings", record(ann, two_answered, {at_q3, at_q3}), false, 0},
      {"an answer changed after the first unanswered one", record(ann, changed, {at_q3}), false, 0,
       "Warning: " + at_q3},
      {"an empty last name with a date after it",
       record({"Ann", "", "1/1"}, answer_sheet{},
              {unanswered_warning(1, input_ended_reason(kDateWords))}),
       false, 0, "Ann\t\t1/1"},
      {"unanswered from Q5 while Q7 holds -1", record(ann, four_then_minus, {from_q5, outside}),
       false, 0, "Warning: " + from_q5},
      {"an answer outside 0 to 3 without its warning", record(ann, four_then_minus, {}), false, 0},
      {"an empty quoted text", record(ann, two_answered, {empty_quote}), false, 0,
       "Warning: " + empty_quote},
      {"a quoted text with a space", record(ann, two_answered, {spaced_quote}), false, 0,
       "Warning: " + spaced_quote},
      {"a warning of another's answers", record(ann, four_then_minus, {at_q3, outside}), false, 0,
       "Warning: " + at_q3},
      {"a reason of no form dass42 gives",
       record(ann, two_answered, {unanswered_warning(3, "the keyboard broke")}), false, 0},
      {"unanswered from Q40 while Q42 holds 1", record(ann, q42_answered, {from_q40}), false, 0,
       "Warning: " + from_q40},
      {"a first name with a space", record({"Ann Marie", "Smith", "1/1"}, two_answered, {at_q3}),
       false, 0, ""},
  };
  // A warning line of its lead alone is no warning.
  const std::string bare = record(ann, two_answered, {at_q3}) + "\nWarning: ";
  // The same record without the added line is the first case of the table and is whole, so the
  // refusal can only come from that line.
  const read_outcome bare_read = read_record(bare);
  EXPECT_FALSE(bare_read.whole);
  EXPECT_EQ(bare_read.problem.line,
            static_cast<std::size_t>(std::count(bare.begin(), bare.end(), '\n')) + 1);
  EXPECT_EQ(bare_read.problem.what, "after the thanks line, a line that is not a warning");
  for (const edge_case& c : cases) {
    SCOPED_TRACE(c.what);
    const read_outcome read = read_record(c.text);
    EXPECT_EQ(read.whole, c.whole) << read.problem.line << ": " << read.problem.what;
    if (c.whole) {
      EXPECT_EQ(read.fields.answered, c.answered);
    }
    if (!c.refused_at.empty()) {
      // The line named is the one at fault, counted from 1.
      std::istringstream lines(c.text);
      std::size_t number = 0, at = 0;
      for (std::string line; std::getline(lines, line);) {
        ++number;
        // Lines are counted from 1, so 0 means not found yet. Only the first match is kept, and
        // the line is found by its text, so the cases need no line numbers of their own.
        if (at == 0 && line == c.refused_at) at = number;
      }
      ASSERT_NE(at, 0u) << "no line " << c.refused_at;
      EXPECT_EQ(read.problem.line, at) << read.problem.what;
    }
  }
}

// The warning about identity words that were not UTF-8 is taken where it
// names words that hold the U+FFFD it speaks of, and nowhere else.
TEST(RecordReaderTest, NotUtf8WarningNamesWordsWithTheirReplacement) {
  answer_sheet answers = all_answers(1);
  // Holds `answers` by reference: each change to it below shows in the records made afterwards.
  const auto record = [&](const respondent& who, const std::vector<std::string>& warnings) {
    return record_text(who, answers, warnings);
  };
  const std::string fffd = "\xEF\xBF\xBD";
  const respondent replaced{"Jos" + fffd, "Smith", "1" + fffd};
  // The flags stand for the first name, the last name and the date, in that order. Here they match
  // the two words of `replaced` that hold the mark.
  const std::string both = not_utf8_warning(true, false, true);
  EXPECT_TRUE(read_record(record(replaced, {both})).whole);
  answers[1] = 9;
  // With an answer outside 0 to 3 both warnings are due, the one about the words first.
  EXPECT_TRUE(read_record(record(replaced, {both, outside_range_warning(answers)})).whole);
  // Put back within range, so that the next record lacks no warning and is refused for its UTF-8
  // warning alone, which names "Smith", a word without the mark.
  answers[1] = 1;
  const read_outcome wrong_word =
      read_record(record(replaced, {not_utf8_warning(false, true, false)}));
  EXPECT_FALSE(wrong_word.whole);
  EXPECT_EQ(wrong_word.problem.what, "not a warning that dass42 gives for these answers");
  const read_outcome after_others =
      read_record(record(replaced, {unanswered_warning(42, input_ended_reason("Q42")), both}));
  EXPECT_FALSE(after_others.whole);
  const read_outcome twice = read_record(record(replaced, {both, both}));
  EXPECT_FALSE(twice.whole);
}

// The warning about a date that is no calendar date stands right after
// the one about UTF-8 and before those about the answers; it quotes the
// saved date, or, where text of the date was not UTF-8, any quote that
// dass42 could have made. A record saved before the warning, without it,
// is still whole.
TEST(RecordReaderTest, DateWarningWhereDass42GivesIt) {
  const std::string fffd = "\xEF\xBF\xBD";
  answer_sheet answers = all_answers(1);
  answer_sheet outside = answers;
  outside[2] = 7;
  const respondent typo{"Ann", "Smith", "31/02/2026"};
  // Longer than a quote may be, so the warning must hold its first 20 bytes and not all 25.
  const respondent long_date{"Ann", "Smith", std::string(25, '7')};
  const respondent accented{"Ann", "Smith", "19/12/2026\xC3\xA9"};
  const respondent replaced{"Ann", "Smith", "1" + fffd};
  const std::string typo_warning = date_warning("31/02/2026");
  const std::string not_utf8 = not_utf8_warning(false, false, true);
  struct date_case {
    const char* what;
    respondent who;
    answer_sheet answers;
    std::vector<std::string> warnings;
    bool whole;
  };
  const std::vector<date_case> cases = {
      {"quoting the date", typo, answers, {typo_warning}, true},
      {"before the answers' warning",
       typo,
       outside,
       {typo_warning, outside_range_warning(outside)},
       true},
      {"after the answers' warning",
       typo,
       outside,
       {outside_range_warning(outside), typo_warning},
       false},
      {"none, from before the warning", typo, answers, {}, true},
      {"twice", typo, answers, {typo_warning, typo_warning}, false},
      {"for a calendar date",
       {"Ann", "Smith", "13.08.2026"},
       answers,
       {date_warning("13.08.2026")},
       false},
      {"quoting another date", typo, answers, {date_warning("30/02/2026")}, false},
      {"the first 20 bytes of a long date",
       long_date,
       answers,
       {date_warning(std::string(20, '7'))},
       true},
      {"all 25 bytes of a long date",
       long_date,
       answers,
       {date_warning(std::string(25, '7'))},
       false},
      {"UTF-8 beyond ASCII as ?", accented, answers, {date_warning("19/12/2026??")}, true},
      {"a date that was not UTF-8, quoted as read",
       replaced,
       answers,
       {not_utf8, date_warning("1?")},
       true},
      {"a quote of 20 bytes, where the date was not UTF-8",
       replaced,
       answers,
       {not_utf8, date_warning(std::string(20, '?'))},
       true},
      {"a quote of 21 bytes, where the date was not UTF-8",
       replaced,
       answers,
       {not_utf8, date_warning(std::string(21, '?'))},
       false},
      {"that quote without the UTF-8 warning", replaced, answers, {date_warning("1?")}, false},
      {"the UTF-8 warning after it", replaced, answers, {date_warning("1???"), not_utf8}, false},
  };
  for (const date_case& c : cases) {
    SCOPED_TRACE(c.what);
    // Calls `record_text` directly, not `record_of`, so that the warnings stand exactly as listed,
    // even where the list is out of order or leaves one out.
    const read_outcome read = read_record(record_text(c.who, c.answers, c.warnings));
    EXPECT_EQ(read.whole, c.whole) << read.problem.line << ": " << read.problem.what;
  }
  // The wording is spelled out here because the cases above build both sides from `date_warning`
  // and would not notice a change to it.
  EXPECT_EQ(typo_warning, "the date \"31/02/2026\" is not a calendar date, and is saved as typed");
  // Each byte that is a control character, a space or beyond ASCII becomes one "?", so the two
  // bytes of the accented letter give two. That makes "a" and five "?", 6 bytes, and leaves room
  // for 14 of the 30 "z" within the limit of 20.
  EXPECT_EQ(date_quoted("a\x01 \x7f\xC3\xA9" + std::string(30, 'z')),
            "a???"
            "??" +
                std::string(14, 'z'));
}

// The earlier record's identity comes from its first line alone, in a file
// of at most 1 MiB: three fields between tabs, not both names empty.
TEST(RecordReaderTest, IdentityOfAnEarlierRecord) {
  const std::string line = "Ann\tSmith\t1/1/2027\n";
  // Fills up to exactly `size` bytes in all, the first line included. `size` must not be less than
  // the line's 19 bytes, since the subtraction is unsigned.
  const auto padded = [&](std::size_t size) { return line + std::string(size - line.size(), 'x'); };
  struct identity_case {
    const char* what;
    std::string start;
    bool known;
  };
  // The two sizes stand on either side of the limit: exactly `kMostEarlierBytes` is taken, and one
  // byte more is not, though the first line is the same. An empty date does no harm, but a date
  // with both names empty names no one.
  const identity_case cases[] = {
      {"a record", line + "rest", true},
      {"a first line in CR LF", "Ann\tSmith\t1/1/2027\r\nrest", true},
      {"a file of exactly 1 MiB", padded(kMostEarlierBytes), true},
      {"a file larger than 1 MiB", padded(kMostEarlierBytes + 1), false},
      {"two fields", "Ann\tSmith\n", false},
      {"four fields", "Ann\tSmith\t1/1\tx\n", false},
      {"only a date", "\t\t1/1/2027\n", false},
      {"only a last name", "\tSmith\t\n", true},
  };
  for (const identity_case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<respondent> who = record_identity(c.start);
    // Must end the test on a mismatch, since `who` is read through below and may hold nothing.
    ASSERT_EQ(who.has_value(), c.known);
    // Picks the cases about Ann by their first letter; the one with only a last name starts with a
    // tab and has other words.
    if (c.known && c.start[0] == 'A') {
      EXPECT_EQ(who->first_name, "Ann");
      EXPECT_EQ(who->last_name, "Smith");
      // For the CR LF case this also shows that the CR is not left at the end of the date.
      EXPECT_EQ(who->date, "1/1/2027");
    }
  }
}

}  // namespace
}  // namespace dass42
