#!/usr/bin/env bash
# Runs the built program once on cases/NAME.in in a scratch directory and
# compares its standard output, standard error, exit status and record with
# the expected files, byte for byte.
#
#   run_case.sh PROGRAM CASES_DIR NAME [CONDITION]
#
# CONDITION sets up the directory so that the record cannot be saved:
#   unwritable-dir   the directory does not let the program create files
#   read-only-file   an earlier record is there and may not be written
#   directory        a directory stands where the record would go
#   full-disk        the record's name is a link to /dev/full
#   stdin-directory  standard input is a directory, so reading it fails
# Expected files: NAME.out (standard output), NAME.record (the record; absent
# when none is written), NAME.err and NAME.status (empty and 0 when absent).
#
# For a Windows build, DASS42_TARGET=windows: every line end the program
# writes is expected as CR LF, and DASS42_EMULATOR (such as wine) runs it.
# DASS42_INPUT_LINE_ENDS=crlf types the input with CR LF line ends.
set -euo pipefail

program=$1 cases=$2 name=$3 condition=${4:-}
record=dass42result.txt

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir "$scratch/work"
# A copy of the program that any user can run, wherever the build tree is.
copy=$scratch/$(basename "$program")
cp "$program" "$copy"
chmod 755 "$copy"

target=${DASS42_TARGET:-}
# Writes file $1 to $2 with LF line ends turned into CR LF.
to_crlf() { perl -pe 's/\n/\r\n/g' "$1" >"$2"; }

expected_out=$scratch/expected.out
expected_record=$scratch/expected.record
expected_err=$scratch/expected.err
expected_status=0
# The expected files in the target's line ends.
expect() {  # fixture expected
  if [ "$target" = windows ]; then to_crlf "$1" "$2"; else cp "$1" "$2"; fi
}
expect "$cases/$name.out" "$expected_out"
[ -f "$cases/$name.record" ] && expect "$cases/$name.record" "$expected_record"
if [ -f "$cases/$name.err" ]; then expect "$cases/$name.err" "$expected_err"; else : >"$expected_err"; fi
[ -f "$cases/$name.status" ] && expected_status=$(cat "$cases/$name.status")

# Runs as an unprivileged user where the test runs as root, since root may
# write where the respondent may not.
as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

input=$cases/$name.in
if [ "${DASS42_INPUT_LINE_ENDS:-}" = crlf ]; then
  to_crlf "$input" "$scratch/input"
  input=$scratch/input
fi
run_as=()
earlier=$scratch/earlier
printf 'an earlier record\n' >"$earlier"
case $condition in
  "") ;;
  unwritable-dir)
    chmod 555 "$scratch/work"; run_as=("${as_user[@]}") ;;
  read-only-file)
    cp "$earlier" "$scratch/work/$record"
    chmod 444 "$scratch/work/$record"
    chmod 555 "$scratch/work"; run_as=("${as_user[@]}") ;;
  directory)
    mkdir "$scratch/work/$record" ;;
  full-disk)
    ln -s /dev/full "$scratch/work/$record" ;;
  stdin-directory)
    input=$scratch/work ;;
  *) echo "unknown condition: $condition" >&2; exit 2 ;;
esac
case $condition in
  unwritable-dir|read-only-file) reason="Permission denied" ;;
  directory) reason="Is a directory" ;;
  full-disk) reason="No space left on device" ;;
esac
# Windows refuses to open a directory as a file with an access error.
[ "$target" = windows ] && [ "$condition" = directory ] && reason="Permission denied"
if [ -n "${reason:-}" ]; then
  printf 'dass42: could not save the results to %s: %s\n' "$record" "$reason" >"$scratch/err.lf"
  expect "$scratch/err.lf" "$expected_err"
fi

status=0
(cd "$scratch/work" && exec "${run_as[@]}" ${DASS42_EMULATOR:-} "$copy") \
  <"$input" >"$scratch/out" 2>"$scratch/err" || status=$?

failed=0
check() {  # what expected actual
  if ! cmp -s "$2" "$3"; then
    echo "FAIL $name ${condition:-}: $1 differs from $2" >&2
    diff <(od -c "$2") <(od -c "$3") | head -20 >&2 || true
    failed=1
  fi
}
if [ "$status" != "$expected_status" ]; then
  echo "FAIL $name ${condition:-}: exit status $status, expected $expected_status" >&2
  failed=1
fi
check "standard output" "$expected_out" "$scratch/out"
check "standard error" "$expected_err" "$scratch/err"

case $condition in
  ""|stdin-directory)
    if [ -f "$expected_record" ]; then
      check "record" "$expected_record" "$scratch/work/$record"
    elif [ -e "$scratch/work/$record" ]; then
      echo "FAIL $name: a record was written where none was expected" >&2; failed=1
    fi ;;
  unwritable-dir)
    if [ -e "$scratch/work/$record" ]; then
      echo "FAIL $name $condition: a record appeared" >&2; failed=1
    fi ;;
  read-only-file) check "the earlier record" "$earlier" "$scratch/work/$record" ;;
  directory)
    if [ ! -d "$scratch/work/$record" ] || [ -n "$(ls -A "$scratch/work/$record")" ]; then
      echo "FAIL $name $condition: the directory was changed" >&2; failed=1
    fi ;;
  full-disk)
    if [ "$(readlink "$scratch/work/$record")" != /dev/full ]; then
      echo "FAIL $name $condition: the link was replaced" >&2; failed=1
    fi ;;
esac

[ "$failed" = 0 ] && echo "ok $name ${condition:-}"
exit "$failed"
