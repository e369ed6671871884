#include "table/record_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/dialogue.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "result_file/result_file.h"
#include "tests/test_support.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// `text` with every LF as CR LF, as a record saved on Windows has it.
std::string with_crlf(const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// One respondent's typed answers and what they imply: the answers the
// record must hold, by the reading rules.
struct answer_file {
  std::string text;
  answer_sheet implied;
};

// A random answer file: names with commas, quotes and letters beyond ASCII
// among plain ones; answers mostly 0 to 3, some outside, some negative; and
// now and then a decimal, a word or an early end that stops the answering.
answer_file random_answer_file(std::mt19937& random) {
  const char* const names[] = {"Ann",
                               "O'Neil",
                               "Smith,Jr",
                               "\"Bo\"",
                               "Jos\xC3\xA9",
                               "\xC5\x81ukasz",
                               "\xE4\xB8\xAD\xE6\x96\x87",
                               "a,\"b\",c"};
  const auto pick = [&](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
  answer_file file;
  file.text = std::string(names[pick(7)]) + " " + names[pick(7)] + " " + std::to_string(pick(31)) +
              "/12/2026\n";
  const int stop_at = pick(3) == 0 ? 1 + pick(kItemCount - 1) : 0;
  const int how = pick(2);  // at `stop_at`: a decimal, a word, or the end
  for (int number = 1; number <= kItemCount; ++number) {
    if (number == stop_at) {
      if (how == 0) {
        file.text += "2.5 1 1";
        file.implied[number] = 2;
      } else if (how == 1) {
        file.text += "x 1 1";
      }
      break;
    }
    std::int32_t answer = pick(3);
    if (pick(9) == 0) answer = pick(20) - 10;
    if (pick(40) == 0) answer = pick(1) == 0 ? 2147483647 : -2147483647 - 1;
    file.implied[number] = answer;
    file.text += std::to_string(answer) + (pick(5) == 0 ? "\n" : " ");
  }
  file.text += "\n\n";
  return file;
}

class RecordReaderTest : public with_scratch_dir<> {
 protected:
  // The record that the dialogue saves for `text`.
  std::string record_for(const std::string& text) {
    string_source source(text);
    input in(source);
    std::ostringstream out, err;
    const fs::path path = dir_ / kResultFileName;
    fs::remove(path);
    EXPECT_EQ(run_questionnaire(in, out, err, path.string()), 0);
    // In text mode, so in the LF form on every system.
    return file_content(path, std::ios::in);
  }
};

// Records that dass42 saves read back as the answers their answer files
// imply, with the scores, levels and warnings of the run, in both kinds of
// line end.
TEST_F(RecordReaderTest, RecordsReadBackAsTheirAnswerFilesImply) {
  std::mt19937 random(20261220);
  for (int sheet = 0; sheet < 300; ++sheet) {
    SCOPED_TRACE("answer sheet " + std::to_string(sheet));
    const answer_file file = random_answer_file(random);
    const std::string record = record_for(file.text);
    for (const std::string& text : {record, with_crlf(record)}) {
      const read_outcome read = read_record(text);
      ASSERT_TRUE(read.whole) << read.problem.line << ": " << read.problem.what << "\n" << text;
      EXPECT_THAT(read.fields.answers.answers, ElementsAreArray(file.implied.answers));
      const scale_scores scores = score_answers(file.implied);
      for (scale s : report_order) EXPECT_EQ(read.fields.scores[s], scores[s]);
      std::ostringstream again;
      format_result_record(again, read.fields.who, read.fields.answers, read.fields.scores,
                           read.fields.warnings);
      EXPECT_EQ(again.str(), record);
    }
  }
}

// A record that is not whole, or not as dass42 wrote it, is refused, with
// the first line at fault and what is wrong there.
TEST_F(RecordReaderTest, DamagedRecordsAreRefusedAtTheirFirstFault) {
  // Q1 (stress) 5 and Q2 (anxiety) -3, every other answer 1: Depression
  // scores 14, with one warning at the end.
  std::string answers = "5 -3 ";
  for (int number = 3; number <= kItemCount; ++number) answers += "1 ";
  const std::string record = record_for("Ann Smith 19/12/2026\n" + answers + "\n\n");
  ASSERT_TRUE(read_record(record).whole);
  // The record's lines, to change one or two of them.
  std::vector<std::string> lines;
  std::istringstream split(record);
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  const auto joined = [](const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "\n") + part;
    return text;
  };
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
      {"a score changed", changed(depression, "Your Depression scale result is 15"), depression,
       "the Depression score is not the sum of its answers, 14"},
      {"a label changed", changed(depression + 2, "\t Depression Diagnosis: Mild DEPRESSION"),
       depression + 2, "the Depression level is not the band of its score, Moderate DEPRESSION"},
      {"two lines swapped", joined(swapped), 7, "not the line of Q3"},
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
    EXPECT_FALSE(read.whole);
    EXPECT_EQ(read.problem.line, c.line);
    EXPECT_EQ(read.problem.what, c.problem);
  }

  // Cut at every byte, in both kinds of line end, a record is refused at a
  // line it still has.
  for (const std::string& text : {record, with_crlf(record)}) {
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
      const read_outcome read = read_record(std::string_view(text).substr(0, cut));
      ASSERT_FALSE(read.whole) << "cut at byte " << cut;
      const std::size_t lines_left =
          1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + cut, '\n'));
      EXPECT_LE(read.problem.line, lines_left) << "cut at byte " << cut;
      if (cut > text.find('\n')) {
        EXPECT_THAT(read.problem.what, Not(HasSubstr("not a dass42 record")))
            << "cut at byte " << cut << " of a record";
      }
    }
  }
}

}  // namespace
}  // namespace dass42
