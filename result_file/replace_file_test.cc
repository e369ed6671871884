#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>
#endif

#include "io/file_system.h"
#include "result_file/replace_file.h"
#include "tests/test_doubles.h"
#include "tests/test_support.h"

namespace dass42 {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;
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

// A folder at the name is refused before anything is made: no new file is
// written, flushed and removed beside it.
TEST_F(ReplaceFileTest, DirectoryAtTheNameIsLeftAlone) {
  fs::create_directory(dir_ / "taken");
  faulty_file_system counting;
  const auto error = replace_file((dir_ / "taken").string(), kNew, counting);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->error.reason, kDirectoryReason);
  EXPECT_EQ(counting.calls(file_step::look), 1);
  for (const file_step later : {file_step::create, file_step::write, file_step::rename}) {
    EXPECT_EQ(counting.calls(later), 0);
  }
  EXPECT_TRUE(fs::is_empty(dir_ / "taken"));
  EXPECT_THAT(names(), ElementsAre("taken"));
}

// The new file is made beside the record, under the record's name, a dot
// and a few more characters, so that whoever finds it left over knows what
// it is.
TEST_F(ReplaceFileTest, NewFileIsNamedAfterTheRecord) {
  const fs::path path = dir_ / "record.txt";
  std::ofstream(path) << "the earlier record\n";
  std::vector<std::string> at_rename;
  faulty_file_system watching;
  watching.before = [&](file_step step) {
    if (step == file_step::rename) at_rename = names();
  };
  EXPECT_EQ(replace_file(path.string(), kNew, watching), std::nullopt);
  ASSERT_EQ(at_rename.size(), 2u);
  const std::string made = at_rename[0] == "record.txt" ? at_rename[1] : at_rename[0];
  EXPECT_THAT(made, StartsWith("record.txt."));
  EXPECT_GT(made.size(), std::string("record.txt.").size());
  EXPECT_THAT(names(), ElementsAre("record.txt"));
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
  EXPECT_EQ(error->error.reason, "Permission denied");
  EXPECT_EQ(saved(path), "the earlier record\n");
  EXPECT_THAT(names(), ElementsAre("record.txt"));
}
#else
// A group other than the user's own that the user belongs to (root
// belongs to every group), or nothing.
std::optional<gid_t> another_group() {
  if (::geteuid() == 0) return gid_t{4242};
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
  for (int k = 0; k < count; ++k) {
    if (groups[static_cast<std::size_t>(k)] != ::getegid())
      return groups[static_cast<std::size_t>(k)];
  }
  return std::nullopt;
}

