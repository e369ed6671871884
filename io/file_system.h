// The file-system steps of saving a file whole: looking at what stands at a
// name, reading the start of the file there, creating a new file beside it, writing, flushing to
// the disk, closing, renaming, flushing the folder and removing. Each step is virtual, so that a
// test can make any one of them fail; this class itself uses the system's calls.
#ifndef DASS42_IO_FILE_SYSTEM_H_
#define DASS42_IO_FILE_SYSTEM_H_

#include <cstddef>
#include <optional>
#include <string>

#include "io/descriptor_io.h"
#include "text/io_error.h"

namespace dass42 {

// What stands at a name, looked at without following a link.
enum class entry_kind {
  none,       // nothing
  regular,    // a regular file
  directory,  // a directory
  link,       // a symbolic link
  special,    // a FIFO, a socket or a device
};

// An entry as `file_system::look` finds it.
struct entry {
  entry_kind kind = entry_kind::none;
  bool owned = false;        // it belongs to the user running the program
  unsigned permissions = 0;  // its permission bits (0777 at most)
  unsigned type = 0;         // the system's own file-type bits, which tell a
                             // FIFO, a socket and each kind of device apart
  unsigned group = 0;        // the group it belongs to (0 on Windows)
};

// Why `file_system::open_existing` refuses what it opened: not the kind of
// file that was looked at a moment before.
inline constexpr char kChangedMeanwhile[] = "what the link leads to was replaced meanwhile";

// The steps, over the system's calls; its writes are `byte_writer`'s.
class file_system : public byte_writer {
 public:
  // Looks at `path` without following a link; kind `none` when nothing is
  // there. Returns why it could not look.
  [[nodiscard]] virtual std::optional<io_error> look(const std::string& path, entry& found);

  // Reads the regular file at `path` into `content`, but no more than
  // `most` bytes and one, so that a larger file shows as larger. Returns
  // why not.
  [[nodiscard]] virtual std::optional<io_error> read_start(const std::string& path,
                                                           std::size_t most, std::string& content);
  // Reads where the link at `path` leads, as written in it. Returns why not.
  [[nodiscard]] virtual std::optional<io_error> read_link(const std::string& path,
                                                          std::string& target);

  // Creates a new file named `prefix` followed by a few random characters,
  // never one that exists, readable and writable by its owner alone, open
  // for writing in text mode. Sets `descriptor` and `name`; returns why not.
  [[nodiscard]] virtual std::optional<io_error> create_new(const std::string& prefix,
                                                           int& descriptor, std::string& name);

  // Opens the existing `path` for writing as it stands, neither creating
  // nor emptying it, for the device or FIFO that a link leads to and that
  // `look` found as `looked`: without following a link, without waiting for
  // a FIFO's reader (a FIFO with none fails at once) and non-blocking. What
  // was opened must be of the kind that was looked at, and not a regular
  // file or a directory; otherwise it is closed again. Returns why not.
  [[nodiscard]] virtual std::optional<io_error> open_existing(const std::string& path,
                                                              const entry& looked, int& descriptor);

  // Reads the group the open file belongs to into `group`; 0 on Windows,
  // which has no such group. Returns why not.
  [[nodiscard]] virtual std::optional<io_error> group_of(int descriptor, unsigned& group);

  // Gives the open file the group `group`; on Windows does nothing. Returns
  // why not, as for a group the user is not a member of.
  [[nodiscard]] virtual std::optional<io_error> set_group(int descriptor, unsigned group);

  // Gives the open file the permission bits `permissions`. Returns why not.
  [[nodiscard]] virtual std::optional<io_error> set_permissions(int descriptor,
                                                                unsigned permissions);

  // Flushes what was written to the new regular file to the disk. Returns
  // why not, whatever the system's reason.
  [[nodiscard]] virtual std::optional<io_error> sync(int descriptor);

  // Closes `descriptor`. Returns why when the system reports a failure, as
  // some file systems do for a write that failed only there.
  [[nodiscard]] virtual std::optional<io_error> close(int descriptor);

  // Renames `from` over `to`, replacing what stands there in one step.
  // Returns why not.
  [[nodiscard]] virtual std::optional<io_error> rename(const std::string& from,
                                                       const std::string& to);

  // Flushes the folder that holds `path` to the disk, so that a rename into
  // it survives a power cut. A file system that cannot flush a folder at
  // all succeeds, and so does Windows, whose rename has already written
  // through. Returns why not.
  [[nodiscard]] virtual std::optional<io_error> sync_folder(const std::string& path);

  // Removes the file `path`. Returns why not.
  [[nodiscard]] virtual std::optional<io_error> remove(const std::string& path);
};

// The system's file system, for every run of the program.
file_system& system_file_system();

}  // namespace dass42

#endif  // DASS42_IO_FILE_SYSTEM_H_
