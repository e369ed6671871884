#!/usr/bin/env bash
# A mutation pass: applies each edit of a list to a scratch copy of the
# program's sources, one at a time, builds, runs the suite, and prints the
# edits that no test catches. The tree it is run from is never edited, so
# nothing that stops the pass, SIGKILL included, can leave an edit in it.
# Run from anywhere in the source tree.
#
#   tests/mutation_pass.sh [LIST]      (tests/mutants.txt by default)
#
# LIST has one edit a line, FILE<TAB>LINE<TAB>OLD<TAB>NEW: the first OLD on
# line LINE of FILE becomes NEW; lines starting with # are comments. An
# edit whose OLD is no longer on its line is reported as stale. The copy,
# the files git knows of and those it does not ignore, is made in a
# folder of mktemp's and removed at the end; it is built there in
# build/mutants, with the test preset's settings, and the slowest tests,
# which MUTANT_EXCLUDE (a ctest regex) names, are left out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
list=$(cd "$(dirname "${1:-$root/tests/mutants.txt}")" && pwd)/$(basename "${1:-$root/tests/mutants.txt}")
exclude=${MUTANT_EXCLUDE:-concurrent|page\.|fuzz}
copy=$(mktemp -d)
backup=$(mktemp)
trap 'rm -rf "$copy" "$backup"' EXIT
(cd "$root" && git ls-files -z --cached --others --exclude-standard) |
  (cd "$root" && xargs -0 cp --parents -t "$copy")
build=$copy/build/mutants
cd "$copy"
cmake --preset test -B "$build" >/dev/null
cmake --build "$build" --parallel >/dev/null
ctest --test-dir "$build" --parallel 8 -E "$exclude" >/dev/null ||
  { echo "mutation_pass.sh: the suite fails before any edit" >&2; exit 1; }

killed=0 survived=0 stale=0 total=0
survivors=()
# The list is read on its own descriptor, so that nothing the loop runs
# reads it from standard input.
while IFS=$'\t' read -r -u 3 file line old new; do
  case $file in '' | '#'*) continue ;; esac
  total=$((total + 1))
  what="$file:$line '$old' -> '$new'"
  cp "$file" "$backup"
  OLD=$old NEW=$new LINE=$line perl -i -pe '
    if ($. == $ENV{LINE}) { my $at = index($_, $ENV{OLD});
      substr($_, $at, length $ENV{OLD}) = $ENV{NEW} if $at >= 0 }' "$file"
  if cmp -s "$file" "$backup"; then
    stale=$((stale + 1))
    echo "stale     $what"
  elif ! cmake --build "$build" --parallel >/dev/null 2>&1; then
    killed=$((killed + 1))
    echo "killed    $what (does not build)"
  elif ctest --test-dir "$build" --parallel 8 --stop-on-failure --timeout 120 -E "$exclude" \
      >/dev/null 2>&1; then
    survived=$((survived + 1))
    survivors+=("$what")
    echo "SURVIVED  $what"
  else
    killed=$((killed + 1))
    echo "killed    $what"
  fi
  cp "$backup" "$file"
done 3<"$list"
echo
echo "$total edits: $killed caught, $survived survived, $stale stale"
for what in "${survivors[@]}"; do echo "  survived: $what"; done