// The group and permission bits of `path`.
std::pair<gid_t, unsigned> group_and_mode(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return {status.st_gid, static_cast<unsigned>(status.st_mode & 07777)};
}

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
// the file it led to keeps its content. Only root can give a link away; an
// unprivileged user runs this test again as root of a user namespace that
// maps other users too, where the system lets one be made.
TEST_F(ReplaceFileTest, SomeoneElsesLinkIsReplacedNotFollowed) {
  if (::geteuid() != 0) {
    const std::string unshare = "unshare --map-root-user --map-auto ";
    if (std::system((unshare + "true >/dev/null 2>&1").c_str()) != 0) {
      GTEST_SKIP() << "not root, and no user namespace with other users can be made here ("
                   << unshare << "failed)";
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string again = unshare + "'" + fs::read_symlink("/proc/self/exe").string() +
                              "' --gtest_filter=" + info->test_suite_name() + "." + info->name() +
                              " >/dev/null 2>&1";
    EXPECT_EQ(std::system(again.c_str()), 0) << "in a user namespace: " << again;
    return;
  }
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

// The decision itself, for any user: what `look` says belongs to someone
// else is replaced, never followed, and is replaced even without its
// owner's write bit, which protects only the user's own files.
TEST_F(ReplaceFileTest, WhatLooksLikeSomeoneElsesIsReplaced) {
  std::ofstream(dir_ / "private.txt") << "a private file\n";
  fs::create_symlink(dir_ / "private.txt", dir_ / "link.txt");
  std::ofstream(dir_ / "theirs.txt") << "their record\n";
  faulty_file_system others;
  others.seen = [&](const std::string& path, entry& found) {
    if (path != (dir_ / "private.txt").string()) found.owned = false;
    if (path == (dir_ / "theirs.txt").string()) found.permissions = 0444;
  };
  EXPECT_EQ(replace_file((dir_ / "link.txt").string(), kNew, others), std::nullopt);
  EXPECT_FALSE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(saved(dir_ / "link.txt"), "the new record\nin two lines\n");
  EXPECT_EQ(saved(dir_ / "private.txt"), "a private file\n");
  EXPECT_EQ(group_and_mode(dir_ / "link.txt").second, 0600u);
  EXPECT_EQ(others.calls(file_step::read_link), 0);

  EXPECT_EQ(replace_file((dir_ / "theirs.txt").string(), kNew, others), std::nullopt);
  EXPECT_EQ(saved(dir_ / "theirs.txt"), "the new record\nin two lines\n");
  EXPECT_EQ(group_and_mode(dir_ / "theirs.txt").second, 0600u);
  EXPECT_EQ(others.calls(file_step::set_permissions), 0);
}

// A chain of more links of one's own than the system follows fails as the
// system fails it, and writes nothing.
TEST_F(ReplaceFileTest, TooLongAChainOfLinksFails) {
  std::ofstream(dir_ / "end.txt") << "the end\n";
  std::string previous = "end.txt";
  for (int k = 0; k <= 41; ++k) {
    const std::string name = "link" + std::to_string(k);
    fs::create_symlink(previous, dir_ / name);
    previous = name;
  }
  // link40 is 41 links from end.txt, link39 is 40.
  const std::optional<save_error> too_long = replace_file((dir_ / "link40").string(), kNew);
  ASSERT_TRUE(too_long.has_value());
  EXPECT_EQ(too_long->error.reason, "Too many levels of symbolic links");
  EXPECT_EQ(saved(dir_ / "end.txt"), "the end\n");
  EXPECT_EQ(replace_file((dir_ / "link39").string(), kNew), std::nullopt);
  EXPECT_EQ(saved(dir_ / "end.txt"), "the new record\nin two lines\n");
}

// How many signals have arrived, and how many had when the save last wrote.
volatile sig_atomic_t arrived = 0;
volatile sig_atomic_t arrived_while_writing = 0;
// The signal the interrupting save sends itself.
volatile sig_atomic_t sent = 0;

// Whatever signal that would end the program is sent in the middle of a
// save, it waits until the file is whole in its place and no new file is
// left; then it arrives.
TEST_F(ReplaceFileTest, SignalsWaitForTheSaveToFinish) {
  const fs::path path = dir_ / "record.txt";
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM}) {
    SCOPED_TRACE(strsignal(signal));
    struct sigaction counting {
    }, before{};
    counting.sa_handler = [](int) { arrived = arrived + 1; };
    sigemptyset(&counting.sa_mask);
    ASSERT_EQ(::sigaction(signal, &counting, &before), 0);
    arrived = 0;
    arrived_while_writing = 0;
    sent = signal;

    faulty_file_system interrupting;
    interrupting.before = [](file_step step) {
      if (step != file_step::write) return;
      ::kill(::getpid(), sent);
      arrived_while_writing = arrived_while_writing + arrived;
    };
    std::ofstream(path) << "the earlier record\n";
    EXPECT_EQ(replace_file(path.string(), kNew, interrupting), std::nullopt);
    EXPECT_EQ(arrived_while_writing, 0);
    EXPECT_EQ(arrived, 1);
    ::sigaction(signal, &before, nullptr);

    EXPECT_EQ(saved(path), "the new record\nin two lines\n");
    EXPECT_THAT(names(), ElementsAre("record.txt"));
  }
}

// A link of the user's own whose target is longer than the first buffer
// that reading it tries is followed whole.
TEST_F(ReplaceFileTest, LongLinkIsFollowedWhole) {
  std::ofstream(dir_ / "mine.txt") << "the earlier record\n";
  std::string target;
  while (target.size() < 300) target += "./";
  target += "mine.txt";
  fs::create_symlink(target, dir_ / "record.txt");
  EXPECT_EQ(replace_file((dir_ / "record.txt").string(), kNew), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir_ / "record.txt"));
  EXPECT_EQ(saved(dir_ / "mine.txt"), "the new record\nin two lines\n");
  EXPECT_THAT(names(), UnorderedElementsAre("mine.txt", "record.txt"));
}

// A FIFO at the end of the user's own link that nobody reads fails at once,
// naming where the link led, and nothing is made beside it.
TEST_F(ReplaceFileTest, FifoWithoutAReaderFailsAtOnce) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", dir_ / "record.txt");
  ::alarm(30);  // a save that waits for a reader ends the test instead
  const auto error = replace_file((dir_ / "record.txt").string(), kNew);
  ::alarm(0);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->error.reason, "No such device or address");
  EXPECT_EQ(error->destination, (dir_ / "fifo").string());
  EXPECT_FALSE(error->renamed);
  EXPECT_THAT(names(), UnorderedElementsAre("fifo", "record.txt"));
}

