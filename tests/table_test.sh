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

# On Windows the program expands wildcards itself, as Windows users type
# them, in every part of a path, and says so of a pattern that matches
# nothing.
if [ "${DASS42_TARGET:-}" = windows ]; then
  status=0
  (cd "$scratch" && "${emulator[@]}" "$table" 'records\*.txt') >"$scratch/glob.csv" || status=$?
  rows=$(($(grep -c $'\r$' "$scratch/glob.csv") - 1))
  [ "$status $rows" = "0 $count" ] || fail "records\\*.txt gave status $status and $rows rows"
  mkdir -p "$scratch/nested/p01" "$scratch/nested/p02"
  cp "$scratch/records/main-lf.txt" "$scratch/nested/p01/dass42result.txt"
  cp "$scratch/records/main-crlf.txt" "$scratch/nested/p02/dass42result.txt"
  status=0
  (cd "$scratch" && "${emulator[@]}" "$table" 'nested\*\dass42result.txt' 'nested\*\none.txt') \
    >"$scratch/middle.csv" 2>"$scratch/middle.err" || status=$?
  rows=$(($(grep -c $'\r$' "$scratch/middle.csv") - 1))
  [ "$status $rows" = "1 2" ] || fail "nested\\*\\dass42result.txt gave status $status and $rows rows"
  grep -q '^nested\\p01\\dass42result.txt,' "$scratch/middle.csv" ||
    fail "the rows are not in the order of the names: $(cat "$scratch/middle.csv")"
  [ "$(tr -d '\r' <"$scratch/middle.err")" = 'dass42-table: nested\*\none.txt: no file matches' ] ||
    fail "a pattern that matches nothing: $(cat "$scratch/middle.err")"
fi

# Names that CSV must quote come back exactly through a standard reader.
first='Smith,Jr' last=$(printf '"Bo"\303\251\344\270\255') date=19/12/2026
mkdir "$scratch/names"
answers=$(answers_line 0)
printf '%s %s %s\n%s\n\n' "$first" "$last" "$date" "$answers" |
  (cd "$scratch/names" && "${emulator[@]}" "$program" >/dev/null 2>&1)
(cd "$scratch/names" && "${emulator[@]}" "$table" dass42result.txt) >"$scratch/names.csv"
# Every row ends in one CR LF, on every system: Windows' text mode would
# make it CR CR LF.
if grep -q $'\r\r' "$scratch/names.csv" ||
   [ "$(grep -c $'\r$' "$scratch/names.csv")" != "$(wc -l <"$scratch/names.csv")" ] ||
   [ "$(head -c 14 "$scratch/names.csv")" != "file,first_nam" ]; then
  fail "the table's rows do not end in CR LF alone: $(head -n 2 "$scratch/names.csv" | od -c | head -n 3)"
