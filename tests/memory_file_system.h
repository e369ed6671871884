// A file system held in memory, for the fuzz targets: the same steps as
// the system's, so that a run saves its record whole as it does on a disk,
// without a file, a flush or a system call, thousands of times a second.
// Free of GoogleTest. Links and devices are not made here: opening an
// existing device fails with ENOENT.
#ifndef DASS42_TESTS_MEMORY_FILE_SYSTEM_H_
#define DASS42_TESTS_MEMORY_FILE_SYSTEM_H_

#include <cerrno>
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "io/file_system.h"
#include "text/io_error.h"

namespace dass42 {

class memory_file_system : public file_system {
 public:
  // The content of the regular file at `path`, or nothing.
  std::optional<std::string> content(const std::string& path) const {
    const auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    return found->second.bytes;
  }

  // Nothing when `known`, otherwise the error `error_number`.
  static std::optional<io_error> unless(bool known, int error_number) {
    if (known) return std::nullopt;
    return error_from_errno(error_number);
  }

  // How many files there are.
  std::size_t count() const { return files_.size(); }

  // Removes every file, and forgets every descriptor.
  void clear() {
    files_.clear();
    open_.clear();
  }

  std::optional<io_error> look(const std::string& path, entry& found) override {
    const auto file = files_.find(path);
    found =
        file == files_.end() ? entry{} : entry{entry_kind::regular, true, file->second.mode, 0, 0};
    return std::nullopt;
  }
  std::optional<io_error> read_start(const std::string& path, std::size_t most,
                                     std::string& content) override {
    const auto file = files_.find(path);
    if (file == files_.end()) return error_from_errno(ENOENT);
    content = file->second.bytes.substr(0, most + 1);
    return std::nullopt;
  }
  std::optional<io_error> read_link(const std::string&, std::string&) override {
    return error_from_errno(EINVAL);
  }
  std::optional<io_error> create_new(const std::string& prefix, int& descriptor,
                                     std::string& name) override {
    name = prefix + std::to_string(100000 + made_++);
    if (files_.count(name) != 0) return error_from_errno(EEXIST);
    files_[name] = file{"", 0600};
    descriptor = next_descriptor_++;
    open_[descriptor] = name;
    return std::nullopt;
  }
  std::optional<io_error> open_existing(const std::string&, const entry&, int&) override {
    return error_from_errno(ENOENT);
  }
  std::optional<io_error> group_of(int descriptor, unsigned& group) override {
    group = 0;
    return unless(open_.count(descriptor) != 0, EBADF);
  }
  std::optional<io_error> set_group(int descriptor, unsigned) override {
    return unless(open_.count(descriptor) != 0, EBADF);
  }
  std::optional<io_error> set_permissions(int descriptor, unsigned permissions) override {
    const auto name = open_.find(descriptor);
    if (name == open_.end()) return error_from_errno(EBADF);
    files_[name->second].mode = permissions;
    return std::nullopt;
  }
  long write_some(int descriptor, const char* data, std::size_t size, int& error_number) override {
    const auto name = open_.find(descriptor);
    if (name == open_.end()) {
      error_number = EBADF;
      return -1;
    }
    files_[name->second].bytes.append(data, size);
    return static_cast<long>(size);
  }
  std::optional<io_error> sync(int descriptor) override {
    return unless(open_.count(descriptor) != 0, EBADF);
  }
  std::optional<io_error> close(int descriptor) override {
    return unless(open_.erase(descriptor) != 0, EBADF);
  }
  std::optional<io_error> rename(const std::string& from, const std::string& to) override {
    const auto file = files_.find(from);
    if (file == files_.end()) return error_from_errno(ENOENT);
    files_[to] = std::move(file->second);
    files_.erase(from);
    return std::nullopt;
  }
  std::optional<io_error> sync_folder(const std::string&) override { return std::nullopt; }
  std::optional<io_error> remove(const std::string& path) override {
    return unless(files_.erase(path) != 0, ENOENT);
  }

 private:
  struct file {
    std::string bytes;
    unsigned mode;
  };
  std::map<std::string, file> files_;
  std::map<int, std::string> open_;
  int next_descriptor_ = 1000;
  unsigned long made_ = 0;
};

}  // namespace dass42

#endif  // DASS42_TESTS_MEMORY_FILE_SYSTEM_H_
