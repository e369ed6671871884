#!/usr/bin/env bash
# Checks the page of dass42-table --html in the system's headless Chromium
# through puppeteer-core, with axe-core's WCAG 2.1 A and AA rules and best
# practices, at 1280 and 320 px wide: the golden page, and a page of 20
# respondents made by dass42 with every kind of record (complete, cut
# short, answers outside 0 to 3, two on one date, no calendar date) and
# hostile names. tests/browser/page_checks.js also measures reflow, the
# smallest chart text and overprinting. The packages come from the npm
# registry, pinned by tests/browser/package-lock.json, and are installed
# with npm ci into BUILD_DIR/browser-tests, never into the tree. Reports a
# skip (77) where Chromium, Node or npm is missing; CI installs them.
#
#   page_axe_test.sh DASS42 DASS42_TABLE BUILD_DIR GOLDEN_PAGE
set -euo pipefail
program=$1 table=$2 build=$3 golden=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/lib.sh
. "$here/lib.sh"
browser=$(chromium_path)
[ -n "$browser" ] || { echo "Chromium is not installed: apt-get install chromium"; exit 77; }
command -v node >/dev/null || { echo "Node is not installed: apt-get install nodejs"; exit 77; }
command -v npm >/dev/null || { echo "npm is not installed: apt-get install npm"; exit 77; }

# The packages, installed once per build folder, again when the lock changes.
modules=$build/browser-tests
mkdir -p "$modules"
if ! cmp -s "$here/browser/package-lock.json" "$modules/installed.lock"; then
  cp "$here/browser/package.json" "$here/browser/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
    fail "npm ci could not install the page's test packages"
  cp "$here/browser/package-lock.json" "$modules/installed.lock"
fi
cp "$here/browser/page_checks.js" "$modules/"

# 20 respondents, two to four sessions each.
long=$(printf 'L%.0s' $(seq 300))
names=("Ann Smith" "Bo Lee" $'\xe2\x80\xaeEve Oz' "$long Long" $'Cy\x01 Ng' "Di Roe" "Ed Fox"
  "Flo Ray" "Gus Day" "Hal Kim" "Ida May" "Jo Tan" "Kai Wu" "Lu Yip" "Max Ode" "Ned Ash"
  "Ola Bly" "Pia Cox" "Quin Dee" "Rae Elm")
for who in "${!names[@]}"; do
  sessions=$((2 + who % 3))
  for session in $(seq 0 $((sessions - 1))); do
    folder=$scratch/records/$who/$session
    mkdir -p "$folder"
    date=$(printf '%02d/%02d/%d' $((1 + (who + session * 7) % 28)) $((1 + session * 4)) 2026)
    answers=$(answers_line $((who + session)))
    case $(((who + session) % 6)) in
      1) answers="1 2 x" ;;                        # cut short
      2) answers="7 ${answers#* }" ;;              # Q1 outside 0 to 3
      3) date=$(printf '15/%02d/2026' $((1 + session * 4))) ;;
      4) [ "$session" != 1 ] || date=Monday ;;     # no calendar date
    esac
    [ "$who" != 5 ] || date=20/11/2026             # every record on one date
    printf '%s %s\n%s\n\n' "${names[$who]}" "$date" "$answers" |
      (cd "$folder" && "$program" >/dev/null 2>&1) || true
  done
done
"$table" --html "$scratch"/records/*/*/dass42result.txt >"$scratch/twenty.html" 2>/dev/null || true
[ "$(grep -c '<section class="respondent"' "$scratch/twenty.html")" = 20 ] ||
  fail "the page of 20 respondents has $(grep -c '<section class="respondent"' "$scratch/twenty.html")"
cp "$golden" "$scratch/golden.html"

(cd "$modules" && timeout 300 node page_checks.js "$browser" "$scratch/golden.html" \
  "$scratch/twenty.html") || fail "the pages in Chromium"
finish "the pages in Chromium with axe-core"