fi
if command -v python3 >/dev/null; then
  got=$(python3 -c '
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as table:
    rows = list(csv.DictReader(table))
row = rows[0]
print("\t".join([row["first_name"], row["last_name"], row["date"], row["date_iso"],
                 row["q42"], row["depression_level"], row["complete"]]))' "$scratch/names.csv")
  expected=$(printf '%s\t%s\t%s\t2026-12-19\t2\t%s\tyes' "$first" "$last" "$date" severe)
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

# A file whose reading fails after it opened names the system's reason:
# reading a process's own memory at its start gives EIO on Linux.
if [ -r /proc/self/mem ] && [ "${DASS42_TARGET:-}" != windows ] && [ -z "${DASS42_EMULATOR:-}" ]; then
  status=0
  "$table" /proc/self/mem >/dev/null 2>"$scratch/mem.err" || status=$?
  [ "$status" = 1 ] || fail "exit status $status for a file whose reading fails, expected 1"
  [ "$(cat "$scratch/mem.err")" = "dass42-table: /proc/self/mem: Input/output error" ] ||
    fail "a file whose reading fails: $(cat "$scratch/mem.err")"
fi

# A file far larger than a record is not read further, whatever it is; the
# good files around it still give their rows.
mkdir "$scratch/large"
head -c $((2 * 1024 * 1024)) /dev/zero | tr '\0' x >"$scratch/large/big.txt"
zero=/dev/zero
[ "${DASS42_TARGET:-}" != windows ] || zero=""
status=0
# shellcheck disable=SC2086
(cd "$scratch" && "${emulator[@]}" "$table" names/dass42result.txt large/big.txt $zero \
  names/dass42result.txt) >"$scratch/large.csv" 2>"$scratch/large.err" || status=$?
[ "$status" = 1 ] || fail "exit status $status for files larger than a record, expected 1"
expected_err="dass42-table: large/big.txt: larger than a record"
[ -z "$zero" ] || expected_err+=$'\ndass42-table: /dev/zero: larger than a record'
[ "$(tr -d '\r' <"$scratch/large.err")" = "$expected_err" ] || fail "standard error: $(cat "$scratch/large.err")"
[ "$(grep -c $'\r$' "$scratch/large.csv")" = 3 ] || fail "not the header and two rows"

# A damaged record alone makes the status 1, and so does standard output
# that cannot be written, with its message.
sed 's/^Your Depression scale result is /&9/' "$scratch/names/dass42result.txt" >"$scratch/damaged.txt"
status=0
(cd "$scratch" && "${emulator[@]}" "$table" damaged.txt) >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "exit status $status for a damaged record alone, expected 1"
if [ -e /dev/full ] && [ "${DASS42_TARGET:-}" != windows ]; then
  ln -s /dev/full "$scratch/full"
  status=0
  (cd "$scratch" && "${emulator[@]}" "$table" names/dass42result.txt) >"$scratch/full" \
    2>"$scratch/full.err" || status=$?
  [ "$status" = 1 ] || fail "exit status $status for standard output that cannot be written"
  [ "$(cat "$scratch/full.err")" = "dass42-table: could not write to standard output: No space left on device" ] ||
    fail "standard error for a full standard output: $(cat "$scratch/full.err")"
fi

# Whatever the records hold, the table is UTF-8 that Python's CSV module
# reads whole: here a record of another program's, with a first name in
# Windows-1252 and a last name with a NUL.
if command -v python3 >/dev/null; then
  mkdir "$scratch/legacy"
  perl -pe 's/Smith,Jr/Jos\xe9/g; s/"Bo"\xc3\xa9/A\x00b/g' "$scratch/names/dass42result.txt" \
    >"$scratch/legacy/dass42result.txt"
  status=0
  (cd "$scratch" && "${emulator[@]}" "$table" legacy/dass42result.txt names/dass42result.txt) \
    >"$scratch/legacy.csv" 2>"$scratch/legacy.err" || status=$?
  [ "$status" = 0 ] || fail "exit status $status for records that are not UTF-8"
  python3 -c '
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as table:
    rows = list(csv.DictReader(table))
assert len(rows) == 2, rows
assert rows[0]["first_name"] == "Jos\ufffd", rows[0]
# A name in another encoding leaves a questionnaire of 42 answers complete.
assert rows[0]["complete"] == "yes", rows[0]' "$scratch/legacy.csv" ||
    fail "Python could not read the table of records that are not UTF-8"
  [ "$(grep -c ':1: warning: ' "$scratch/legacy.err")" = 2 ] ||
    fail "no warning for each field that is not UTF-8: $(cat "$scratch/legacy.err")"
fi

# The page names the day it was made: SOURCE_DATE_EPOCH's when it is set,
# and without it today's, by the local clock.
records=()
for record in "$scratch"/records/*.txt; do records+=("$(basename "$record")"); done
page_status=0
(cd "$scratch/records" && SOURCE_DATE_EPOCH=1798848000 "${emulator[@]}" "$table" --html \
  "${records[0]}") >"$scratch/page.html" 2>/dev/null || page_status=$?
[ "$page_status" = 0 ] || fail "exit status $page_status for --html"
grep -q "<p class=\"note\">Made on 02/01/2027 by dass42-table [0-9][^ ]*, from 1 file.</p>" \
  "$scratch/page.html" || fail "the page does not name the day of SOURCE_DATE_EPOCH"
today=$(date +%d/%m/%Y)
(cd "$scratch/records" && "${emulator[@]}" "$table" --html "${records[0]}" "${records[1]}") \
  2>/dev/null | grep -q "Made on $today by dass42-table [0-9][^ ]*, from 2 files." ||
  [ "$(date +%d/%m/%Y)" != "$today" ] || fail "the page does not name today, $today"
count=$((count + 1))

# The folder of pages is its owner's alone, and so is each page in it,
# whatever the umask: they hold health data, as the records do.
if [ "${DASS42_TARGET:-}" != windows ]; then
  (cd "$scratch/records" && umask 000 && "${emulator[@]}" "$table" --html-dir "$scratch/pages" \
    "${records[0]}" "${records[1]}") 2>/dev/null || fail "--html-dir failed"
  [ "$(stat -c %a "$scratch/pages")" = 700 ] ||
    fail "the folder of pages has mode $(stat -c %a "$scratch/pages")"
  for page in "$scratch"/pages/*.html; do
    [ "$(stat -c %a "$page")" = 600 ] || fail "$page has mode $(stat -c %a "$page")"
  done
  count=$((count + 1))
  # A page that cannot be written is named, and the status is 1: here a
  # folder whose name leaves room for index.html but not for a
  # respondent's page within the system's 4096 bytes of a path.
  deep=$scratch/long
  while [ $((${#deep} + 250)) -lt 4030 ]; do deep=$deep/$(printf 'd%.0s' $(seq 200)); done
  mkdir -p "$deep"
  folder=$deep/$(printf 'p%.0s' $(seq $((4070 - ${#deep} - 1))))
  status=0
  (cd "$scratch/records" && "${emulator[@]}" "$table" --html-dir "$folder" main-lf.txt \
    negative_answers-lf.txt) 2>"$scratch/deep.err" || status=$?
  [ "$status" = 1 ] || fail "a page that cannot be written gives status $status"
  # The first page that fails ends the writing, with its line.
  [ "$(grep -c "^dass42-table: could not write $folder/[a-z0-9-]*\.html: File name too long\$" \
    "$scratch/deep.err")" = 1 ] || fail "not one line for the page not written: $(cat "$scratch/deep.err")"
  [ -f "$folder/index.html" ] || fail "the index was not written before the page that failed"
  count=$((count + 1))
fi

finish "dass42-table: $count records and the bad files"
