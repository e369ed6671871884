#include "result_file/replace_file.h"

#include <cerrno>
#include <utility>

#include "io/descriptor_io.h"
#include "io/signals.h"

namespace dass42 {
namespace {

// The most links followed from one name, as the system's own limit.
constexpr int kMostLinks = 40;

// Where the link at `link` leads, given what is written in it: the folder
// that holds the link is the start of a relative target.
std::string link_destination(const std::string& link, const std::string& written) {
  if (!written.empty() && written.front() == '/') return written;
  const std::size_t slash = link.rfind('/');
  return slash == std::string::npos ? written : link.substr(0, slash + 1) + written;
}

// Writes `content` through `sink`, attached to `descriptor`, and flushes
// it. Returns why a write failed.
std::optional<io_error> write_content(const file_content& content, descriptor_sink& sink,
                                      std::ostream& out, int descriptor) {
  sink.attach(descriptor);
  content.write(out);
  out.flush();
  return sink.error();
}

// Removes the new file `name` when destroyed, unless it was renamed into
// place or removed already, so that no half-written file stays behind
// whatever ended the save.
class new_file {
 public:
  new_file(file_system& files, std::string name) : files_(files), name_(std::move(name)) {}
  ~new_file() {
    if (name_.empty()) return;
    try {
      (void)files_.remove(name_);
    } catch (...) {
      // Nothing more can be done about a file that cannot be removed.
    }
  }
  new_file(const new_file&) = delete;
  new_file& operator=(const new_file&) = delete;

  const std::string& name() const { return name_; }
  void keep() { name_.clear(); }

  // Removes the file now. Returns its name when it could not be, and it
  // stays behind; empty when it is gone.
  std::string discard() {
    std::string left = std::move(name_);
    name_.clear();
    if (!files_.remove(left)) left.clear();
    return left;
  }

 private:
  file_system& files_;
  std::string name_;
};

}  // namespace

std::optional<save_error> replace_file(const std::string& path, const file_content& content,
                                       file_system& files, save_notes* notes) {
  // The buffer and the stream exist before anything is created, so that
  // running out of memory cannot leave a file behind.
  descriptor_sink sink(-1, files);
  std::ostream out(&sink);

  // Where the name leads: through the user's own links only.
  std::string target = path;
  entry found;
  bool followed = false;
  const auto failed = [&](io_error error, bool renamed = false) {
    return std::optional<save_error>(
        save_error{std::move(error), followed ? target : std::string(), renamed, {}});
  };
  for (int links = 0;; ++links) {
    if (auto error = files.look(target, found)) return failed(std::move(*error));
    if (found.kind != entry_kind::link || !found.owned) break;
    if (links == kMostLinks) return failed(error_from_errno(ELOOP));
    std::string written;
    if (auto error = files.read_link(target, written)) return failed(std::move(*error));
    target = link_destination(target, written);
    followed = true;
  }
  if (found.kind == entry_kind::directory) return failed(error_from_errno(EISDIR));
  // The owner's own protection of a file stands, as it does for the shell.
  if (found.kind == entry_kind::regular && found.owned && (found.permissions & 0200) == 0) {
    return failed(error_from_errno(EACCES));
  }

  // A device or FIFO that the user's link leads to is written as it stands.
  // Nothing written there can be kept whole, so nothing is held back: an
  // interruption ends a run that waits for a reader.
  if (followed && found.kind == entry_kind::special) {
    int descriptor = -1;
    if (auto error = files.open_existing(target, found, descriptor)) {
      return failed(std::move(*error));
    }
    std::optional<io_error> error = write_content(content, sink, out, descriptor);
    std::optional<io_error> closed = files.close(descriptor);
    if (!error) error = std::move(closed);
    if (error) return failed(std::move(*error));
    return std::nullopt;
  }

  // What the file about to be replaced held, read before anything is
  // written, for the note of what the save replaced. A start that cannot be
  // read leaves nothing to tell but that it was replaced.
  save_notes seen;
  if (found.kind != entry_kind::none) {
    seen.replaced = true;
    std::string start;
    if (found.kind == entry_kind::regular && !files.read_start(target, kMostEarlierBytes, start)) {
      seen.earlier = std::move(start);
    }
  }

  // From the new file to the flushed folder, nothing but a fault ends the
  // program. `held` is declared before `made`, so `made` is destroyed
  // first: a failed save is cleaned up before any held signal takes effect.
  const interruptions_held held;
  int descriptor = -1;
  std::string name;
  if (auto error = files.create_new(target + ".", descriptor, name)) {
    return failed(std::move(*error));
  }
  new_file made(files, std::move(name));
  std::optional<io_error> error;
  if (found.kind == entry_kind::regular && found.owned) {
    // The group first, since giving a file another group may clear some of
    // its bits; a group that cannot be kept leaves the bits for the owner
    // alone, so that no one who could not read the earlier file reads this,
    // and so does a group that cannot be told.
    unsigned permissions = found.permissions;
    unsigned group = 0;
    if (files.group_of(descriptor, group) ||
        (group != found.group && files.set_group(descriptor, found.group))) {
      permissions &= 0700;
      seen.group_dropped = true;
    }
    error = files.set_permissions(descriptor, permissions);
  }
  if (!error) error = write_content(content, sink, out, descriptor);
  if (!error) error = files.sync(descriptor);
  std::optional<io_error> closed = files.close(descriptor);
  if (!error) error = std::move(closed);
  // Only the rename is left once the new file is written, flushed and
  // closed: a file left behind then is the whole record.
  const bool whole = !error;
  if (!error) error = files.rename(made.name(), target);
  if (error) {
    std::optional<save_error> unsaved = failed(std::move(*error));
    unsaved->left_behind = made.discard();
    unsaved->left_whole = whole && !unsaved->left_behind.empty();
    return unsaved;
  }
  made.keep();
  // The new file stands at the name: what it replaced, and its group, are
  // true from here on, even if the folder's flush fails.
  if (notes != nullptr) *notes = std::move(seen);
  if (auto unflushed = files.sync_folder(target)) return failed(std::move(*unflushed), true);
  return std::nullopt;
}

}  // namespace dass42
