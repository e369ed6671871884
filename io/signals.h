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

// For as long as it lives, holds back the signals that interrupt a run
// from the keyboard or the session (SIGINT, SIGTERM, SIGHUP and SIGQUIT; on
// Windows Ctrl-C, Ctrl-Break and closing the console window), so that a
// file being saved is never left half done. One that arrived meanwhile
// takes effect when it is destroyed. Cannot fail; one at a time.
class interruptions_held {
 public:
  interruptions_held();
  ~interruptions_held();
  interruptions_held(const interruptions_held&) = delete;
  interruptions_held& operator=(const interruptions_held&) = delete;
};

}  // namespace dass42

#endif  // DASS42_IO_SIGNALS_H_
