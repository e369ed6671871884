/* Floor for the scripted run: reads all of its input, then writes a
   ready-made copy of the console transcript in one call, and saves the
   record as the program does: into a new file, in one call, flushed to the
   disk, renamed over the record, and the folder flushed. transcript.h is made by the benchmark
   from a real run. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "transcript.h"

int main(void) {
  char buffer[1 << 16];
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  if (write(1, console, sizeof console) < 0) return 1;
  char name[] = "dass42result.txt.XXXXXX";
  int file = mkstemp(name);
  if (file < 0 || write(file, record, sizeof record) < 0 || fsync(file) != 0) return 1;
  if (close(file) != 0) return 1;
  if (rename(name, "dass42result.txt") != 0) return 1;
  int folder = open(".", O_RDONLY | O_DIRECTORY);
  return folder < 0 || fsync(folder) != 0 || close(folder) != 0;
}
