// Entry point: wires the standard input, output and error descriptors to
// the questionnaire.
#include <exception>
#include <ostream>
#include <string>
#include <vector>

#include "dialogue/dialogue.h"
#include "io/code_page.h"
#include "io/descriptor_io.h"
#include "io/signals.h"
#include "io/tool_io.h"
#include "result_file/result_file.h"
#include "text/unicode.h"

namespace {

// Runs the program on its command line and the standard descriptors and reports output that
// could not be written, after everything else.
int run(const std::vector<std::string>& arguments, std::ostream& out,
        const dass42::descriptor_sink& screen, std::ostream& err) {
  dass42::descriptor_source keys(0);
  dass42::unicode_source text(keys, keys.ends(), keys.start());
  const dass42::unmarked_code_page code_page(text, dass42::system_code_page());
  // Standard output is flushed where a read may wait, not before every read.
  dass42::flushing_source flushed(text, out);
  dass42::input in(flushed);
  // A window of its own is one that a person types in: input from a file
  // or a pipe means someone started the program who sees its messages.
  const bool at_terminal = dass42::is_terminal(0);
  const dass42::run_place place{at_terminal, at_terminal && dass42::console_of_its_own()};
  // Whether the screen was written is known only after the run, and is
  // said before the window's wait.
  const auto screen_written = [&](std::ostream& messages) {
    out.flush();
    if (!screen.error()) return 0;
    dass42::report(messages, {"could not write to standard output: ", screen.error()->reason});
    return 1;
  };
  return dass42::run_program(arguments, in, out, err, dass42::kResultFileName,
                             dass42::system_file_system(), &code_page, place, screen_written);
}

}  // namespace

int main(int argc, char** argv) {
  dass42::set_signals();
  // Standard error waits like standard output, and shows what standard
  // output holds before each of its lines (the tie).
  dass42::descriptor_sink screen(1);
  dass42::descriptor_sink messages(2);
  std::ostream out(&screen);
  std::ostream err(&messages);
  err.tie(&out);
  try {
    return run(dass42::command_arguments(argc, argv), out, screen, err);
  } catch (const std::exception& failure) {
    dass42::report(err, {failure.what()});
  } catch (...) {
    dass42::report(err, {"unexpected failure"});
  }
  return 1;
}
