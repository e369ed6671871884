// Entry point: wires the standard input, output and error descriptors to
// the questionnaire.
#include <exception>
#include <ostream>

#include "dialogue/dialogue.h"
#include "io/descriptor_io.h"
#include "io/signals.h"
#include "io/unicode.h"
#include "result_file/result_file.h"

namespace {

// Runs the questionnaire on the standard descriptors and reports output that
// could not be written, after everything else.
int run(std::ostream& out, const dass42::descriptor_sink& screen, std::ostream& err) {
  dass42::descriptor_source keys(0);
  dass42::unicode_source text(keys, keys.ends());
  dass42::input in(text);
  const int status = dass42::run_questionnaire(in, out, err, dass42::kResultFileName);
  out.flush();
  if (screen.error()) {
    dass42::report(err, {"could not write to standard output: ", screen.error()->reason});
    return 1;
  }
  return status;
}

}  // namespace

int main() {
  dass42::set_signals();
  // Standard error waits like standard output, and shows what standard
  // output holds before each of its lines (the tie).
  dass42::descriptor_sink screen(1);
  dass42::descriptor_sink messages(2);
  std::ostream out(&screen);
  std::ostream err(&messages);
  err.tie(&out);
  try {
    return run(out, screen, err);
  } catch (const std::exception& failure) {
    dass42::report(err, {failure.what()});
  } catch (...) {
    dass42::report(err, {"unexpected failure"});
  }
  return 1;
}
