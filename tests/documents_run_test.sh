#!/usr/bin/env bash
# Runs what the documents tell a user to type, as written, twice over: the
# README's short session, from the top of a new tree whose build/default
# holds the programs of BINDIR, with the output it shows; and the manual page's
# research recipe, pasted twice into one shell, which must give the same
# table both times and leave the shell running.
#
#   documents_run_test.sh BINDIR README MANUAL
set -euo pipefail
bindir=$(cd "$1" && pwd) readme=$2 manual=$3
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"
count=0

# The README's session: the answer file it shows, then each "$ " command
# with the lines it shows after it.
# Each round in a tree of its own, as right after the two commands: a
# second run in the same folder would name the record it replaces.
perl -ne 'if (/^```/) { $block++ if /^```text/; $in = /^```text/ && $block == 1; next }
          print if $in' "$readme" >"$scratch/answers.txt"
[ -s "$scratch/answers.txt" ] || fail "no answer file in $readme"
perl -ne 'if (/^```/) { $block++ if /^```text/; $in = /^```text/ && $block == 2; next }
          print if $in' "$readme" >"$scratch/session"
grep -q '^\$ ' "$scratch/session" || fail "no session in $readme"
for round in 1 2; do
  tree=$scratch/tree$round
  mkdir -p "$tree/build"
  ln -s "$bindir" "$tree/build/default"
  cp "$scratch/answers.txt" "$tree/answers.txt"
  # One shell for the whole session, as a user types it, with each
  # command's output kept apart.
  (
    cd "$tree"
    n=0
    expected="" command=""
    check() {
      [ -n "$command" ] || return 0
      n=$((n + 1))
      # Not in a subshell, so that what the command sets stays set.
      eval "$command" >"$scratch/shown.$n" 2>&1 || true
      got=$(cat "$scratch/shown.$n")
      [ "$got" = "$expected" ] || {
        echo "FAIL: round $round: \$ $command shows" >&2
        printf '%s\n' "$got" >&2
        echo "where the README shows" >&2
        printf '%s\n' "$expected" >&2
        exit 1
      }
    }
    while IFS= read -r line; do
      if [ "${line:0:2}" = '$ ' ]; then
        check
        command=${line:2} expected=""
      else
        expected+=${expected:+$'\n'}$line
      fi
    done <"$scratch/session"
    check
  ) || fail "the README's session, round $round"
  count=$((count + 1))
done

# The recipe: the lines of the example that starts with "mkdir -p records",
# as man shows them.
perl -ne 'if (/^mkdir \\-p records$/) { $in = 1 } $in = 0 if /^\.fi$/; print if $in' "$manual" |
  sed -e 's/\\-/-/g' -e 's/\\e/\\/g' >"$scratch/recipe"
grep -q '^dass42-table ' "$scratch/recipe" || fail "no recipe in $manual"
work=$scratch/work
mkdir -p "$work/answers"
printf 'Ann Smith 19/12/2026\n%s\n\n' "$(answers_line 1)" >"$work/answers/ann.txt"
printf 'Bo Lee 1/2/2027\n1 2 x\n' >"$work/answers/bo.txt"
printf '' >"$work/answers/empty.txt"
shown=$(cd "$work" && PATH=$bindir:$PATH bash -c "$(cat "$scratch/recipe")
cp results.csv first.csv
$(cat "$scratch/recipe")
echo still open" 2>&1) || true
[ "$(tail -n 1 <<<"$shown")" = "still open" ] || fail "the recipe, pasted twice, closes the shell: $shown"
cmp -s "$work/first.csv" "$work/results.csv" ||
  fail "the recipe, pasted twice, gives two different tables"
[ "$(grep -c $'\r$' "$work/results.csv")" = 3 ] ||
  fail "not the header and two rows: $(cat "$work/results.csv")"
grep -q '^FAILED, no record: records/empty ' <<<"$shown" || fail "no failure named: $shown"
grep -q '^warnings: records/bo$' <<<"$shown" || fail "no warnings named: $shown"
count=$((count + 1))
finish "the documents' session and recipe, $count runs"
