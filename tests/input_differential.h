// Runs the same reads on the program's input layer and on libstdc++'s own
// extraction from a std::istringstream, and names the first difference.
// Only libstdc++ behaves as the reading rules say, so only there is it the
// reference.
#ifndef DASS42_TESTS_INPUT_DIFFERENTIAL_H_
#define DASS42_TESTS_INPUT_DIFFERENTIAL_H_

#include <cstdint>
#include <ios>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/text_doubles.h"
#include "text/input.h"

namespace dass42 {

// Feeds `text` to both, `chunk` bytes per source read on the layer's side,
// and runs `reads` in order, one letter each: 'w' a word, 'n' a number, 'd'
// the closing discard of two characters. Returns "" when after every read
// both stored the same value, agree on the failed state and on the
// characters left unread, and, except after a discard, on having met end of
// input.
inline std::string differ_from_standard(const std::string& text, std::string_view reads,
                                        std::size_t chunk) {
  std::istringstream standard(text);
  string_source source(text, chunk);
  input layer(source);
  std::string standard_word = "unset", layer_word = "unset";
  std::int32_t standard_number = -7, layer_number = -7;
  for (std::size_t k = 0; k < reads.size(); ++k) {
    const std::string at = "read " + std::to_string(k + 1) + " '" + reads[k] + "': ";
    switch (reads[k]) {
      case 'w':
        standard >> standard_word;
        if (layer.read_word(layer_word)) return at + "the layer reported an error";
        if (standard_word != layer_word) {
          return at + "word \"" + standard_word + "\" but the layer read \"" + layer_word + "\"";
        }
        break;
      case 'n':
        standard >> standard_number;
        if (layer.read_number(layer_number)) return at + "the layer reported an error";
        if (standard_number != layer_number) {
          return at + "number " + std::to_string(standard_number) + " but the layer read " +
                 std::to_string(layer_number);
        }
        break;
      case 'd':
        standard.ignore(2);
        layer.discard_two();
        break;
      default:
        return at + "no such read";
    }
    if (standard.fail() != layer.failed()) {
      return at + "failed " + std::to_string(standard.fail()) + " but the layer " +
             std::to_string(layer.failed());
    }
    if (reads[k] != 'd' && standard.eof() != layer.at_end()) {
      return at + "end of input " + std::to_string(standard.eof()) + " but the layer " +
             std::to_string(layer.at_end());
    }
    const auto standard_taken = static_cast<std::uint64_t>(
        standard.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in));
    if (standard_taken != layer.taken()) {
      return at + std::to_string(standard_taken) + " characters taken but the layer took " +
             std::to_string(layer.taken());
    }
  }
  return "";
}

}  // namespace dass42

#endif  // DASS42_TESTS_INPUT_DIFFERENTIAL_H_
