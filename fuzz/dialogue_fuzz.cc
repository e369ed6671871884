// libFuzzer target: runs the whole dialogue on arbitrary bytes, with the
// record saved through a file system in memory, and checks what every run
// must produce whatever was typed. Under libstdc++ it also checks that the input
// layer reads those bytes exactly as the standard extraction does.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "dialogue/dialogue.h"
#include "questionnaire/item_bank.h"
#include "questionnaire/scoring.h"
#include "result_file/record_reader.h"
#include "result_file/result_file.h"
#include "tests/input_differential.h"
#include "tests/memory_file_system.h"
#include "tests/test_doubles.h"
#include "text/unicode.h"

namespace {

using namespace dass42;

[[noreturn]] void violated(const char* what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

void require(bool holds, const char* what) {
  if (!holds) violated(what);
}

// Where every run saves its record: a file system in memory, which saves
// as the disk does, step by step, but never touches it.
memory_file_system& files() {
  static memory_file_system memory;
  return memory;
}

// The answers the record holds, read back by the record's own reader, or a
// violation when it does not read back whole.
answer_sheet answers_in(const std::string& record) {
  const read_outcome read = read_record(record);
  if (!read.whole) {
    std::fprintf(stderr, "line %zu: %s\n", read.problem.line, read.problem.what.c_str());
    violated("the record reads back whole");
  }
  return read.fields.answers;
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

// Compares the input layer with the standard extraction on `text`: the
// dialogue's own reads in one and in small source reads, and words and
// numbers in an order the first bytes choose. The discard comes last, as in
// the dialogue: after it the two may differ on having met end of input.
void check_against_the_standard(const std::string& text) {
#ifdef __GLIBCXX__
  const std::string dialogue_reads = "www" + std::string(kItemCount, 'n') + "d";
  std::string chosen;
  for (std::size_t k = 0; k < std::min<std::size_t>(text.size(), 24); ++k) {
    chosen += "wnn"[static_cast<unsigned char>(text[k]) % 3];
  }
  chosen += 'd';
  const std::size_t chunk = text.empty() ? 1 : 1 + static_cast<unsigned char>(text[0]) % 5;
  const std::pair<std::string, std::size_t> runs[] = {
      {dialogue_reads, text.size()}, {dialogue_reads, chunk}, {chosen, chunk}};
  for (const auto& [reads, size] : runs) {
    const std::string difference = differ_from_standard(text, reads, size);
    if (!difference.empty()) {
      std::fprintf(stderr, "reads \"%s\" in source reads of %zu: %s\n", reads.c_str(), size,
                   difference.c_str());
      violated("the input layer reads as the standard extraction does");
    }
  }
#else
  (void)text;
#endif
}

// The prefix of every warning on standard error.
constexpr std::string_view kMessageLead = "dass42: warning: ";

// True when every line of `text` is a warning.
bool only_warnings(const std::string& text) {
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    if (text.compare(at, kMessageLead.size(), kMessageLead) != 0 ||
        text.find('\n', at) == std::string::npos) {
      return false;
    }
  }
  return true;
}

// What the record holds after its thanks line for the warnings `err` shows:
// nothing, or an empty line and each warning as "Warning: ...".
std::string warnings_for(const std::string& err) {
  std::string warnings;
  for (std::size_t at = 0; at < err.size(); at = err.find('\n', at) + 1) {
    const std::size_t text = at + kMessageLead.size();
    warnings += (warnings.empty() ? "\n\nWarning: " : "\nWarning: ") +
                err.substr(text, err.find('\n', at) - text);
  }
  return warnings;
}

// What the start-of-input adapter makes of `bytes`, read from a source that
// hands them out `chunk` at a time.
std::string adapted(const std::string& bytes, std::size_t chunk, line_ends ends) {
  string_source source(bytes, chunk);
  unicode_source text(source, ends);
  std::string out;
  char buffer[7];
  for (;;) {
    const source_read got = text.read(buffer, sizeof buffer);
    if (got.size == 0) return out;
    out.append(buffer, got.size);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The text the program reads, after the adapter, is the same however the
  // input is cut, in both ways of reading line ends.
  const std::string text = adapted(bytes, SIZE_MAX, line_ends::as_they_are);
  require(adapted(bytes, 1, line_ends::as_they_are) == text,
          "the adapter gives the same text however the input is cut");
  require(adapted(bytes, 1, line_ends::crlf) == adapted(bytes, SIZE_MAX, line_ends::crlf),
          "the adapter gives the same text however text-mode input is cut");
  check_against_the_standard(text);

  string_source source(bytes);
  unicode_source unicode(source);
  input in(unicode);
  std::ostringstream out, err;
  files().clear();
  // A run saves its record and returns 0, except one without a first name,
  // which saves none and returns 1.
  const bool no_first_name = std::all_of(text.begin(), text.end(), is_space);
  require(run_questionnaire(in, out, err, kResultFileName, files()) == (no_first_name ? 1 : 0),
          "the run returns 0 when it saved its record, 1 when it had none to save");
  require(only_warnings(err.str()), "nothing on standard error but warnings");

  const std::string shown = out.str();
  std::size_t at = 0;
  for (int number = 1; number <= kItemCount; ++number) {
    at = shown.find(item_prompt(number), at);
    require(at != std::string::npos, "all 42 prompts in order");
  }
  require(shown.size() >= kClosingPrompt.size() &&
              shown.compare(shown.size() - kClosingPrompt.size(), kClosingPrompt.size(),
                            kClosingPrompt) == 0,
          "output ends with the closing prompt");

  // Without a first name nothing is saved, and standard error says so alone.
  if (no_first_name) {
    require(err.str() == std::string(kMessageLead) +
                             "the input ended before the first name, so no record was saved\n",
            "a run without a first name says that it saved nothing");
    require(!files().content(kResultFileName), "a run without a first name saves nothing");
    return 0;
  }
  const std::optional<std::string> saved = files().content(kResultFileName);
  require(saved.has_value(), "a run with a first name saves its record");
  require(files().count() == 1, "no new file is left beside the record");
  const std::string& record = *saved;
  const std::string ending = ")" + warnings_for(err.str());
  require(record.size() > ending.size() &&
              record.compare(record.size() - ending.size(), ending.size(), ending) == 0,
          "record ends with the thanks line and the warnings of standard error");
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
