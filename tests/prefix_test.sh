#!/usr/bin/env bash
# Runs the built program on a handful of prefixes of one complete typed
# transcript, through its real standard descriptors (the unit tests cut the
# same transcript at every byte in-process). Every run must show both
# reports and end with the closing prompt of the complete run, write
# nothing on standard error but warnings (none at all for the whole
# transcript), and, once a first name was typed, leave a record whose
# answers, as dass42-table reads them, are those typed so far, the rest
# empty as not answered, and exit 0; before it, no record and exit 1.
#
#   prefix_test.sh PROGRAM TABLE_PROGRAM TRANSCRIPT EXPECTED_OUTPUT
# DASS42_EMULATOR, when set, runs the program.
set -euo pipefail

program=$1 table=$2 transcript=$3 expected_output=$4
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"

# The answers of a record, one per line, as dass42-table reads them back
# (the names of this transcript hold no comma).
answers_of() {
  "${emulator[@]}" "$table" "$1" | tail -n 1 | tr -d '\r' | cut -d, -f5-46 | tr , '\n'
}
# The closing prompt: the last two lines of the complete run's output.
closing=$(tail -n 2 "$expected_output")

size=$(wc -c <"$transcript")
cp "$transcript" "$scratch/full"
(cd "$scratch" && "${emulator[@]}" "$program" <full >/dev/null)
answers_of "$scratch/dass42result.txt" >"$scratch/full_answers"

fail_at() { fail "at byte $cut: $*"; }
last_read=0
# Nothing, inside the first name, inside the last name, inside the date,
# inside the answers, and the whole transcript but its last byte.
for cut in 0 2 6 15 30 $((size / 2)) $((size - 1)) "$size"; do
  head -c "$cut" "$transcript" >"$scratch/prefix"
  rm -f "$scratch/dass42result.txt"
  status=0
  (cd "$scratch" && "${emulator[@]}" "$program" <prefix >out 2>err) || status=$?
  expected_status=0
  [ "$cut" -ge 2 ] || expected_status=1
  [ "$status" = "$expected_status" ] || fail_at "exit status $status, expected $expected_status"
  if grep -qv '^dass42: warning: ' "$scratch/err"; then fail_at "standard error: $(cat "$scratch/err")"; fi
  if [ "$cut" = "$size" ] && [ -s "$scratch/err" ]; then fail_at "warnings for the whole transcript"; fi
  grep -q '^ Your Anxiety scale result is ' "$scratch/out" || fail_at "no results screen"
  [ "$(tail -n 2 "$scratch/out")" = "$closing" ] || fail_at "does not end with the closing prompt"
  record=$scratch/dass42result.txt
  if [ "$cut" -lt 2 ]; then
    [ ! -e "$record" ] || fail_at "a record without a first name"
    continue
  fi
  if [ ! -f "$record" ]; then fail_at "no record"; continue; fi
  grep -q '^Your Anxiety scale result is ' "$record" || fail_at "record has no results"
  answers_of "$record" >"$scratch/answers"
  [ "$(wc -l <"$scratch/answers")" = 42 ] || fail_at "record does not hold 42 answers"
  # The answers read so far match the full run; every later one is an
  # empty cell, a statement not answered.
  read_so_far=0
  while read -r got && read -r want <&3; do
    [ "$got" = "$want" ] || break
    read_so_far=$((read_so_far + 1))
  done <"$scratch/answers" 3<"$scratch/full_answers"
  if tail -n +"$((read_so_far + 1))" "$scratch/answers" | grep -qv '^$'; then
    fail_at "answers after the ones read are not empty"
  fi
  [ "$read_so_far" -ge "$last_read" ] || fail_at "fewer answers than a shorter prefix gave"
  last_read=$read_so_far
done
[ "$last_read" = 42 ] || fail "the whole transcript did not answer 42 items"
finish "prefixes of $size bytes"
