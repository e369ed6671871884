// libFuzzer target: reads arbitrary bytes as a record, as dass42-table does,
// and checks that nothing crashes and that only a whole record gives a row:
// a text the reader takes is, but for its line ends, exactly the record
// that dass42 writes for the fields read from it, and its row holds its
// answers and is valid UTF-8; and the page of that row holds no text of
// the record unescaped.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "result_file/record_reader.h"
#include "result_file/result_file.h"
#include "table/csv.h"
#include "table/html.h"
#include "table/markup.h"
#include "table/rows.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

// `text` with each CR LF as LF.
std::string without_cr(const std::string& text) {
  std::string lf;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    lf += text[k];
  }
  return lf;
}

// True when every "<" in `html` opens or closes an element that the page
// writes itself, and every "&" starts a reference that its escaping
// writes: a text let through unescaped would show as another.
bool only_own_markup(const std::string& html) {
  static const std::vector<std::string> elements = {
      "!DOCTYPE", "html",  "head", "meta", "title", "style", "body",    "main",  "nav",
      "h1",       "h2",    "h3",   "p",    "ul",    "li",    "section", "div",   "a",
      "bdi",      "svg",   "desc", "rect", "text",  "line",  "circle",  "table", "caption",
      "thead",    "tbody", "tr",   "th",   "td",    "br"};
  static const std::vector<std::string> references = {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"};
  for (std::size_t at = html.find_first_of("<&"); at != std::string::npos;
       at = html.find_first_of("<&", at + 1)) {
    bool known = false;
    if (html[at] == '&') {
      for (const std::string& reference : references)
        known |= html.compare(at, reference.size(), reference) == 0;
    } else {
      const std::size_t name = at + (html.compare(at, 2, "</") == 0 ? 2 : 1);
      for (const std::string& element : elements) {
        const std::size_t end = name + element.size();
        known |= html.compare(name, element.size(), element) == 0 && end < html.size() &&
                 (html[end] == '>' || html[end] == ' ' || html[end] == '/');
      }
    }
    if (!known) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const dass42::read_outcome read = dass42::read_record(text);
  if (!read.whole) {
    require(read.problem.line >= 1, "a refused text names a line from 1");
    require(!read.problem.what.empty(), "a refused text says what is wrong");
    return 0;
  }
  std::ostringstream written;
  dass42::format_result_record(written, read.fields.who, read.fields.answers, read.fields.scores,
                               read.fields.warnings);
  require(written.str() == without_cr(text), "a text taken is the record dass42 writes for it");
  // The row holds the 42 answers read, in order, empty from the first one
  // not answered, then how many were, and is valid UTF-8.
  std::string answers;
  for (int number = 1; number <= dass42::kItemCount; ++number) {
    answers += ",";
    if (number <= read.fields.answered) answers += std::to_string(read.fields.answers[number]);
  }
  answers += "," + std::to_string(read.fields.answered) + ",";
  // The text as the table cleans it: the row is then valid UTF-8 without
  // a NUL, whatever the record held.
  dass42::table_row clean;
  clean.file = "f";
  clean.fields = read.fields;
  bool replaced = false;
  for (std::string* word :
       {&clean.fields.who.first_name, &clean.fields.who.last_name, &clean.fields.who.date}) {
    *word = dass42::table_text(*word, replaced);
  }
  clean.date = dass42::calendar_date_of(clean.fields.who.date);
  clean.complete = dass42::is_complete(clean.fields);
  const std::string row = dass42::csv_row(clean);
  require(row.find(answers) != std::string::npos, "a record taken gives a row with its answers");
  (void)dass42::table_text(row, replaced);
  require(!replaced, "a row is valid UTF-8 without a NUL");

  // The page: a text that needs escaping never stands in it as it is.
  const dass42::respondent who = clean.fields.who;
  const std::vector<std::string> warnings = clean.fields.warnings;
  std::ostringstream page;
  dass42::html_writer writer(page, {dass42::calendar_date{2027, 1, 2}, "1.0.0", 1});
  writer.add(std::move(clean));
  writer.finish();
  const std::string html = page.str();
  for (const std::string& text : {who.first_name, who.last_name, who.date}) {
    require(html.find(dass42::html_escape(text)) != std::string::npos, "a name is on the page");
  }
  require(only_own_markup(html), "the page holds markup or a reference that is not its own");
  (void)dass42::table_text(html, replaced);
  require(!replaced, "the page is valid UTF-8 without a NUL");
  return 0;
}
