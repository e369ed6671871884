// Test doubles for tests and the fuzz target: a character source over a
// fixed text handed out in chunks of any size, one that counts its reads and
// fails on cue, a file system whose steps fail on cue, and a stream buffer that
// keeps what had been written at each flush. Free of GoogleTest, so that
// the fuzz target can use them too.
#ifndef DASS42_TESTS_TEST_DOUBLES_H_
#define DASS42_TESTS_TEST_DOUBLES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "io/file_system.h"
#include "io/input.h"
#include "io/io_error.h"

namespace dass42 {

// A source over a fixed text, handed out at most `chunk` bytes per read, so
// that tests can cut the input wherever they like.
class string_source : public char_source {
 public:
  explicit string_source(std::string text, std::size_t chunk = SIZE_MAX)
      : text_(std::move(text)), chunk_(std::max<std::size_t>(chunk, 1)) {}
  source_read read(char* buffer, std::size_t capacity) override {
    const std::size_t size = std::min({capacity, chunk_, text_.size() - next_});
    text_.copy(buffer, size, next_);
    next_ += size;
    return {size, std::nullopt};
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::size_t next_ = 0;
};

// How often a failing source fails once it has begun to.
enum class failing { from_then_on, once };

// A source that counts its reads and fails with `error` at read
// `failing_read`: from then on, or only once and then at end of input, as
// a connection that is reset does. Read 0 never fails.
class counting_source : public char_source {
 public:
  explicit counting_source(std::string text, int failing_read = 0, int error = 0,
                           failing how = failing::from_then_on)
      : text_(std::move(text)), failing_read_(failing_read), error_(error), how_(how) {}
  source_read read(char* buffer, std::size_t capacity) override {
    ++reads;
    if (failing_read_ != 0 && reads >= failing_read_) {
      if (how_ == failing::from_then_on || reads == failing_read_) {
        return {0, error_from_errno(error_)};
      }
      return {0, std::nullopt};
    }
    const std::size_t size = std::min(capacity, text_.size() - next_);
    text_.copy(buffer, size, next_);
    next_ += size;
    return {size, std::nullopt};
  }
  int reads = 0;

 private:
  std::string text_;
  std::size_t next_ = 0;
  int failing_read_;
  int error_;
  failing how_;
};

// The steps of saving a file that `faulty_file_system` can make fail.
enum class file_step {
  look,
  read_link,
  open_existing,
  create,
  set_permissions,
  write,
  sync,
  close,
  rename,
  sync_folder,
  count  // how many steps there are
};

// The system's file system, with one step made to fail: call `nth` (from 1)
// of `step` fails with `error_number`, as a full disk or a file system over
// its quota makes it; every other call is the system's. A failing close
// still closes. `on_write`, when set, runs before each write, as a test
// that slows a save or interrupts it needs; `before`, when set, runs before
// every step, with the step, as a test that changes the folder between two
// steps needs.
class faulty_file_system : public file_system {
 public:
  faulty_file_system() = default;
  faulty_file_system(file_step step, int nth, int error_number)
      : step_(step), nth_(nth), error_number_(error_number) {}

  void (*on_write)() = nullptr;
  std::function<void(file_step)> before;

  std::optional<io_error> look(const std::string& path, entry& found) override {
    if (fails(file_step::look)) return error_from_errno(error_number_);
    return file_system::look(path, found);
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
  std::optional<io_error> set_permissions(int descriptor, unsigned permissions) override {
    if (fails(file_step::set_permissions)) return error_from_errno(error_number_);
    return file_system::set_permissions(descriptor, permissions);
  }
  long write_some(int descriptor, const char* data, std::size_t size, int& error_number) override {
    if (on_write != nullptr) on_write();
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

  // How many times each step was called.
  int calls(file_step step) const { return calls_[static_cast<int>(step)]; }

 private:
  // Runs `before` and counts a call of `step`; true when it is the one to
  // fail.
  bool fails(file_step step) {
    if (before) before(step);
    return ++calls_[static_cast<int>(step)] == nth_ && step == step_;
  }

  file_step step_ = file_step::look;
  int nth_ = 0;
  int error_number_ = 0;
  int calls_[static_cast<int>(file_step::count)] = {};
};

// A string buffer that keeps, for each flush that reaches it, the text
// written up to that flush.
class flush_recording_buffer : public std::stringbuf {
 public:
  std::vector<std::string> text_at_flush;

 protected:
  int sync() override {
    text_at_flush.push_back(str());
    return std::stringbuf::sync();
  }
};

}  // namespace dass42

#endif  // DASS42_TESTS_TEST_DOUBLES_H_
