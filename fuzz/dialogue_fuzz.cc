// libFuzzer target: runs the whole dialogue on arbitrary bytes through string
// streams, with the record written in a scratch directory, and checks what
// every run must produce whatever was typed.
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>

#include "dialogue/dialogue.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"

namespace {

using namespace dass42;

[[noreturn]] void violated(const char* what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

void require(bool holds, const char* what) {
  if (!holds) violated(what);
}

// The scratch directory of this fuzzing process, removed when it exits.
const std::string& scratch_dir() {
  static const std::string dir = [] {
    std::string made = (std::filesystem::temp_directory_path() / "dass42-fuzz-XXXXXX").string();
    if (mkdtemp(made.data()) == nullptr) violated("cannot make a scratch directory");
    return made;
  }();
  static const bool cleaned_at_exit = std::atexit([] {
                                        std::error_code ignored;
                                        std::filesystem::remove_all(scratch_dir(), ignored);
                                      }) == 0;
  (void)cleaned_at_exit;
  return dir;
}

// Where every run saves its record.
const std::string& record_path() {
  static const std::string path = scratch_dir() + "/" + kResultFileName;
  return path;
}

// The answers the record holds, or a violation when its item lines are not
// all there in order.
answer_sheet answers_in(const std::string& record) {
  answer_sheet answers;
  std::size_t at = record.find('\n');
  require(at != std::string::npos, "record has a header line");
  ++at;
  for (int number = 1; number <= kItemCount; ++number) {
    const std::string form = item_record(number);
    require(record.compare(at, form.size(), form) == 0, "record holds every item in order");
    at += form.size();
    const std::size_t end = record.find('\n', at);
    require(end != std::string::npos, "answer ends its line");
    const auto parsed = std::from_chars(record.data() + at, record.data() + end, answers[number]);
    require(parsed.ec == std::errc() && parsed.ptr == record.data() + end,
            "answer is a plain whole number");
    at = end + 1;
  }
  return answers;
}

// The score the console report shows for `s`, read after position `from`.
std::int64_t shown_score(const std::string& out, scale s, std::size_t from) {
  const std::string lead =
      std::string(" Your ") + std::string(display_name(s)) + " scale result is ";
  const std::size_t at = out.find(lead, from);
  require(at != std::string::npos, "report shows every score");
  const std::size_t begin = at + lead.size();
  const std::size_t end = out.find('\n', begin);
  std::int64_t value = 0;
  const auto parsed = std::from_chars(out.data() + begin, out.data() + end, value);
  require(parsed.ec == std::errc() && parsed.ptr == out.data() + end,
          "score is a plain whole number");
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  require(run_questionnaire(in, out, err, record_path()) == 0, "the run returns 0");
  require(err.str().empty(), "nothing on standard error");

  const std::string shown = out.str();
  std::size_t at = 0;
  for (int number = 1; number <= kItemCount; ++number) {
    at = shown.find(item_prompt(number), at);
    require(at != std::string::npos, "all 42 prompts in order");
  }
  const std::string closing = "\nPlease press ENTER twice to exit...\n";
  require(shown.size() >= closing.size() &&
              shown.compare(shown.size() - closing.size(), closing.size(), closing) == 0,
          "output ends with the closing prompt");

  std::ifstream file(record_path(), std::ios::binary);
  const std::string record{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  require(!record.empty() && record.back() == ')', "record ends with the credit");
  const answer_sheet answers = answers_in(record);
  for (scale s : report_order) {
    std::int64_t sum = 0;
    for (int number : scale_key(s)) sum += answers[number];
    sum = std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
    require(shown_score(shown, s, at) == sum, "each score is the held sum of its answers");
  }
  return 0;
}
