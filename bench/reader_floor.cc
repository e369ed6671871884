// Floor for the long-input rows: reads one word with the standard streams as
// fast as they go and echoes it once to the console, and with --file also
// twice into a file.
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  std::ios_base::sync_with_stdio(false);
  std::string word;
  std::cin >> word;
  std::cout << word << '\n';
  if (argc > 1 && std::string(argv[1]) == "--file") {
    std::ofstream file("dass42result.txt", std::ios::out | std::ios::trunc);
    file << word << '\n' << word << '\n';
  }
  return 0;
}
