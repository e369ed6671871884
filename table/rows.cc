#include "table/rows.h"

#include <algorithm>
#include <new>
#include <utility>

#include "cli/report.h"
#include "io/tool_io.h"
#include "result_file/record_format.h"
#include "table/columns.h"
#include "table/table.h"
#include "text/unicode.h"

namespace dass42 {
namespace {

// Everything `in` gives, but no more than `most` bytes and one, or why it
// could not be read.
std::optional<io_error> read_all(char_source& in, std::string& content, std::size_t most) {
  content.clear();
  std::string buffer(input::kWindowSize, '\0');
  while (content.size() <= most) {
    source_read got = in.read(buffer.data(), std::min(buffer.size(), most + 1 - content.size()));
    if (got.error) return std::move(got.error);
    if (got.size == 0) return std::nullopt;
    content.append(buffer, 0, got.size);
  }
  return std::nullopt;
}

// Reports `why` about `file`, at `line` of it unless 0, and hands it to
// `sink` as a refusal; returns 1, the status of a file without a row.
int refuse(row_sink& sink, std::ostream& err, const std::string& file, std::size_t line,
           std::string_view why) {
  const std::string number = std::to_string(line);
  if (line == 0) {
    report(err, kTableProgramName, {file, ": ", why});
  } else {
    report(err, kTableProgramName, {file, ":", number, ": ", why});
  }
  bool replaced = false;
  sink.refuse(table_text(file, replaced),
              table_text(line == 0 ? std::string(why) : "line " + number + ": " + std::string(why),
                         replaced));
  return 1;
}

// Gives `sink` the row of the record that `file` holds, its text made
// valid UTF-8 with a warning for each field that was not; or refuses it.
int add_row(const std::string& file, char_source& in, std::string& content, std::ostream& err,
            row_sink& sink) {
  const std::optional<io_error> unread = file == "-" ? read_all(in, content, kMostRecordBytes)
                                                     : read_file(file, content, kMostRecordBytes);
  if (unread) return refuse(sink, err, file, 0, unread->reason);
  if (content.size() > kMostRecordBytes) return refuse(sink, err, file, 0, "larger than a record");
  read_outcome record = read_record(content);
  if (!record.whole) return refuse(sink, err, file, record.problem.line, record.problem.what);
  table_row row;
  bool replaced = false;
  row.file = table_text(file, replaced);
  if (replaced) {
    report(err, kTableProgramName,
           {row.file, ": warning: the file name is not UTF-8; U+FFFD stands for what is not"});
  }
  row.fields = std::move(record.fields);
  const std::pair<std::string*, std::string_view> words[] = {
      {&row.fields.who.first_name, kFirstNameWords},
      {&row.fields.who.last_name, kLastNameWords},
      {&row.fields.who.date, kDateWords}};
  for (const auto& [word, what] : words) {
    *word = table_text(*word, replaced);
    if (replaced) {
      report(err, kTableProgramName,
             {row.file, ":1: warning: ", what,
              " is not UTF-8 or holds a NUL; U+FFFD stands for what is not"});
    }
  }
  row.date = calendar_date_of(row.fields.who.date);
  if (!row.date) {
    report(
        err, kTableProgramName,
        {row.file, ":1: warning: the date \"", row.fields.who.date, "\" is not a calendar date"});
  }
  row.complete = is_complete(row.fields);
  sink.add(std::move(row));
  return 0;
}

}  // namespace

std::string table_text(std::string_view text, bool& replaced) {
  std::string valid = valid_utf8(text, replaced);
  for (std::size_t at = valid.find('\0'); at != std::string::npos; at = valid.find('\0', at)) {
    valid.replace(at, 1, kReplacementUtf8);
    replaced = true;
  }
  return valid;
}

bool is_complete(const record_fields& fields) {
  for (int number = 1; number <= kItemCount; ++number) {
    if (!is_answered(fields, number) || !is_rating(fields.answers[number])) return false;
  }
  return true;
}

int read_rows(const std::vector<std::string>& files, char_source& in, std::ostream& err,
              row_sink& sink) {
  int status = 0;
  std::string content;
  for (const std::string& file : files) {
    try {
      status = std::max(status, add_row(file, in, content, err, sink));
    } catch (const std::bad_alloc&) {
      // One file too much for the memory left does not end the table.
      std::string().swap(content);
      status = refuse(sink, err, file, 0, "out of memory");
    }
  }
  return status;
}

}  // namespace dass42