// Waits up to 20 seconds for the child `child` to end and returns its wait
// status; kills it first and returns -1 when it has not ended by then.
int wait_for(pid_t child) {
  for (int tries = 0; tries < 2000; ++tries) {
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return -1;
}

// A FIFO whose reader opened it and never reads holds the save once the
// pipe is full; an interruption still ends the run, since nothing written
// there could have been kept whole anyway.
TEST_F(ReplaceFileTest, InterruptEndsASaveThatWaitsForAReader) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", dir_ / "record.txt");
  const int reader = ::open((dir_ / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::string path = (dir_ / "record.txt").string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // More than any pipe holds.
    const lines big(std::string(4 << 20, 'x'));
    (void)replace_file(path, big);
    std::_Exit(0);
  }
  // The child's writes fill the pipe and wait; give them a moment to.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(child, SIGINT);
  const int status = wait_for(child);
  ::close(reader);
  ASSERT_NE(status, -1) << "the save went on after the interruption";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
}

// What the user's link leads to is swapped between the look and the open,
// by someone who can write the folder it leads into: a link or a regular
// file that now stands there is refused, and the user's file keeps its
// bytes.
TEST_F(ReplaceFileTest, SwapAfterTheLookIsRefused) {
  struct swap_case {
    const char* what;
    std::string reason;
    void (*swap)(const fs::path& dir);
  };
  const swap_case cases[] = {
      {"a link to the user's file", "Too many levels of symbolic links",
       [](const fs::path& dir) {
         fs::remove(dir / "shared" / "fifo");
         fs::create_symlink(dir / "mine.txt", dir / "shared" / "fifo");
       }},
      {"a regular file", kChangedMeanwhile,
       [](const fs::path& dir) {
         fs::remove(dir / "shared" / "fifo");
         std::ofstream(dir / "shared" / "fifo") << "planted\n";
       }},
  };
  for (const swap_case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_ / "shared");
    fs::remove(dir_ / "record.txt");
    fs::create_directory(dir_ / "shared");
    std::ofstream(dir_ / "mine.txt") << "the user's own file\n";
    ASSERT_EQ(::mkfifo((dir_ / "shared" / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir_ / "shared" / "fifo", dir_ / "record.txt");

    faulty_file_system racing;
    racing.before = [&](file_step step) {
      if (step == file_step::open_existing) c.swap(dir_);
    };
    ::alarm(30);
    const auto error = replace_file((dir_ / "record.txt").string(), kNew, racing);
    ::alarm(0);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->error.reason, c.reason);
    EXPECT_EQ(file_content(dir_ / "mine.txt"), "the user's own file\n");
    EXPECT_EQ(racing.calls(file_step::create), 0);
  }
}

// An own regular file without its owner's write bit is refused, as the
// shell refuses it; through the user's own link too.
TEST_F(ReplaceFileTest, OwnReadOnlyFileIsRefused) {
  std::ofstream(dir_ / "mine.txt") << "protected\n";
  ::chmod((dir_ / "mine.txt").c_str(), 0444);
  fs::create_symlink("mine.txt", dir_ / "record.txt");
  for (const char* name : {"mine.txt", "record.txt"}) {
    SCOPED_TRACE(name);
    const auto error = replace_file((dir_ / name).string(), kNew);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->error.reason, "Permission denied");
    EXPECT_EQ(file_content(dir_ / "mine.txt"), "protected\n");
  }
  EXPECT_THAT(names(), UnorderedElementsAre("mine.txt", "record.txt"));
}

