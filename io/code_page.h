// The system's legacy code page, for words of the input that are not UTF-8.
#ifndef DASS42_IO_CODE_PAGE_H_
#define DASS42_IO_CODE_PAGE_H_

#include "text/unicode.h"

namespace dass42 {

// On Windows, the ANSI code page (GetACP, Windows-1252 in Western Europe),
// as Notepad reads a file that is not UTF-8; elsewhere none (nullptr),
// since terminals and files there are UTF-8 in practice. Cannot fail.
const legacy_decoder* system_code_page();

}  // namespace dass42

#endif  // DASS42_IO_CODE_PAGE_H_
