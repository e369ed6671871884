#!/usr/bin/env bash
# Runs pairs of the built program at once in one folder, each pair with two
# respondents' answers, and checks that each pair leaves exactly one of the
# two whole records and no other file.
#
#   concurrent_test.sh PROGRAM PAIRS
# DASS42_EMULATOR, when set, runs the program.
set -euo pipefail

program=$1 pairs=$2
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"
record=dass42result.txt

# Two respondents whose records differ in every line that matters.
printf 'Ann Smith 19/12/2026\n%s\n\n' "$(answers_line 0)" >"$scratch/ann.in"
printf 'Bob Jones 20/12/2026\n%s\n\n' "$(answers_line 1)" >"$scratch/bob.in"
for who in ann bob; do
  mkdir "$scratch/$who"
  (cd "$scratch/$who" && "${emulator[@]}" "$program" <"$scratch/$who.in" >/dev/null)
done
mkdir "$scratch/shared"

for pair in $(seq "$pairs"); do
  status_ann=0 status_bob=0
  (cd "$scratch/shared" && exec "${emulator[@]}" "$program" <"$scratch/ann.in" >/dev/null) &
  ann=$!
  (cd "$scratch/shared" && exec "${emulator[@]}" "$program" <"$scratch/bob.in" >/dev/null) &
  bob=$!
  wait "$ann" || status_ann=$?
  wait "$bob" || status_bob=$?
  left=$(cd "$scratch/shared" && ls -A)
  if [ "$status_ann $status_bob" != "0 0" ]; then
    fail "pair $pair: exit statuses $status_ann and $status_bob"
  elif [ "$left" != "$record" ]; then
    echo "FAIL pair $pair: the folder holds $(echo "$left" | tr '\n' ' ')" >&2
    failures=$((failures + 1))
  elif ! cmp -s "$scratch/shared/$record" "$scratch/ann/$record" &&
    ! cmp -s "$scratch/shared/$record" "$scratch/bob/$record"; then
    fail "pair $pair: the record is neither run's whole record"
  fi
done
finish "$pairs pairs at once"
