// Entry point of dass42-table: wires the command line and the standard
// descriptors to the table.
#include <exception>
#include <ostream>

#include "cli/report.h"
#include "io/descriptor_io.h"
#include "io/signals.h"
#include "io/tool_io.h"
#include "table/table.h"

int main(int argc, char** argv) {
  dass42::set_signals();
  // The table's rows end in CR LF, as CSV has them, on every system.
  dass42::write_bytes_as_they_are(1);
  dass42::descriptor_sink table(1);
  dass42::descriptor_sink messages(2);
  std::ostream out(&table);
  std::ostream err(&messages);
  err.tie(&out);
  try {
    dass42::descriptor_source keys(0);
    const bool at_terminal = dass42::is_terminal(0);
    // Whether the table was written is known only after the run, and is
    // said before the window's wait.
    const auto table_written = [&](std::ostream& messages) {
      out.flush();
      if (!table.error()) return 0;
      dass42::report(messages, dass42::kTableProgramName,
                     {"could not write to standard output: ", table.error()->reason});
      return 1;
    };
    return dass42::run_table(dass42::command_arguments(argc, argv), keys, out, err, at_terminal,
                             at_terminal && dass42::console_of_its_own(), table_written,
                             dass42::program_path("dass42-table.exe"));
  } catch (const std::exception& failure) {
    dass42::report(err, dass42::kTableProgramName, {failure.what()});
  } catch (...) {
    dass42::report(err, dass42::kTableProgramName, {"unexpected failure"});
  }
  return 1;
}
