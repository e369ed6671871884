// The page's overview: one row per respondent, in the order of their
// sections, with a link to each section, their records' count and dates,
// the latest complete record's scores, the change since the complete one
// before it, and flags in words for what needs a look.
#ifndef DASS42_TABLE_OVERVIEW_H_
#define DASS42_TABLE_OVERVIEW_H_

#include <string>
#include <vector>

#include "table/markup.h"
#include "table/respondents.h"
#include "table/rows.h"

namespace dass42 {

// The flags of respondent `who`, in words, in this order: the latest
// record is not complete; a rise of a level or more on a scale since the
// previous complete record; extremely severe on a scale. Empty when none.
std::vector<std::string> respondent_flags(const std::vector<table_row>& rows,
                                          const respondent_records& who);

// Writes the overview of `respondents`, whose records are in `rows`, each
// name a link to `links`' address of the same place: their section, or
// their page.
void write_overview(page_text& out, const std::vector<table_row>& rows,
                    const std::vector<respondent_records>& respondents,
                    const std::vector<std::string>& links);

}  // namespace dass42

#endif  // DASS42_TABLE_OVERVIEW_H_
