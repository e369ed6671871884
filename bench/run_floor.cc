// Floor in C++ for the scripted run: reads all of its input word by word
// through std::cin, writes a ready-made copy of the console transcript
// through std::cout, and saves the record as the program does: into a new
// file, in one call, flushed to the disk, renamed over the record, and the
// folder flushed. Built the way the program is linked, it pays the same
// start of the C++ runtime. transcript.h is made by the benchmark from a
// real run.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "transcript.h"

int main() {
  for (std::string word; std::cin >> word;) {
  }
  std::cout.write(reinterpret_cast<const char*>(console), sizeof console);
  std::cout.flush();
  if (!std::cout) return 1;
  char name[] = "dass42result.txt.XXXXXX";
  const int file = mkstemp(name);
  if (file < 0 || write(file, record, sizeof record) < 0 || fsync(file) != 0) return 1;
  if (close(file) != 0) return 1;
  if (std::rename(name, "dass42result.txt") != 0) return 1;
  const int folder = open(".", O_RDONLY | O_DIRECTORY);
  return folder < 0 || fsync(folder) != 0 || close(folder) != 0;
}
