// One in-process run of the questionnaire into a folder, for every C++ test
// that needs what a run shows and saves.
#ifndef DASS42_TESTS_QUESTIONNAIRE_RUN_H_
#define DASS42_TESTS_QUESTIONNAIRE_RUN_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/dialogue.h"
#include "result_file/result_file.h"
#include "tests/test_support.h"
#include "tests/text_doubles.h"

namespace dass42 {

// What one run wrote, with the input left unread after it.
struct run_output {
  int status;
  std::string out;
  std::string err;
  std::string record;  // read in text mode; empty when no record was written
  std::string unread;
};

// The buffered rest of `in`, with `source` read to its end.
inline std::string unread_after(const input& in, char_source& source) {
  std::string rest(in.buffered());
  char buffer[256];
  while (const std::size_t got = source.read(buffer, sizeof buffer).size) rest.append(buffer, got);
  return rest;
}

// Runs the program on the command line `arguments` and the typed `text`,
// handed out `chunk` bytes at a time, with its record `dass42result.txt` in
// `dir`, saved through `files`, at the place `place`.
inline run_output run_in_folder(const std::filesystem::path& dir, const std::string& text,
                                std::size_t chunk = SIZE_MAX,
                                file_system& files = system_file_system(),
                                const std::vector<std::string>& arguments = {},
                                run_place place = {}) {
  string_source source(text, chunk);
  input in(source);
  std::ostringstream out, err;
  const std::filesystem::path record_path = dir / kResultFileName;
  run_output result;
  result.status = run_program(arguments, in, out, err, record_path.string(), files, nullptr, place);
  result.out = out.str();
  result.err = err.str();
  if (std::filesystem::is_regular_file(record_path)) {
    result.record = file_content(record_path, std::ios::in);
  }
  result.unread = unread_after(in, source);
  return result;
}

}  // namespace dass42

#endif  // DASS42_TESTS_QUESTIONNAIRE_RUN_H_
