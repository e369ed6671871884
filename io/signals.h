// The signals the program relies on, set whatever its parent left.
#ifndef DASS42_IO_SIGNALS_H_
#define DASS42_IO_SIGNALS_H_

namespace dass42 {

// A reader that has gone ends the program (SIGPIPE at its default, and not
// blocked) rather than leaving it waiting for answers to prompts nobody
// sees. A file-size limit makes the record's write fail with an error the
// program reports, rather than killing it (SIGXFSZ ignored). Does nothing
// where the system has neither signal. Cannot fail.
void set_signals();

}  // namespace dass42

#endif  // DASS42_IO_SIGNALS_H_
