#include "table/table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "cli/window.h"
#include "io/tool_io.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "result_file/record_format.h"
#include "result_file/result_file.h"
#include "table/csv.h"
#include "tests/records.h"
#include "tests/test_support.h"
#include "text/unicode.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class TableTest : public with_scratch_dir<> {
 protected:
  // Saves Ann Smith's record of `answers`, with `warnings`, at `name` in
  // the scratch directory, as dass42 saves it; returns its path.
  std::string save(const std::string& name, const answer_sheet& answers,
                   const std::vector<std::string>& warnings = {}) {
    const fs::path path = dir_ / name;
    EXPECT_EQ(write_result_file(respondent{"Ann", "Smith", "19/12/2026"}, answers,
                                score_answers(answers), warnings, path.string()),
              std::nullopt);
    return path.string();
  }

  struct table_run {
    int status;
    std::string out;
    std::string err;
  };
  table_run run(const std::vector<std::string>& arguments, const std::string& input = "") {
    string_source in(input);
    std::ostringstream out, err;
    const int status = run_table(arguments, in, out, err);
    return {status, out.str(), err.str()};
  }

  // The number of rows of a table, its header left out.
  static std::size_t rows(const std::string& table) {
    std::size_t count = 0;
    for (std::size_t at = table.find("\r\n"); at != std::string::npos;
         at = table.find("\r\n", at + 2)) {
      ++count;
    }
    return count - 1;
  }
};

TEST_F(TableTest, EveryWholeRecordGivesARowInTheOrderGiven) {
  const std::string ones = save("ones.txt", all_answers(1));
  answer_sheet stopped;
  stopped[1] = stopped[2] = 3;
  const std::string early =
      save("early.txt", stopped, {unanswered_warning(3, not_a_number_reason("x", 3))});
  const table_run got = run({early, ones});
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.err, "");
  EXPECT_THAT(got.out, StartsWith(csv_header() + early + ",Ann,Smith,19/12/2026,2026-12-19,3,3," +
                                  std::string(kItemCount - 3, ',') + ",2,"));
  EXPECT_THAT(got.out, HasSubstr("\r\n" + ones + ",Ann,Smith,19/12/2026,2026-12-19,1,1,"));
  EXPECT_EQ(rows(got.out), 2u);

  // Standard input, for "-" and for no file at all.
  const std::string record = file_content(ones);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
    const table_run in = run(arguments, record);
    EXPECT_EQ(in.status, 0);
    EXPECT_THAT(in.out, HasSubstr("\r\n-,Ann,Smith,19/12/2026,2026-12-19,1,1,"));
    EXPECT_EQ(rows(in.out), 1u);
  }
}

// A file that is not a whole record gets one line on standard error and no
// row; the rest of the table is still written, and the status is 1.
TEST_F(TableTest, FilesThatAreNotWholeRecordsGetALineAndNoRow) {
  const std::string whole = save("whole.txt", all_answers(0));
  const std::string record = file_content(whole);
  const std::string empty = (dir_ / "empty.txt").string();
  std::ofstream(empty, std::ios::binary).flush();
  const std::string cut = (dir_ / "cut.txt").string();
  std::ofstream(cut, std::ios::binary) << record.substr(0, record.size() / 2);
  const std::string folder = (dir_ / "folder").string();
  fs::create_directory(folder);
  const std::string missing = (dir_ / "missing.txt").string();

  const table_run got = run({empty, whole, cut, folder, missing});
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(rows(got.out), 1u);
  EXPECT_THAT(got.out, HasSubstr("\r\n" + whole + ","));
  const std::size_t cut_line = 1 + static_cast<std::size_t>(std::count(
                                       record.begin(), record.begin() + record.size() / 2, '\n'));
  EXPECT_EQ(got.err, "dass42-table: " + empty + ":1: an empty file, not a record\n" +
                         "dass42-table: " + cut + ":" + std::to_string(cut_line) +
                         ": the record is cut short here\n" + "dass42-table: " + folder + ": " +
                         kDirectoryReason + "\n" + "dass42-table: " + missing +
                         ": No such file or directory\n");

  // The page lists the same refusals, with the line where there is one.
  const table_run page = run({"--html", empty, whole, cut, missing});
  EXPECT_EQ(page.status, 1);
  for (const std::string& refused :
       {"<tr><td>" + empty + "</td><td>line 1: an empty file, not a record</td></tr>",
        "<tr><td>" + cut + "</td><td>line " + std::to_string(cut_line) +
            ": the record is cut short here</td></tr>",
        "<tr><td>" + missing + "</td><td>No such file or directory</td></tr>"}) {
    EXPECT_THAT(page.out, HasSubstr(refused));
  }
}

