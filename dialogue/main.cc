// Entry point: wires the standard input and output descriptors to the
// questionnaire.
#include <csignal>
#include <exception>
#include <iostream>
#include <ostream>

#ifndef _WIN32
#include <signal.h>
#endif

#include "dialogue/descriptor_io.h"
#include "dialogue/dialogue.h"
#include "result_file/result_file.h"

namespace {

// Sets the signals the program relies on, whatever its parent left. A
// reader that has gone ends the program (SIGPIPE at its default, and not
// blocked) rather than leaving it waiting for answers to prompts nobody
// sees. A file-size limit makes the record's write fail with an error the
// program reports, rather than killing it (SIGXFSZ ignored).
void set_signals() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_DFL);
#endif
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifndef _WIN32
  sigset_t pipe_only;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipe_only, nullptr);
#endif
}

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
  const int status = dass42::run_questionnaire(in, out, std::cerr, dass42::kResultFileName);
  out.flush();
  if (screen.error()) {
    std::cerr << "dass42: could not write to standard output: " << screen.error()->reason << '\n';
  }
  return status;
}

}  // namespace

int main() {
  set_signals();
  try {
    return run();
  } catch (const std::exception& failure) {
    std::cerr << "dass42: " << failure.what() << '\n';
  } catch (...) {
    std::cerr << "dass42: unexpected failure\n";
  }
  return 1;
}
