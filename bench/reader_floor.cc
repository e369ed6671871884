// Floor for the long-input rows: reads one word with the standard streams as
// fast as they go and echoes it once to the console, and with --file also
// twice into a file, saved as the program saves its record: a new file,
// flushed to the disk, renamed over the record, and its folder flushed;
// with --number it reads three words and then a whole number, as the first
// answer is read.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  std::ios_base::sync_with_stdio(false);
  const std::string option = argc > 1 ? argv[1] : "";
  if (option == "--number") {
    std::string first, last, date;
    int number = 0;
    std::cin >> first >> last >> date >> number;
    std::cout << number << '\n';
    return 0;
  }
  std::string word;
  std::cin >> word;
  std::cout << word << '\n';
  if (option == "--file") {
    const char* const fresh = "dass42result.txt.floor";
    {
      std::ofstream file(fresh, std::ios::out | std::ios::trunc);
      file << word << '\n' << word << '\n';
    }
    const int descriptor = open(fresh, O_WRONLY);
    if (descriptor < 0 || fsync(descriptor) != 0 || close(descriptor) != 0) return 1;
    if (std::rename(fresh, "dass42result.txt") != 0) return 1;
    const int folder = open(".", O_RDONLY | O_DIRECTORY);
    return folder < 0 || fsync(folder) != 0 || close(folder) != 0;
  }
  return 0;
}