// --html-dir writes index.html of every respondent and one page each of
// their own records alone, into a new or an empty folder; a folder that is
// neither, or an option it does not take, is refused before anything is
// written, and a folder that cannot be made is named.
TEST_F(TableTest, FolderOfPages) {
  std::ofstream(dir_ / "ann.txt", std::ios::binary)
      << record_text(respondent{"Ann", "Smith", "19/12/2026"}, all_answers(1));
  std::ofstream(dir_ / "bo.txt", std::ios::binary)
      << record_text(respondent{"Bo", "Lee", "1/1/2027"}, all_answers(2));
  std::ofstream(dir_ / "notes.txt", std::ios::binary) << "not a record\n";
  const std::string ann = (dir_ / "ann.txt").string(), bo = (dir_ / "bo.txt").string();
  const std::string notes = (dir_ / "notes.txt").string();
  const std::string pages = (dir_ / "pages").string();
  const table_run made = run({"--html-dir", pages, ann, bo, notes});
  EXPECT_EQ(made.status, 1);  // the notes gave no row
  EXPECT_EQ(made.out, "");
  std::vector<std::string> names;
  for (const auto& found : fs::directory_iterator(pages)) {
    names.push_back(found.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "index.html");
  const std::string index = file_content(fs::path(pages) / "index.html");
  EXPECT_THAT(index, HasSubstr("<a href=\"" + names[1] + "\"><bdi>Lee, Bo</bdi></a>"));
  EXPECT_THAT(index, HasSubstr("<a href=\"" + names[2] + "\"><bdi>Smith, Ann</bdi></a>"));
  EXPECT_THAT(index, HasSubstr("All respondents</h2>"));
  EXPECT_THAT(index, HasSubstr(notes));
  EXPECT_THAT(index, Not(HasSubstr("<section class=\"respondent\"")));
  const std::string smith = file_content(fs::path(pages) / names[2]);
  EXPECT_THAT(smith, HasSubstr("<a href=\"index.html\">All respondents</a>"));
  EXPECT_THAT(smith, HasSubstr("<h2><bdi>Smith, Ann</bdi></h2>"));
  EXPECT_THAT(smith, HasSubstr("1 record of 1 respondent."));
  EXPECT_THAT(smith, HasSubstr(", from 1 file.</p>"));
  for (const std::string& other : {std::string("Lee"), bo, notes, std::string("Cronbach")}) {
    EXPECT_THAT(smith, Not(HasSubstr(other)));
  }

  // Refused, and nothing written: a folder with something in it, options
  // it does not take, and no folder named.
  const std::string full = (dir_ / "full").string();
  fs::create_directory(full);
  std::ofstream(fs::path(full) / "kept.txt") << "kept";
  struct refusal {
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::string help = "; try 'dass42-table --help' for more information\n";
  const std::vector<refusal> refusals = {
      {{"--html-dir", full, ann},
       "dass42-table: " + full +
           " is not a new or an empty folder; the pages go into one of those\n"},
      {{"--html-dir", ann, ann},
       "dass42-table: " + ann +
           " is not a new or an empty folder; the pages go into one of those\n"},
      {{"--html-dir"}, "dass42-table: --html-dir takes one folder, given once" + help},
      {{"--html-dir="}, "dass42-table: --html-dir takes one folder, given once" + help},
      {{"--html-dir", "", ann}, "dass42-table: --html-dir takes one folder, given once" + help},
      {{"--html-dir=a", "--html-dir=b", ann},
       "dass42-table: --html-dir takes one folder, given once" + help},
      {{"--html", "--html-dir=" + (dir_ / "x").string(), ann},
       "dass42-table: --html-dir writes a folder of pages, which takes neither --html, --bom nor "
       "--items" +
           help},
      {{"--bom", "--html-dir", (dir_ / "x").string(), ann},
       "dass42-table: --html-dir writes a folder of pages, which takes neither --html, --bom nor "
       "--items" +
           help},
      {{"--html-dir", (dir_ / "x").string(), "--items"},
       "dass42-table: --html-dir writes a folder of pages, which takes neither --html, --bom nor "
       "--items" +
           help},
  };
  for (const refusal& r : refusals) {
    SCOPED_TRACE(r.err);
    const table_run got = run(r.arguments);
    EXPECT_EQ(got.status, 2);
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, r.err);
  }
  EXPECT_FALSE(fs::exists(dir_ / "x"));
  EXPECT_EQ(std::distance(fs::directory_iterator(full), fs::directory_iterator()), 1);
  // After "--", --html-dir is a file's name, wherever the "--" stands.
  EXPECT_EQ(run({"--", "--html-dir"}).status, 1);
  const table_run marked = run({"--bom", "--", "--html-dir"});
  EXPECT_EQ(marked.status, 1);
  EXPECT_THAT(marked.out, StartsWith(std::string(kByteOrderMark) + "file,"));
  EXPECT_THAT(marked.err, HasSubstr("--html-dir: "));
  // An empty folder is taken; one that cannot be made is named.
  const std::string empty = (dir_ / "empty").string();
  fs::create_directory(empty);
  EXPECT_EQ(run({"--html-dir=" + empty, ann}).status, 0);
  EXPECT_TRUE(fs::exists(fs::path(empty) / "index.html"));
  const std::string deep = (dir_ / "no" / "such").string();
  const table_run unmade = run({"--html-dir", deep, ann});
  EXPECT_EQ(unmade.status, 1);
  EXPECT_THAT(unmade.err, StartsWith("dass42-table: could not make " + deep + ": "));
}

TEST_F(TableTest, HelpVersionAndWrongOptions) {
  const table_run help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  // Every line of it ends as the system's texts do: CR LF on Windows.
  EXPECT_THAT(help.out, HasSubstr("[FILE]..." + std::string(text_line_end()) + "  or:"));
  EXPECT_EQ(help.out.find("\r\r"), std::string::npos);
  EXPECT_THAT(help.out,
              StartsWith("Usage: dass42-table [--bom] [FILE]..." + std::string(text_line_end())));
  const table_run version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_THAT(version.out, StartsWith("dass42-table "));
  const table_run wrong = run({"--frobnicate"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err,
            "dass42-table: unknown option '--frobnicate'; try 'dass42-table --help' for more "
            "information\n");
  // After "--", a name that begins with "-" is a file.
  const table_run dashed = run({"--", "-x"});
  EXPECT_EQ(dashed.status, 1);
  EXPECT_EQ(dashed.err, "dass42-table: -x: No such file or directory\n");
}

// A record that ended early has empty cells from its first unanswered
// statement on, and `answered` says how many were answered; the scores are
// those the record holds.
TEST_F(TableTest, UnansweredStatementsAreEmptyCells) {
  for (int first : {1, 2, 20, 41, 42}) {
    SCOPED_TRACE("unanswered from Q" + std::to_string(first));
    answer_sheet answers;
    for (int number = 1; number < first; ++number) answers[number] = 2;
    const std::string path = save(
        "early.txt", answers, {unanswered_warning(first, input_ended_reason(item_name(first)))});
    const table_run got = run({path});
    ASSERT_EQ(got.status, 0) << got.err;
    std::string cells;
    for (int number = 1; number <= kItemCount; ++number) cells += number < first ? ",2" : ",";
    const scale_scores scores = score_answers(answers);
    EXPECT_THAT(got.out,
                HasSubstr(",19/12/2026,2026-12-19" + cells + "," + std::to_string(first - 1) + "," +
                          std::to_string(scores[scale::depression]) + ","));
  }
}

// The date as YYYY-MM-DD where it is a calendar date, and otherwise
// empty with a warning; `complete` is about the answers alone, so a name in
// another encoding leaves 42 answers in range complete.
TEST_F(TableTest, DateIsoAndComplete) {
  const struct {
    const char* date;
    const char* iso;  // nullptr: not a date
  } dates[] = {
      {"1/2/2027", "2027-02-01"},   {"01/02/2027", "2027-02-01"}, {"29/02/2024", "2024-02-29"},
      {"29/02/2023", nullptr},      {"31/04/2026", nullptr},      {"19/12", nullptr},
      {"Jones", nullptr},           {"2026-12-19", "2026-12-19"}, {"", nullptr},
      {"13.08.2026", "2026-08-13"}, {"17-11-2026", "2026-11-17"}, {"31/02/2026", nullptr},
      {"2026-1-5", nullptr},
  };
  const std::string path = (dir_ / "record.txt").string();
  for (const auto& d : dates) {
    SCOPED_TRACE(d.date);
    std::ofstream(path, std::ios::binary)
        << record_text(respondent{"Ann", d.date[0] == '\0' ? "" : "Smith", d.date}, all_answers(1));
    const table_run got = run({path});
    EXPECT_EQ(got.status, 0) << got.err;
    const std::string cells = std::string(d.date) + "," + (d.iso ? d.iso : "") + ",1,1,";
    EXPECT_THAT(got.out, HasSubstr(cells));
    EXPECT_EQ(got.err, d.iso ? ""
                             : "dass42-table: " + path + ":1: warning: the date \"" + d.date +
                                   "\" is not a calendar date\n");
  }

  std::ofstream(path, std::ios::binary)
      << record_text(respondent{"Jos\xE9", "Smith", "1/2/2027"}, all_answers(3));
  const table_run legacy = run({path});
  EXPECT_EQ(legacy.status, 0);
  EXPECT_THAT(legacy.out, HasSubstr(",extremely severe,yes,\r\n"));
  EXPECT_EQ(legacy.err, "dass42-table: " + path +
                            ":1: warning: the first name is not UTF-8 or holds a NUL; U+FFFD "
                            "stands for what is not\n");
  answer_sheet seven = all_answers(1);
  seven[2] = 7;
  const table_run warned = run({save("warned.txt", seven, {outside_range_warning(seven)})});
  EXPECT_EQ(warned.status, 0) << warned.err;
  EXPECT_EQ(rows(warned.out), 1u);
  EXPECT_THAT(warned.out, HasSubstr(",no,answers outside 0 to 3 are counted as typed: Q2 7\r\n"));
}

// Text fields reach the table as valid UTF-8 that no spreadsheet runs: a
// formula gets an apostrophe and quotes, a lone "-" stays, commas and
// quotes are quoted as CSV has them, and each NUL and each piece that is
// not UTF-8 becomes U+FFFD, with a warning naming the field; the row is
// still written and the status stays 0.
TEST_F(TableTest, TextFieldsAreSafeUtf8) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct text_case {
    const char* what;
    std::string first_name;
    std::string written;
    std::string err;
  };
  const text_case cases[] = {
      {"a plain name", "Ann", "Ann", ""},
      {"a formula", "=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"",
       ""},
      {"a sum", "=1+1", "\"'=1+1\"", ""},
      {"a plus", "+1", "\"'+1\"", ""},
      {"a minus", "-2+3", "\"'-2+3\"", ""},
      {"an at", "@SUM(A1)", "\"'@SUM(A1)\"", ""},
      {"a lone minus", "-", "-", ""},
      {"a lone equals", "=", "=", ""},
      {"a comma", "Smith,Jr", "\"Smith,Jr\"", ""},
      {"quotes", "\"Bob\"", "\"\"\"Bob\"\"\"", ""},
      {"UTF-8", "Jos\xC3\xA9", "Jos\xC3\xA9", ""},
      {"Windows-1252", "Jos\xE9", "Jos" + fffd,
       "the first name is not UTF-8 or holds a NUL; U+FFFD stands for what is not"},
      {"a NUL", std::string("A\0b", 3), "A" + fffd + "b",
       "the first name is not UTF-8 or holds a NUL; U+FFFD stands for what is not"},
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(dir_ / "record.txt", std::ios::binary)
        << record_text(respondent{c.first_name, "Smith", "=2+3"}, all_answers(1));
    const std::string path = (dir_ / "record.txt").string();
    const table_run got = run({path});
    EXPECT_EQ(got.status, 0);
    EXPECT_THAT(got.out, HasSubstr("\r\n" + path + "," + c.written + ",Smith,\"'=2+3\",,1,"));
    const std::string not_a_date =
        "dass42-table: " + path + ":1: warning: the date \"=2+3\" is not a calendar date\n";
    EXPECT_EQ(got.err,
              (c.err.empty() ? "" : "dass42-table: " + path + ":1: warning: " + c.err + "\n") +
                  not_a_date);
    bool replaced = false;
    (void)valid_utf8(got.out, replaced);
    EXPECT_FALSE(replaced);
  }
}

// The status is 1 whenever a file gave no row, even when every file could
// be read; a file larger than a record is not read further; --items gives
// the statements with their scales from the item bank.
TEST_F(TableTest, StatusBoundsAndItems) {
  const std::string whole = save("whole.txt", all_answers(1));
  const std::string damaged = (dir_ / "damaged.txt").string();
  std::string text = file_content(whole);
  text[text.find("\t1\n") + 1] = '2';
  std::ofstream(damaged, std::ios::binary) << text;
  EXPECT_EQ(run({damaged}).status, 1);
  EXPECT_EQ(run({whole, damaged}).status, 1);

  const std::string large = (dir_ / "large.txt").string();
  std::ofstream(large, std::ios::binary) << std::string(2 * kMostRecordBytes, 'x');
  const table_run bounded = run({large, whole});
  EXPECT_EQ(bounded.status, 1);
  EXPECT_EQ(bounded.err, "dass42-table: " + large + ": larger than a record\n");
  EXPECT_EQ(rows(bounded.out), 1u);

  // The limit falls between 1 MiB, which is read as a record, and a byte
  // more, which is not, from a file and from standard input alike.
  // A record that long holds long names: the first name stands in it twice.
  const std::size_t rest = record_text(respondent{"", "", "1/1/2027"}, all_answers(1)).size();
  for (std::size_t size : {kMostRecordBytes, kMostRecordBytes + 1}) {
    SCOPED_TRACE(size);
    const std::size_t first = (size - rest) / 2 - 1;
    const std::string edge = record_text(
        respondent{std::string(first, 'A'), std::string(size - rest - 2 * first, 'S'), "1/1/2027"},
        all_answers(1));
    ASSERT_EQ(edge.size(), size);
    std::ofstream(large, std::ios::binary) << edge;
    for (const table_run& got : {run({large}), run({"-"}, edge)}) {
      if (size > kMostRecordBytes) {
        EXPECT_EQ(got.status, 1);
        EXPECT_THAT(got.err, EndsWith(": larger than a record\n"));
      } else {
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.err, "");
        EXPECT_EQ(rows(got.out), 1u);
      }
    }
  }

  // Names within the manual's bound give a record the table reads, whatever
  // warnings it carries.
  answer_sheet lowest;
  for (int number = 1; number <= kItemCount; ++number) lowest[number] = -2147483647 - 1;
  const std::string fffd(kReplacementUtf8);
  const respondent longest{std::string(399998, 'A') + fffd, std::string(239985, 'S') + fffd,
                           "1/1/20" + fffd + "!"};
  ASSERT_EQ(2 * longest.first_name.size() + longest.last_name.size() + longest.date.size(),
            1040000u);
  const std::string bound = record_text(
      longest, lowest, {not_utf8_warning(true, true, true), outside_range_warning(lowest)});
  ASSERT_LE(bound.size(), kMostRecordBytes);
  std::ofstream(large, std::ios::binary) << bound;
  EXPECT_EQ(run({large}).status, 0);

  const table_run items = run({"--items"});
  EXPECT_EQ(items.status, 0);
  std::string expected = "item,column,scale,statement\r\n";
  for (const item& i : item_bank) {
    std::string name(display_name(i.on_scale));
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    expected += std::to_string(i.number) + ",q" + std::to_string(i.number) + "," + name + "," +
                csv_field(i.text) + "\r\n";
  }
  EXPECT_EQ(items.out, expected);
  // Of several files, the first is named.
  const table_run with_file = run({"--items", whole, "second.txt"});
  EXPECT_EQ(with_file.status, 2);
  EXPECT_EQ(with_file.out, "");
  EXPECT_EQ(with_file.err, "dass42-table: --items takes no FILE, but was given '" + whole +
                               "'; try 'dass42-table --help' for more information\n");

  // --bom puts the mark before the table and changes nothing else.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{whole, damaged}, std::vector<std::string>{"--items"}}) {
    std::vector<std::string> marked = arguments;
    marked.insert(marked.begin(), "--bom");
    const table_run plain = run(arguments);
    const table_run bom = run(marked);
    EXPECT_EQ(bom.out, "\xEF\xBB\xBF" + plain.out);
    EXPECT_EQ(bom.err, plain.err);
    EXPECT_EQ(bom.status, plain.status);
  }

  // Memory running out on one file names it, and the next still gives its
  // row.
  class exhausting_source : public char_source {
   public:
    source_read read(char*, std::size_t) override { throw std::bad_alloc(); }
  };
  exhausting_source exhausting;
  std::ostringstream table, messages;
  EXPECT_EQ(run_table({"-", whole}, exhausting, table, messages), 1);
  EXPECT_EQ(messages.str(), "dass42-table: -: out of memory\n");
  EXPECT_EQ(rows(table.str()), 1u);

  // No file and a terminal for standard input: the usage, not a wait.
  string_source nothing("");
  std::ostringstream out, err;
  EXPECT_EQ(run_table({}, nothing, out, err, true), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_THAT(err.str(), StartsWith("Usage: dass42-table [--bom] [FILE]...\n"));
  EXPECT_THAT(err.str(), Not(HasSubstr("Command Prompt")));
}

