#!/usr/bin/env bash
# Runs the built dass42-table as a researcher would: on every record that
# dass42 writes for the end-to-end cases, with LF and with CR LF line ends,
# and on names with commas, quotes and letters beyond ASCII, read back
# through Python's standard CSV reader; and on files that are no record:
# a directory, an unreadable file and an empty file.
#
#   table_test.sh TABLE_PROGRAM DASS42_PROGRAM CASES_DIR
# DASS42_EMULATOR, when set, runs both programs.
set -euo pipefail

table=$1 program=$2 cases=$3
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"
# A copy of the table program that any user can run, wherever the build
# tree is.
table=$(public_copy "$table")

# Every end-to-end record, in both kinds of line end, gives a row.
mkdir "$scratch/records"
count=0
for record in "$cases"/*.record; do
  name=$(basename "$record" .record)
  cp "$record" "$scratch/records/$name-lf.txt"
  to_crlf "$record" "$scratch/records/$name-crlf.txt"
  count=$((count + 2))
done
status=0
(cd "$scratch/records" && "${emulator[@]}" "$table" ./*.txt) >"$scratch/all.csv" 2>"$scratch/all.err" || status=$?
[ "$status" = 0 ] || fail "exit status $status for the end-to-end records: $(cat "$scratch/all.err")"
rows=$(($(grep -c $'\r$' "$scratch/all.csv") - 1))
[ "$rows" = "$count" ] || fail "$rows rows for $count records"

# On Windows the program expands a wildcard itself, as Windows users type it.
if [ "${DASS42_TARGET:-}" = windows ]; then
  status=0
  (cd "$scratch" && "${emulator[@]}" "$table" 'records\*.txt') >"$scratch/glob.csv" || status=$?
  rows=$(($(grep -c $'\r$' "$scratch/glob.csv") - 1))
  [ "$status $rows" = "0 $count" ] || fail "records\\*.txt gave status $status and $rows rows"
fi

# Names that CSV must quote come back exactly through a standard reader.
first='Smith,Jr' last='"Bo"' date=$(printf '19/12/\303\251\344\270\255')
mkdir "$scratch/names"
answers=$(answers_line 0)
printf '%s %s %s\n%s\n\n' "$first" "$last" "$date" "$answers" |
  (cd "$scratch/names" && "${emulator[@]}" "$program" >/dev/null 2>&1)
(cd "$scratch/names" && "${emulator[@]}" "$table" dass42result.txt) >"$scratch/names.csv"
if command -v python3 >/dev/null; then
  got=$(python3 -c '
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as table:
    rows = list(csv.DictReader(table))
row = rows[0]
print("\t".join([row["first_name"], row["last_name"], row["date"], row["q42"],
                 row["depression_level"], row["complete"]]))' "$scratch/names.csv")
  expected=$(printf '%s\t%s\t%s\t2\t%s\tyes' "$first" "$last" "$date" severe)
  [ "$got" = "$expected" ] || fail "Python's CSV reader read \"$got\", expected \"$expected\""
else
  echo "python3 is not installed: the CSV reader check is left out"
fi

# Files that are no record get a line each and no row, and the status is 1.
mkdir "$scratch/bad" "$scratch/bad/folder"
: >"$scratch/bad/empty.txt"
cp "$scratch/names/dass42result.txt" "$scratch/bad/unreadable.txt"
chmod 000 "$scratch/bad/unreadable.txt"
chmod 644 "$scratch/names/dass42result.txt"
# As root, the file is unreadable only to another user; Wine, which runs
# as root here, cannot run as one, so its build leaves that file out.
unreadable=unreadable.txt
if [ "${DASS42_TARGET:-}" = windows ] && [ "$(id -u)" = 0 ]; then
  unreadable=""
  as_user=()
fi
status=0
# shellcheck disable=SC2086
(cd "$scratch/bad" && "${as_user[@]}" "${emulator[@]}" "$table" folder $unreadable empty.txt \
  ../names/dass42result.txt) >"$scratch/bad.csv" 2>"$scratch/bad.err" || status=$?
[ "$status" = 1 ] || fail "exit status $status for files that are no record, expected 1"
expected_err="dass42-table: folder: ${DASS42_DIRECTORY_REASON:?}"
[ -z "$unreadable" ] || expected_err+=$'\ndass42-table: unreadable.txt: Permission denied'
expected_err+=$'\ndass42-table: empty.txt:1: an empty file, not a record'
[ "$(tr -d '\r' <"$scratch/bad.err")" = "$expected_err" ] || fail "standard error: $(cat "$scratch/bad.err")"
[ "$(grep -c $'\r$' "$scratch/bad.csv")" = 2 ] || fail "not the header and one row: $(cat "$scratch/bad.csv")"

finish "dass42-table: $count records and the bad files"
