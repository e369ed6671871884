#!/usr/bin/env bash
# Runs what the documents tell a user to type, as written, twice over: the
# README's short session, pasted into bash from the top of a tree whose
# build/default holds the programs of BINDIR, with the output it shows; and the manual page's
# research recipe, pasted twice into one shell, which must give the same
# table both times and leave the shell running.
#
#   documents_run_test.sh BINDIR README MANUAL
set -euo pipefail
bindir=$(cd "$1" && pwd) readme=$2 manual=$3
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"
count=0

# The README's session: its sh block pasted into bash from the top of a
# tree whose build/default holds the programs of BINDIR, twice, each time
# showing what the text block after it shows, and leaving the tree as it
# was.
tree=$scratch/tree
mkdir -p "$tree/build"
ln -s "$bindir" "$tree/build/default"
perl -ne 'if (/^## A short session/) { $in = 1 } elsif (/^## /) { $in = 0 }
          print if $in' "$readme" >"$scratch/section"
perl -ne 'if (/^```/) { $on = !$on && /^```sh/; next } print if $on' "$scratch/section" \
  >"$scratch/session.sh"
perl -ne 'if (/^```/) { $on = !$on && /^```text/; next } print if $on' "$scratch/section" \
  >"$scratch/shown"
[ -s "$scratch/session.sh" ] || fail "no session in $readme"
[ -s "$scratch/shown" ] || fail "no output of the session in $readme"
before=$(cd "$tree" && find . | sort)
for round in 1 2; do
  status=0
  # The session's own scratch folder inside this one, removed with it.
  mkdir -p "$scratch/tmp"
  (cd "$tree" && TMPDIR=$scratch/tmp bash <"$scratch/session.sh") >"$scratch/got" 2>&1 ||
    status=$?
  [ "$status" = 0 ] || fail "round $round: the session ends with status $status"
  cmp -s "$scratch/got" "$scratch/shown" ||
    fail "round $round: the session shows $(cat "$scratch/got"), where the README shows $(cat "$scratch/shown")"
  count=$((count + 1))
done
[ "$(cd "$tree" && find . | sort)" = "$before" ] || fail "the session left files in the tree"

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