// The folder is flushed after the rename, as the last step of the save.
// Run with tests/syscall_trace.cc preloaded (DASS42_TRACE set), it checks
// the system calls too: the folder that the system flushes is the
// record's own, given by a path with folders in it.
TEST_F(ReplaceFileTest, FolderIsFlushedAfterTheRename) {
  std::vector<file_step> steps;
  faulty_file_system watching;
  watching.before = [&](file_step step) { steps.push_back(step); };
  fs::create_directory(dir_ / "records");
  const fs::path record = dir_ / "records" / "record.txt";
  EXPECT_EQ(replace_file(record.string(), kNew, watching), std::nullopt);
  ASSERT_GE(steps.size(), 2u);
  EXPECT_EQ(steps[steps.size() - 2], file_step::rename);
  EXPECT_EQ(steps.back(), file_step::sync_folder);

  const char* trace = std::getenv("DASS42_TRACE");
  if (trace == nullptr) return;
  std::vector<std::string> calls;
  std::ifstream log(trace);
  for (std::string line; std::getline(log, line);) {
    if (line.rfind("fsync ", 0) == 0 || line.rfind("rename ", 0) == 0) calls.push_back(line);
  }
  ASSERT_GE(calls.size(), 3u);
  const std::string folder = fs::canonical(dir_ / "records").string();
  EXPECT_THAT(calls[calls.size() - 3], StartsWith("fsync "));
  EXPECT_THAT(calls[calls.size() - 3], EndsWith(" file"));
  EXPECT_THAT(calls[calls.size() - 2], StartsWith("rename " + record.string() + "."));
  EXPECT_THAT(calls[calls.size() - 2], EndsWith(" " + record.string()));
  EXPECT_THAT(calls.back(), StartsWith("fsync "));
  EXPECT_THAT(calls.back(), EndsWith(" " + folder + " folder"));
}

// The system's own steps: `group_of` reads the open file's group, and
// `set_group` either gives the group asked for or says why not; for a user
// who is not root, a group they are not a member of is refused.
TEST_F(ReplaceFileTest, SystemGivesTheGroupAskedForOrSaysWhyNot) {
  int descriptor = -1;
  std::string name;
  ASSERT_EQ(system_file_system().create_new((dir_ / "group.").string(), descriptor, name),
            std::nullopt);
  unsigned group = 12345;
  ASSERT_EQ(system_file_system().group_of(descriptor, group), std::nullopt);
  struct stat status {};
  ASSERT_EQ(::fstat(descriptor, &status), 0);
  EXPECT_EQ(group, static_cast<unsigned>(status.st_gid));

  // A group that is neither the file's nor, for a user who is not root,
  // one of theirs.
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<std::size_t>(
      std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  gid_t foreign = 4242;
  while (foreign == status.st_gid || foreign == ::getegid() ||
         std::find(groups.begin(), groups.end(), foreign) != groups.end()) {
    ++foreign;
  }
  const std::optional<io_error> given = system_file_system().set_group(descriptor, foreign);
  ASSERT_EQ(::fstat(descriptor, &status), 0);
  if (::geteuid() == 0) {
    EXPECT_EQ(given, std::nullopt);
    EXPECT_EQ(status.st_gid, foreign);
  } else {
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(given->reason, error_from_errno(EPERM).reason);
    EXPECT_NE(status.st_gid, foreign);
  }
  EXPECT_EQ(system_file_system().close(descriptor), std::nullopt);
}

// A replaced file keeps the earlier file's group with its bits: in a
// folder whose new files take the folder's group, and for a group of the
// user's own; so no one reads the new file who could not read the earlier.
TEST_F(ReplaceFileTest, EarlierGroupIsKept) {
  const std::optional<gid_t> other = another_group();
  if (!other) GTEST_SKIP() << "the user belongs to no group but their own";
  const gid_t own = ::getegid();
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chown(shared.c_str(), static_cast<uid_t>(-1), *other), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 02770), 0);
  const struct {
    const char* what;
    fs::path path;
    gid_t group;
    unsigned mode;
  } cases[] = {
      {"private, in a folder of a shared group", shared / "record.txt", own, 0640},
      {"shared, in a folder of a shared group", shared / "shared.txt", *other, 0640},
      {"a group of the user's own", dir_ / "record.txt", *other, 0660},
      {"the user's own group, readable by all", dir_ / "own.txt", own, 0644},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(c.path) << "the earlier record\n";
    ASSERT_EQ(::chown(c.path.c_str(), static_cast<uid_t>(-1), c.group), 0);
    ASSERT_EQ(::chmod(c.path.c_str(), c.mode), 0);
    save_notes notes;
    EXPECT_EQ(replace_file(c.path.string(), kNew, system_file_system(), &notes), std::nullopt);
    EXPECT_FALSE(notes.group_dropped);
    EXPECT_EQ(saved(c.path), "the new record\nin two lines\n");
    EXPECT_EQ(group_and_mode(c.path), std::make_pair(c.group, c.mode));
  }
}

