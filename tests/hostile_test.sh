#!/usr/bin/env bash
# Runs both programs with tests/syscall_trace.cc preloaded in its hostile
# mode, where every read and write moves one byte, every other call of
# read, write, poll and fsync is interrupted, and standard output and error
# are often found full; and checks that each run is byte for byte the run
# without it: the screen, the messages, the status, the record and the
# pages. Inputs come from a regular file and from a pipe, outputs go to a
# file and to a pipe; an answer file in UTF-16 without a mark is decided
# from its first block however the reads cut it, and its names reach the
# record. With a umask that takes
# the owner's own bits, the page files and folder are still the owner's to
# read and write, and no one else's. With standard input closed, the table
# reads its records and writes its pages as ever.
#
#   hostile_test.sh DASS42 DASS42_TABLE LIBRARY CASES_DIR
set -euo pipefail
program=$1 table=$2 library=$3 cases=$4
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"
count=0

# Runs the command line $1 (a shell word list, whose patterns match in the
# run's folder) in a folder of its own, twice: as it is, and hostile.
# Standard input is the file $input (piped through cat when $piped is set),
# standard output a file (piped through cat when $piped is set). Compares
# every file the two runs leave.
compare() {
  local kind
  count=$((count + 1))
  for kind in plain hostile; do
    local folder=$scratch/$count-$kind preload=""
    mkdir "$folder"
    cp -r "$scratch/records" "$folder/records"
    [ "$kind" = plain ] || preload="env LD_PRELOAD=$library DASS42_HOSTILE=1"
    local status=0
    (
      cd "$folder"
      if [ -n "${piped:-}" ]; then
        cat <"$input" | eval "$preload $1" 2>err | cat >out
        exit "${PIPESTATUS[1]}"
      else
        eval "$preload $1" <"$input" >out 2>err
      fi
    ) || status=$?
    echo "$status" >"$folder/status"
  done
  if ! diff -r "$scratch/$count-plain" "$scratch/$count-hostile" >"$scratch/$count.diff"; then
    fail "run $count ($1${piped:+, piped}) differs when the system is hostile:
$(head -c 2000 "$scratch/$count.diff")"
  fi
}

mkdir "$scratch/records"
for record in "$cases"/*.record; do cp "$record" "$scratch/records/"; done
printf 'Ann Smith 19/12/2026\n%s\n\n' "$(answers_line 1)" >"$scratch/answers.txt"
# Greek names in UTF-16 LE without a mark, and a large answer file that
# needs several reads and writes of the screen.
printf '\316\223\316\271\317\216\317\201\316\263\316\277\317\202 \316\240\316\261\317\200\316\254 1/1/2027\n%s\n\n' \
  "$(answers_line 2)" | iconv -f UTF-8 -t UTF-16LE >"$scratch/greek.txt"
{ printf 'Bo Lee 2/1/2027\n'; for _ in $(seq 42); do printf '%s\n' "$(printf ' %.0s' $(seq 3000))3"; done; printf '\n\n'; } \
  >"$scratch/long.txt"
: >"$scratch/none"

# From a pipe an answer file in UTF-16 without a mark is read as bytes, and
# a failed answer's quote is what the last read brought, which never waits
# for more: only the files that quote nothing are piped.
for piped in "" yes; do
  inputs=("$scratch/answers.txt" "$scratch/long.txt")
  [ -n "$piped" ] || inputs+=("$scratch/greek.txt")
  for input in "${inputs[@]}"; do
    compare "'$program'"
    [ "$input" != "$scratch/greek.txt" ] || greek_run=$count
  done
  input=$scratch/none
  compare "'$table' records/*.record"
  compare "'$table' --bom records/*.record"
  compare "'$table' --html records/*.record"
done
piped=""
compare "'$table' --html-dir pages records/*.record"
greek=$(head -n 1 "$scratch/$greek_run-hostile/dass42result.txt" 2>/dev/null || true)
[ "$greek" = "$(printf '\316\223\316\271\317\216\317\201\316\263\316\277\317\202\t\316\240\316\261\317\200\316\254\t1/1/2027')" ] ||
  fail "the Greek names in UTF-16 without a mark are not the record's first line: $greek"

# With standard input closed, the first file the table opens takes its
# descriptor 0: the records and the pages are read and written as ever.
mkdir "$scratch/closed"
(cd "$scratch/closed" && "$table" --html-dir pages "$scratch"/records/*.record <&- &&
  "$table" "$scratch"/records/*.record <&- >table.csv) >"$scratch/closed.out" 2>&1 ||
  fail "the table with standard input closed: $(cat "$scratch/closed.out")"
(cd "$scratch/closed" && "$table" "$scratch"/records/*.record | cmp -s - table.csv) ||
  fail "the table with standard input closed is not the table"
[ -n "$(find "$scratch/closed/pages" -name '*.html')" ] ||
  fail "no pages were written with standard input closed"

# The page folder and files, made under a umask that takes the owner's
# bits, are the owner's alone, to read and write.
mkdir "$scratch/masked"
(cd "$scratch/masked" && umask 0377 && "$table" --html-dir pages "$scratch"/records/*.record) \
  >"$scratch/masked.out" 2>&1 || fail "--html-dir under umask 0377: $(cat "$scratch/masked.out")"
[ "$(stat -c %a "$scratch/masked/pages")" = 700 ] ||
  fail "the page folder under umask 0377 is $(stat -c %a "$scratch/masked/pages"), not 700"
modes=$(find "$scratch/masked/pages" -type f -exec stat -c %a {} + | sort -u)
[ "$modes" = 600 ] || fail "the page files under umask 0377 are $modes, not 600"
finish "the programs on a hostile system, $count runs"
