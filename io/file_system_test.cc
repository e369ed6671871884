#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

#include "io/file_system.h"
#include "io/replace_file.h"
#include "tests/test_support.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// A content of a few lines.
class lines : public file_content {
 public:
  explicit lines(std::string text) : text_(std::move(text)) {}
  void write(std::ostream& out) const override { out << text_; }

 private:
  std::string text_;
};

const lines kNew("the new record\nin two lines\n");

class ReplaceFileTest : public with_scratch_dir<> {
 protected:
  // The names in the scratch directory.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& item : fs::directory_iterator(dir_)) {
      found.push_back(item.path().filename().string());
    }
    return found;
  }
  std::string saved(const fs::path& path) const { return file_content(path, std::ios::in); }
};

TEST_F(ReplaceFileTest, NewFileTakesTheNameAndNothingElseStays) {
  const fs::path path = dir_ / "record.txt";
  EXPECT_EQ(replace_file(path.string(), kNew), std::nullopt);
  EXPECT_EQ(saved(path), "the new record\nin two lines\n");
  std::ofstream(path) << std::string(100000, 'x');
  EXPECT_EQ(replace_file(path.string(), lines("short\n")), std::nullopt);
  EXPECT_EQ(saved(path), "short\n");
  EXPECT_THAT(names(), ElementsAre("record.txt"));
}

TEST_F(ReplaceFileTest, DirectoryAtTheNameIsLeftAlone) {
  fs::create_directory(dir_ / "taken");
  const auto error = replace_file((dir_ / "taken").string(), kNew);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->reason, kDirectoryReason);
  EXPECT_TRUE(fs::is_empty(dir_ / "taken"));
  EXPECT_THAT(names(), ElementsAre("taken"));
}

#ifdef _WIN32
// A record that another program holds open without letting it be deleted,
// as spreadsheet programs do, cannot be replaced: after a short wait the
// save fails, and the earlier record and the folder are as they were.
TEST_F(ReplaceFileTest, RecordHeldOpenByAnotherProgramFails) {
  const fs::path path = dir_ / "record.txt";
  std::ofstream(path) << "the earlier record\n";
  const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
  const auto error = replace_file(path.string(), kNew);
  CloseHandle(held);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->reason, "Permission denied");
  EXPECT_EQ(saved(path), "the earlier record\n");
  EXPECT_THAT(names(), ElementsAre("record.txt"));
}
#else
// The user's own link is followed: the file it leads to is replaced and the
// link stays, and a device it leads to is written as it stands. A FIFO at
// the name is replaced without being opened, so no reader is waited for.
TEST_F(ReplaceFileTest, WhatStandsAtTheName) {
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directory(elsewhere);
  std::ofstream(elsewhere / "mine.txt") << "the earlier record\n";
  ::chmod((elsewhere / "mine.txt").c_str(), 0640);
  fs::create_symlink("elsewhere/mine.txt", dir_ / "relative");
  fs::create_symlink(elsewhere / "mine.txt", dir_ / "absolute");
  fs::create_symlink("/dev/null", dir_ / "null");
  fs::create_symlink("relative", dir_ / "chain");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);

  // A save that opened the FIFO would wait for a reader for ever: the alarm
  // ends the test instead.
  ::alarm(30);
  for (const char* name : {"relative", "absolute", "chain", "null", "fifo"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(replace_file((dir_ / name).string(), kNew), std::nullopt);
  }
  ::alarm(0);

  for (const char* name : {"relative", "absolute", "chain", "null"}) {
    EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;
  }
  EXPECT_EQ(saved(elsewhere / "mine.txt"), "the new record\nin two lines\n");
  struct stat status {};
  ASSERT_EQ(::stat((elsewhere / "mine.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "fifo")));
  EXPECT_EQ(saved(dir_ / "fifo"), "the new record\nin two lines\n");
  EXPECT_THAT(names(),
              UnorderedElementsAre("elsewhere", "relative", "absolute", "null", "chain", "fifo"));
  EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(elsewhere), {}),
              ElementsAre(elsewhere / "mine.txt"));
}

// Someone else's link is never followed: the link itself is replaced, and
// the file it led to keeps its content. Only root can give a link away.
TEST_F(ReplaceFileTest, SomeoneElsesLinkIsReplacedNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link that belongs to another user";
  std::ofstream(dir_ / "private.txt") << "a private file\n";
  fs::create_symlink(dir_ / "private.txt", dir_ / "record.txt");
  ASSERT_EQ(::lchown((dir_ / "record.txt").c_str(), 65534, 65534), 0);
  EXPECT_EQ(replace_file((dir_ / "record.txt").string(), kNew), std::nullopt);
  EXPECT_FALSE(fs::is_symlink(dir_ / "record.txt"));
  EXPECT_EQ(saved(dir_ / "record.txt"), "the new record\nin two lines\n");
  EXPECT_EQ(saved(dir_ / "private.txt"), "a private file\n");
  struct stat status {};
  ASSERT_EQ(::stat((dir_ / "record.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// How many SIGINTs have arrived, and how many had when the save last wrote.
volatile sig_atomic_t interrupts = 0;
volatile sig_atomic_t interrupts_while_writing = 0;

// A SIGINT sent in the middle of a save waits until the file is whole in
// its place and no new file is left; then it arrives.
TEST_F(ReplaceFileTest, InterruptWaitsForTheSaveToFinish) {
  struct sigaction counting {
  }, before{};
  counting.sa_handler = [](int) { interrupts = interrupts + 1; };
  sigemptyset(&counting.sa_mask);
  ASSERT_EQ(::sigaction(SIGINT, &counting, &before), 0);
  interrupts = 0;

  faulty_file_system interrupting;
  interrupting.on_write = [] {
    ::kill(::getpid(), SIGINT);
    interrupts_while_writing = interrupts;
  };
  const fs::path path = dir_ / "record.txt";
  std::ofstream(path) << "the earlier record\n";
  EXPECT_EQ(replace_file(path.string(), kNew, interrupting), std::nullopt);
  EXPECT_EQ(interrupts_while_writing, 0);
  EXPECT_EQ(interrupts, 1);
  ::sigaction(SIGINT, &before, nullptr);

  EXPECT_EQ(saved(path), "the new record\nin two lines\n");
  EXPECT_THAT(names(), ElementsAre("record.txt"));
}
#endif

}  // namespace
}  // namespace dass42