// The group decision, through the double, as any user can run it: the
// new file is given the earlier file's group only when it has another; a
// group that cannot be told or given leaves the bits for the owner alone,
// and the save says so.
class group_file_system : public faulty_file_system {
 public:
  group_file_system(unsigned earlier, unsigned made, file_step step)
      : faulty_file_system(step, 1, EPERM), made_(made) {
    seen = [earlier](const std::string&, entry& found) {
      if (found.kind == entry_kind::regular) found.group = earlier;
    };
  }
  std::optional<io_error> group_of(int descriptor, unsigned& group) override {
    if (auto error = faulty_file_system::group_of(descriptor, group)) return error;
    group = made_;
    return std::nullopt;
  }
  std::optional<io_error> set_group(int descriptor, unsigned group) override {
    given.push_back(group);
    // The real call is made only when it is the one to fail, since a test
    // without root can give no group but the user's own.
    if (auto error = faulty_file_system::set_group(descriptor, ::getegid())) return error;
    return std::nullopt;
  }
  std::vector<unsigned> given;

 private:
  unsigned made_;
};

// Where the earlier group cannot be given, the new file keeps the bits for
// its owner alone, and the save says so: through the double, and for real
// for a user who is not a member of the group, which only root can set up.
TEST_F(ReplaceFileTest, GroupThatCannotBeKeptLeavesTheRecordToItsOwner) {
  const struct {
    const char* what;
    unsigned earlier, made;
    file_step failing;
    std::vector<unsigned> given;
    bool dropped;
  } cases[] = {
      {"the same group", 7, 7, file_step::count, {}, false},
      {"another group, given", 7, 9, file_step::count, {7}, false},
      {"the earlier group 0", 0, 9, file_step::count, {0}, false},
      {"another group, refused", 7, 9, file_step::set_group, {7}, true},
      {"a group that cannot be told", 7, 7, file_step::group_of, {}, true},
  };
  const fs::path path = dir_ / "record.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(path) << "the earlier record\n";
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    group_file_system files(c.earlier, c.made, c.failing);
    save_notes notes;
    EXPECT_EQ(replace_file(path.string(), kNew, files, &notes), std::nullopt);
    EXPECT_EQ(files.given, c.given);
    EXPECT_EQ(notes.group_dropped, c.dropped);
    EXPECT_EQ(group_and_mode(path).second, c.dropped ? 0600u : 0664u);
    EXPECT_EQ(saved(path), "the new record\nin two lines\n");
  }

  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file a group its owner is not in";
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kForeign = 4242;
  const fs::path folder = dir_ / "nobody";
  fs::create_directory(folder);
  ASSERT_EQ(::chmod(dir_.c_str(), 0711), 0);
  ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  const fs::path theirs = folder / "record.txt";
  std::ofstream(theirs) << "the earlier record\n";
  ASSERT_EQ(::chown(theirs.c_str(), kNobody, kForeign), 0);
  ASSERT_EQ(::chmod(theirs.c_str(), 0640), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As a user with no group but its own, which is not the file's.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(3);
    }
    save_notes theirs_notes;
    const bool saved_it = !replace_file(theirs.string(), kNew, system_file_system(), &theirs_notes);
    ::_exit(saved_it ? (theirs_notes.group_dropped ? 0 : 1) : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3: could not become nobody, 2: not saved, 1: no note";
  EXPECT_EQ(group_and_mode(theirs), std::make_pair(gid_t{kNobody}, 0600u));
  EXPECT_EQ(saved(theirs), "the new record\nin two lines\n");
}

// A new file that cannot be removed after a failed save is named, so that
// the message can say what is left behind.
TEST_F(ReplaceFileTest, NewFileThatCannotBeRemovedIsNamed) {
  const fs::path path = dir_ / "record.txt";
  std::ofstream(path) << "the earlier record\n";
  faulty_file_system read_only(file_step::rename, 1, EROFS);
  read_only.also_fail(file_step::remove);
  const std::optional<save_error> unsaved = replace_file(path.string(), kNew, read_only);
  ASSERT_TRUE(unsaved.has_value());
  EXPECT_EQ(unsaved->error.reason, "Read-only file system");
  EXPECT_THAT(unsaved->left_behind, StartsWith(path.string() + "."));
  EXPECT_TRUE(fs::exists(unsaved->left_behind));
  EXPECT_EQ(read_only.calls(file_step::remove), 1);
  EXPECT_EQ(saved(path), "the earlier record\n");

  faulty_file_system renaming(file_step::rename, 1, EIO);
  const std::optional<save_error> removed = replace_file(path.string(), kNew, renaming);
  ASSERT_TRUE(removed.has_value());
  EXPECT_EQ(removed->left_behind, "");
}
#endif

}  // namespace
}  // namespace dass42
