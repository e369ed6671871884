// Entry point: wires the standard streams to the questionnaire.
#include <exception>
#include <iostream>

#include "dialogue/dialogue.h"

int main() {
  // The streams need not stay in step with C's stdio, which makes every
  // character read a call of its own; std::cin stays tied to std::cout, and
  // the dialogue flushes each prompt before it reads.
  std::ios_base::sync_with_stdio(false);
  try {
    return dass42::run_questionnaire();
  } catch (const std::exception& failure) {
    std::cerr << "dass42: " << failure.what() << '\n';
  } catch (...) {
    std::cerr << "dass42: unexpected failure\n";
  }
  return 1;
}
