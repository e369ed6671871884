#!/usr/bin/env bash
# Cuts one complete typed transcript at every byte and runs the program on
# each prefix: every run must exit 0, show both reports and the closing
# prompt, write nothing on standard error but warnings (and none at all for
# the whole transcript), and leave a complete record whose answers are those
# typed so far, the rest counted as 0.
#
#   prefix_test.sh PROGRAM TRANSCRIPT
set -euo pipefail

program=$1 transcript=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The answers of a record, one per line.
answers_of() { sed -n 's/^ Q[0-9]*: .*\t\(-\{0,1\}[0-9]*\)$/\1/p' "$1"; }

size=$(wc -c <"$transcript")
head -c "$size" "$transcript" >"$scratch/full"
(cd "$scratch" && "$program" <full >/dev/null)
answers_of "$scratch/dass42result.txt" >"$scratch/full_answers"

failures=0
fail() { echo "FAIL at byte $cut: $*" >&2; failures=$((failures + 1)); }
last_read=0
for ((cut = 0; cut <= size; cut++)); do
  head -c "$cut" "$transcript" >"$scratch/prefix"
  rm -f "$scratch/dass42result.txt"
  status=0
  (cd "$scratch" && "$program" <prefix >out 2>err) || status=$?
  [ "$status" = 0 ] || fail "exit status $status"
  if grep -qv '^dass42: warning: ' "$scratch/err"; then fail "standard error: $(cat "$scratch/err")"; fi
  if [ "$cut" = "$size" ] && [ -s "$scratch/err" ]; then fail "warnings for the whole transcript"; fi
  grep -q '^ Your Anxiety scale result is ' "$scratch/out" || fail "no results screen"
  grep -q '^Thank you for completing the DASS-42 V3$' "$scratch/out" || fail "no thanks"
  [ "$(tail -c 37 "$scratch/out")" = $'\nPlease press ENTER twice to exit...' ] ||
    fail "does not end with the closing prompt"
  record=$scratch/dass42result.txt
  if [ ! -f "$record" ]; then fail "no record"; continue; fi
  [ "$(tail -c 1 "$record")" = ")" ] || fail "record does not end with the credit"
  grep -q '^Your Anxiety scale result is ' "$record" || fail "record has no results"
  answers_of "$record" >"$scratch/answers"
  [ "$(wc -l <"$scratch/answers")" = 42 ] || fail "record does not hold 42 answers"
  # The answers read so far match the full run; every later one is 0.
  read_so_far=0
  while read -r got && read -r want <&3; do
    [ "$got" = "$want" ] || break
    read_so_far=$((read_so_far + 1))
  done <"$scratch/answers" 3<"$scratch/full_answers"
  if tail -n +"$((read_so_far + 1))" "$scratch/answers" | grep -qv '^0$'; then
    fail "answers after the ones read are not 0"
  fi
  [ "$read_so_far" -ge "$last_read" ] || fail "fewer answers than a shorter prefix gave"
  last_read=$read_so_far
done
[ "$last_read" = 42 ] || { echo "FAIL: the whole transcript did not answer 42 items" >&2; failures=$((failures + 1)); }
echo "$((size + 1)) prefixes, $failures failures"
[ "$failures" = 0 ]
