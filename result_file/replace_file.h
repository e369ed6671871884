// Saving a file whole or not at all: the new content goes into a new file
// beside the old one, which is then renamed over it.
#ifndef DASS42_RESULT_FILE_REPLACE_FILE_H_
#define DASS42_RESULT_FILE_REPLACE_FILE_H_

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "io/file_system.h"
#include "text/io_error.h"

namespace dass42 {

// What a replaced file is to hold.
class file_content {
 public:
  virtual ~file_content() = default;

  // Writes the content to `out`, a stream in text mode. Failures are left
  // in `out`'s state.
  virtual void write(std::ostream& out) const = 0;
};

// Why a file was not saved, and where it was to go.
struct save_error {
  io_error error;           // the system's words
  std::string destination;  // where the user's own link led, or empty when
                            // the file was to be saved at its own name
  bool renamed = false;     // the new file stands at the name, whole, but
                            // its folder could not be flushed to the disk,
                            // so a power cut may bring the earlier one back
  std::string left_behind;  // the new file that could not be removed again;
                            // empty when none is left
  bool left_whole = false;  // that file was written and flushed whole: only
                            // its rename failed, so it is the new record
};

// What a save that succeeded has to say besides.
struct save_notes {
  bool group_dropped = false;  // the earlier file's group could not be kept,
                               // so only its owner may read the new one
  bool replaced = false;       // a file stood at the name, and the new one took its place
  // The start of that file when it was a regular one that could be read:
  // at most `kMostEarlierBytes` and one.
  std::optional<std::string> earlier;
};

// How much of a file about to be replaced is read, to say what it held.
inline constexpr std::size_t kMostEarlierBytes = 1024 * 1024;

// Saves `content` at `path` through `files`, according to what stands at
// `path`:
// - nothing, a regular file, a FIFO, a socket, a device, or a link that
//   belongs to someone else: a new file `path` + "." + a few random
//   characters is created, private, written, flushed to the disk and renamed
//   over `path`, and the folder is flushed too, with every signal that would
//   end the program held back meanwhile, so that `path` holds either the
//   earlier file, byte for byte, or the whole new one. The new file takes the
//   group and the permission bits of an earlier regular file of the user's
//   own; where that group cannot be given to it, it takes those bits for
//   its owner alone, and `notes` says so, so that nobody gains access.
// - a regular file of the user's own without its owner's write bit: nothing
//   is written ("Permission denied"), as the shell's `>` refuses it.
// - a link that belongs to the user: the same happens where it leads, and
//   the link stays; a device or FIFO that it leads to is written as it
//   stands, not held back, since nothing written there can be kept whole.
// - a directory: nothing is written.
// Returns why the file could not be saved; a new file that was made is then
// removed again, unless it stands renamed at the name already, and named in
// the error when it cannot be.
[[nodiscard]] std::optional<save_error> replace_file(const std::string& path,
                                                     const file_content& content,
                                                     file_system& files = system_file_system(),
                                                     save_notes* notes = nullptr);

}  // namespace dass42

#endif  // DASS42_RESULT_FILE_REPLACE_FILE_H_
