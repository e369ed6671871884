// Entry point: wires the standard input and output descriptors to the
// questionnaire.
#include <csignal>
#include <exception>
#include <iostream>

#include "dialogue/descriptor_io.h"
#include "dialogue/dialogue.h"

namespace {

// Runs the questionnaire on the standard descriptors and reports output that
// could not be written, after everything else.
int run() {
  dass42::descriptor_source keys(0);
  dass42::input in(keys);
  dass42::descriptor_sink screen(1);
  std::ostream out(&screen);
  // Standard error shows what standard output holds before it; the tie ends
  // with `out`.
  std::cerr.tie(&out);
  struct untie {
    ~untie() { std::cerr.tie(nullptr); }
  } untie_at_exit;
  const int status = dass42::run_questionnaire(in, out, std::cerr);
  out.flush();
  if (screen.error()) {
    std::cerr << "dass42: could not write to standard output: " << *screen.error() << '\n';
  }
  return status;
}

}  // namespace

int main() {
#ifdef SIGPIPE
  // A reader that has gone ends the program rather than leaving it waiting
  // for answers to prompts nobody sees, even if SIGPIPE was ignored for us.
  std::signal(SIGPIPE, SIG_DFL);
#endif
  try {
    return run();
  } catch (const std::exception& failure) {
    std::cerr << "dass42: " << failure.what() << '\n';
  } catch (...) {
    std::cerr << "dass42: unexpected failure\n";
  }
  return 1;
}
