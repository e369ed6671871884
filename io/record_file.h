// The record's file as the system holds it: opened without emptying, locked
// against other runs, emptied, and closed.
#ifndef DASS42_IO_RECORD_FILE_H_
#define DASS42_IO_RECORD_FILE_H_

#include <optional>
#include <string>

#include "io/io_error.h"

namespace dass42 {

// A record file ready for writing: its descriptor, or why there is none.
struct opened_record {
  int descriptor = -1;
  std::optional<io_error> error;
};

// The steps of rewriting a file whole while no other run writes it. Each
// step is virtual so that tests can make one fail; this class itself uses
// the system's calls.
class record_files {
 public:
  virtual ~record_files() = default;

  // Opens `path` for writing in text mode without emptying it, creating it
  // readable and writable by its owner alone (an existing file keeps its
  // mode, owner and links). Then takes an exclusive lock on it, waiting
  // while another run holds one, and empties it; where the file system
  // cannot lock, it is emptied unlocked. On failure the file is closed and
  // the error returned; a file that could not be opened or locked is left
  // as it was.
  [[nodiscard]] virtual opened_record open_locked(const std::string& path);

  // Closes `descriptor`, which releases its lock. Returns why when the
  // system reports a failure, as some file systems do for a write that
  // failed only there.
  [[nodiscard]] virtual std::optional<io_error> close(int descriptor);
};

// The system's record files, for every run of the program.
record_files& system_record_files();

}  // namespace dass42

#endif  // DASS42_IO_RECORD_FILE_H_