// In a console window of its own, a double-click, the usage also tells how
// to reach Command Prompt in the records folder, then waits for ENTER; so
// does any run with a message. A run without one does not wait.
TEST_F(TableTest, WindowOfItsOwnStaysOpenAfterAMessage) {
  const std::string whole = save("whole.txt", answer_sheet{});
  struct window_case {
    const char* what;
    std::vector<std::string> arguments;
    bool terminal;
    int status;
    bool waits;
  };
  const window_case cases[] = {
      {"double-clicked", {}, true, 2, true},
      {"a file that is no record", {whole, (dir_ / "missing.txt").string()}, true, 1, true},
      {"every file a record", {whole}, true, 0, false},
  };
  for (const window_case& c : cases) {
    SCOPED_TRACE(c.what);
    string_source keys("\nmore\n", 1);
    std::ostringstream out, err;
    EXPECT_EQ(run_table(c.arguments, keys, out, err, c.terminal, true), c.status);
    if (c.waits) {
      EXPECT_THAT(err.str(), EndsWith(std::string(kCloseWindowPrompt)));
      std::string rest;
      char next = 0;
      while (keys.read(&next, 1).size == 1) rest += next;
      EXPECT_EQ(rest, "more\n");
    } else {
      EXPECT_EQ(err.str(), "");
    }
  }
  // The command to paste names the program by its full path, in quotes.
  string_source keys("\n");
  std::ostringstream out, err;
  const std::string program = "C:\\Users\\Zoé\\dass 42\\dass42-table.exe";
  EXPECT_EQ(run_table({}, keys, out, err, true, true, {}, program), 2);
  EXPECT_THAT(err.str(), HasSubstr("open the folder that holds your records folder"));
  EXPECT_THAT(err.str(), HasSubstr("\n  \"" + program +
                                   "\" --bom records\\*\\*\\dass42result.txt > results.csv\n"));
}

}  // namespace
}  // namespace dass42
