/* Floor for the scripted run: reads all of its input, then writes a
   ready-made copy of the console transcript and of the record, each in one
   call. transcript.h is made by the benchmark from a real run. */
#include <fcntl.h>
#include <unistd.h>

#include "transcript.h"

int main(void) {
  char buffer[1 << 16];
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  if (write(1, console, sizeof console) < 0) return 1;
  int file = open("dass42result.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0 || write(file, record, sizeof record) < 0) return 1;
  return close(file) != 0;
}
