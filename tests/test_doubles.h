// The file-system double for tests and the fuzz targets: a file system
// whose steps fail on cue. Free of GoogleTest, so that the fuzz targets can
// use it too. The text layer's doubles are in tests/text_doubles.h.
#ifndef DASS42_TESTS_TEST_DOUBLES_H_
#define DASS42_TESTS_TEST_DOUBLES_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "io/file_system.h"
#include "tests/text_doubles.h"
#include "text/io_error.h"

namespace dass42 {

// The steps of saving a file that `faulty_file_system` can make fail.
enum class file_step {
  look,
  read_start,
  read_link,
  open_existing,
  create,
  group_of,
  set_group,
  set_permissions,
  write,
  sync,
  close,
  rename,
  sync_folder,
  remove,
  count  // how many steps there are
};

// The system's file system, with one step made to fail: call `nth` (from 1)
// of `step` fails with `error_number`, as a full disk or a file system over
// its quota makes it; every other call is the system's. A failing close
// still closes. `before`, when set, runs before every step, with the step,
// as a test that interrupts a write, or changes the folder between two
// steps, needs; `seen` changes what a look found.
class faulty_file_system : public file_system {
 public:
  faulty_file_system() = default;
  faulty_file_system(file_step step, int nth, int error_number)
      : step_(step), nth_(nth), error_number_(error_number) {}

  std::function<void(file_step)> before;

  // When set, changes what `look` found at a path, as another user's
  // entry looks, which a test without root cannot make.
  std::function<void(const std::string&, entry&)> seen;

  std::optional<io_error> look(const std::string& path, entry& found) override {
    if (fails(file_step::look)) return error_from_errno(error_number_);
    std::optional<io_error> looked = file_system::look(path, found);
    if (!looked && seen) seen(path, found);
    return looked;
  }
  std::optional<io_error> read_start(const std::string& path, std::size_t most,
                                     std::string& content) override {
    if (fails(file_step::read_start)) return error_from_errno(error_number_);
    return file_system::read_start(path, most, content);
  }
  std::optional<io_error> read_link(const std::string& path, std::string& target) override {
    if (fails(file_step::read_link)) return error_from_errno(error_number_);
    return file_system::read_link(path, target);
  }
  std::optional<io_error> open_existing(const std::string& path, const entry& looked,
                                        int& descriptor) override {
    if (fails(file_step::open_existing)) return error_from_errno(error_number_);
    return file_system::open_existing(path, looked, descriptor);
  }
  std::optional<io_error> create_new(const std::string& prefix, int& descriptor,
                                     std::string& name) override {
    if (fails(file_step::create)) return error_from_errno(error_number_);
    return file_system::create_new(prefix, descriptor, name);
  }
  std::optional<io_error> group_of(int descriptor, unsigned& group) override {
    if (fails(file_step::group_of)) return error_from_errno(error_number_);
    return file_system::group_of(descriptor, group);
  }
  std::optional<io_error> set_group(int descriptor, unsigned group) override {
    if (fails(file_step::set_group)) return error_from_errno(error_number_);
    return file_system::set_group(descriptor, group);
  }
  std::optional<io_error> set_permissions(int descriptor, unsigned permissions) override {
    if (fails(file_step::set_permissions)) return error_from_errno(error_number_);
    return file_system::set_permissions(descriptor, permissions);
  }
  long write_some(int descriptor, const char* data, std::size_t size, int& error_number) override {
    if (fails(file_step::write)) {
      error_number = error_number_;
      return -1;
    }
    return file_system::write_some(descriptor, data, size, error_number);
  }
  std::optional<io_error> sync(int descriptor) override {
    if (fails(file_step::sync)) return error_from_errno(error_number_);
    return file_system::sync(descriptor);
  }
  std::optional<io_error> close(int descriptor) override {
    std::optional<io_error> closed = file_system::close(descriptor);
    if (fails(file_step::close)) return error_from_errno(error_number_);
    return closed;
  }
  std::optional<io_error> rename(const std::string& from, const std::string& to) override {
    if (fails(file_step::rename)) return error_from_errno(error_number_);
    return file_system::rename(from, to);
  }
  std::optional<io_error> sync_folder(const std::string& path) override {
    if (fails(file_step::sync_folder)) return error_from_errno(error_number_);
    return file_system::sync_folder(path);
  }

  std::optional<io_error> remove(const std::string& path) override {
    if (fails(file_step::remove)) return error_from_errno(error_number_);
    return file_system::remove(path);
  }

  // Makes every call of `step` fail too, with the same error number, as
  // a file system that went read-only fails every later step.
  void also_fail(file_step step) { also_ = step; }

  // How many times each step was called.
  int calls(file_step step) const { return calls_[static_cast<int>(step)]; }

 private:
  // Runs `before` and counts a call of `step`; true when it is the one to
  // fail.
  bool fails(file_step step) {
    if (before) before(step);
    return (++calls_[static_cast<int>(step)] == nth_ && step == step_) || step == also_;
  }

  file_step step_ = file_step::look;
  int nth_ = 0;
  int error_number_ = 0;
  file_step also_ = file_step::count;
  int calls_[static_cast<int>(file_step::count)] = {};
};

}  // namespace dass42

#endif  // DASS42_TESTS_TEST_DOUBLES_H_
