// Runs a program and its floor in turn on the same input, many times, and
// prints one table row: the medians of wall time (and of peak memory) and
// their ratios. It measures and prints; it judges nothing.
//
//   harness ROW RUNS INPUT WORKDIR -- PROGRAM [ARGS...] -- FLOOR [ARGS...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct sample {
  double seconds;
  long peak_kib;
};

// Runs `argv` with standard input from `input` and standard output and
// error discarded; exits the harness if it cannot be started or fails.
sample run_once(const std::vector<char*>& argv, const char* input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "harness: cannot start %s\n", argv[0]);
    std::exit(2);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto stop = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "harness: %s failed (status %d)\n", argv[0], status);
    std::exit(2);
  }
  return {std::chrono::duration<double>(stop - start).count(), usage.ru_maxrss};
}

template <class T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string human_time(double seconds) {
  char text[32];
  if (seconds < 1.0) {
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.3f s", seconds);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) {
    std::fprintf(stderr, "usage: harness ROW RUNS INPUT WORKDIR -- PROGRAM... -- FLOOR...\n");
    return 2;
  }
  const std::string row = argv[1];
  const int runs = std::atoi(argv[2]);
  const char* input = argv[3];
  if (chdir(argv[4]) != 0) {
    std::perror("harness: workdir");
    return 2;
  }
  std::vector<char*> program, floor;
  std::vector<char*>* filling = nullptr;
  for (int k = 5; k < argc; ++k) {
    if (std::string(argv[k]) == "--") {
      filling = (filling == nullptr) ? &program : &floor;
      continue;
    }
    if (filling != nullptr) filling->push_back(argv[k]);
  }
  if (program.empty() || floor.empty()) {
    std::fprintf(stderr, "harness: need a program and a floor\n");
    return 2;
  }
  program.push_back(nullptr);
  floor.push_back(nullptr);

  std::vector<double> program_time, floor_time;
  std::vector<long> program_peak, floor_peak;
  run_once(program, input);  // warm the page cache for both
  run_once(floor, input);
  for (int k = 0; k < runs; ++k) {
    const sample p = run_once(program, input);
    const sample f = run_once(floor, input);
    program_time.push_back(p.seconds);
    floor_time.push_back(f.seconds);
    program_peak.push_back(p.peak_kib);
    floor_peak.push_back(f.peak_kib);
  }
  const double pt = median(program_time), ft = median(floor_time);
  const long pm = median(program_peak), fm = median(floor_peak);
  std::printf("| %-13s | %5d | %12s | %12s | %5.2f | %9.1f MiB | %9.1f MiB | %5.2f |\n",
              row.c_str(), runs, human_time(pt).c_str(), human_time(ft).c_str(), pt / ft,
              pm / 1024.0, fm / 1024.0, static_cast<double>(pm) / static_cast<double>(fm));
  return 0;
}
