#!/usr/bin/env bash
# Parses the page of dass42-table --html with html5lib in its strict mode,
# which fails at the first parse error, for records that dass42 saved of
# names and dates that hold markup, right-to-left overrides, control
# characters and noncharacters. Reports a skip (77) where Debian's
# python3-html5lib is not installed; CI installs it.
#
#   page_html5_test.sh DASS42 DASS42_TABLE
set -euo pipefail
program=$1 table=$2
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"
python=/usr/bin/python3
{ [ -x "$python" ] && "$python" -c 'import html5lib' 2>/dev/null; } ||
  { echo "html5lib is not installed: apt-get install python3-html5lib"; exit 77; }
count=0

identities=('Ann Smith 19/12/2026' '<b>Bo</b> Lee&amp; <i>' $'Cy\x01\x1b[31m Ng\x7f 2026-12-07'
  $'\xe2\x80\xaeEve Oz 31/02/2026' $'Di\xef\xbf\xbe \xc2\x85Roe 1\x02')
for k in "${!identities[@]}"; do
  mkdir "$scratch/r$k"
  printf '%s\n%s\n\n' "${identities[$k]}" "$(answers_line "$k")" |
    (cd "$scratch/r$k" && "$program" >/dev/null 2>&1)
done
# One record cut short, of Ann's.
mkdir "$scratch/r9"
printf 'Ann Smith 20/12/2026\n1 2 x\n' | (cd "$scratch/r9" && "$program" >/dev/null 2>&1) || true
"$table" --html "$scratch"/r*/dass42result.txt >"$scratch/page.html" 2>/dev/null
"$python" - "$scratch/page.html" <<'PYTHON' || fail "the page does not parse strictly as HTML5"
import sys, html5lib
with open(sys.argv[1], "rb") as page:
    html5lib.HTMLParser(strict=True).parse(page)
PYTHON
count=$((count + 1))
finish "the page in html5lib's strict mode, $count checks"
