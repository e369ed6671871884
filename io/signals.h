// The signals the program relies on, set whatever its parent left, and
// the interruptions held back while a file is saved.
#ifndef DASS42_IO_SIGNALS_H_
#define DASS42_IO_SIGNALS_H_

namespace dass42 {

// A reader that has gone ends the program (SIGPIPE at its default, and not
// blocked) rather than leaving it waiting for answers to prompts nobody
// sees. A file-size limit makes the record's write fail with an error the
// program reports, rather than killing it (SIGXFSZ ignored). Does nothing
// where the system has neither signal. Cannot fail.
void set_signals();

// For as long as it lives, holds back every signal that would end the
// program, whoever sends it (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 and
// the rest; on Windows Ctrl-C, Ctrl-Break and closing the console window),
// so that a file being saved is never left half done. Those that a fault
// of the program raises (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS,
// SIGABRT) still end it at once, and those that stop it or are ignored by
// default are left as they are. One that arrived meanwhile takes effect
// when it is destroyed. Cannot fail; one at a time.
class interruptions_held {
 public:
  interruptions_held();
  ~interruptions_held();
  interruptions_held(const interruptions_held&) = delete;
  interruptions_held& operator=(const interruptions_held&) = delete;
};

}  // namespace dass42

#endif  // DASS42_IO_SIGNALS_H_
