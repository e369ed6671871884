#!/usr/bin/env bash
# Runs the built program once on cases/NAME.in in a scratch directory and
# compares its standard output, standard error, exit status and record with
# the expected files, byte for byte.
#
#   run_case.sh PROGRAM CASES_DIR NAME [CONDITION]
#
# CONDITION sets up the run so that something cannot be done:
#   unwritable-dir   the directory does not let the program create files
#   read-only-file   an earlier record is there and may not be written
#   directory        a directory stands where the record would go
#   full-disk        the record's name is a link to /dev/full
#   stdin-directory  standard input is a directory, so reading it fails
#   stdout-full      standard output is a link to /dev/full, so writing it
#                    fails
#   earlier-record   an earlier record of mode 0644 is there: it is replaced
#                    by one of the same mode, and named, or, when the case
#                    expects no record, left with its bytes, mode and time
#   file-size-limit  files may hold at most 1024 bytes (ulimit -f 1), so the
#                    record's write fails and the earlier record stays;
#                    standard output is a pipe
# Expected files: NAME.out (standard output), NAME.record (the record; absent
# when none is written), NAME.err and NAME.status (empty and 0 when absent).
# A condition adds its own line to the expected standard error, and every
# condition but earlier-record makes the exit status 1. The program runs
# under umask 022, a record it creates must have mode 0600, and no new file
# of a save may be left beside the record.
#
# For a Windows build, DASS42_TARGET=windows: every line end the program
# writes is expected as CR LF, and DASS42_EMULATOR (such as wine) runs it.
# DASS42_INPUT_LINE_ENDS=crlf types the input with CR LF line ends.
# DASS42_DIRECTORY_REASON is what the system says when a directory is opened
# for writing.
#
# UPDATE=1 rewrites NAME.out, NAME.record and NAME.err from what the program
# wrote, for a text changed on purpose; it refuses to run under CI.
# The conditions' functions are called by name, which shellcheck cannot see.
# shellcheck disable=SC2317
set -euo pipefail

program=$1 cases=$2 name=$3 condition=${4:-}
record=dass42result.txt

# shellcheck source=tests/lib.sh
. "$(dirname "$0")/../lib.sh"
work=$scratch/work
mkdir "$work"
# A copy of the program that any user can run, wherever the build tree is.
copy=$(public_copy "$program")

target=${DASS42_TARGET:-}
# The expected file $1 in the target's line ends, as $2.
expect() { if [ "$target" = windows ]; then to_crlf "$1" "$2"; else cp "$1" "$2"; fi; }

# Compares what the program wrote ($3) with what was expected ($2).
check() {  # what expected actual
  if ! cmp -s "$2" "$3"; then
    fail "$1 differs from $2"
    diff <(od -c "$2") <(od -c "$3") | head -20 >&2 || true
  fi
}

input=$cases/$name.in
output=$scratch/out
run_as=()
earlier=$scratch/earlier
printf 'Ann\tSmith\t03/11/2026\nan earlier record\n' >"$earlier"

# Each condition: set_up_X prepares the run, reason_X prints the line the
# program adds to standard error (none when it prints nothing), check_X
# checks what it left behind.
set_up_() { :; }
reason_() { :; }
# The permission bits of file $1, in octal.
mode_of() { stat -c %a "$1"; }
check_() {
  if [ -f "$cases/$name.record" ]; then
    check "record" "$expected_record" "$work/$record"
    if [ "$target" != windows ] && [ "$(mode_of "$work/$record")" != 600 ]; then
      fail "a new record has mode $(mode_of "$work/$record"), expected 600"
    fi
  elif [ -e "$work/$record" ]; then
    fail "a record was written where none was expected"
  fi
}

set_up_unwritable-dir() { chmod 555 "$work"; run_as=("${as_user[@]}"); }
reason_unwritable-dir() { echo "dass42: could not save the results to $record: Permission denied"; }
check_unwritable-dir() { [ ! -e "$work/$record" ] || fail "a record appeared"; }

set_up_read-only-file() {
  cp "$earlier" "$work/$record"
  chmod 444 "$work/$record"
  set_up_unwritable-dir
}
reason_read-only-file() { reason_unwritable-dir; }
check_read-only-file() { check "the earlier record" "$earlier" "$work/$record"; }

set_up_directory() { mkdir "$work/$record"; }
reason_directory() {
  echo "dass42: could not save the results to $record: ${DASS42_DIRECTORY_REASON:?}"
}
check_directory() {
  if [ ! -d "$work/$record" ] || [ -n "$(ls -A "$work/$record")" ]; then
    fail "the directory was changed"
  fi
}

set_up_full-disk() { ln -s /dev/full "$work/$record"; }
reason_full-disk() { echo "dass42: could not save the results to $record (a link to /dev/full): No space left on device"; }
check_full-disk() { [ "$(readlink "$work/$record")" = /dev/full ] || fail "the link was replaced"; }

set_up_stdin-directory() { input=$work; }
reason_stdin-directory() { :; }
check_stdin-directory() { check_; }

set_up_stdout-full() { ln -s /dev/full "$scratch/full"; output=$scratch/full; }
reason_stdout-full() { echo "dass42: could not write to standard output: No space left on device"; }
check_stdout-full() { check_; }

set_up_earlier-record() {
  cp "$earlier" "$work/$record"
  chmod 644 "$work/$record"
  touch -d '2020-01-01 00:00:00 UTC' "$work/$record"
  earlier_time=$(stat -c %Y "$work/$record")
}
# A save names the earlier record it replaced, from its first line.
reason_earlier-record() {
  [ ! -f "$cases/$name.record" ] || echo "dass42: replaced the earlier record of Ann Smith, 03/11/2026"
}
check_earlier-record() {
  if [ -f "$cases/$name.record" ]; then
    check "record" "$expected_record" "$work/$record"
  else
    check "the earlier record" "$earlier" "$work/$record"
    [ "$(stat -c %Y "$work/$record")" = "$earlier_time" ] || fail "the earlier record was touched"
  fi
  [ "$(mode_of "$work/$record")" = 644 ] || fail "the record's mode became $(mode_of "$work/$record")"
}

set_up_file-size-limit() { file_size_limit=1; cp "$earlier" "$work/$record"; }
reason_file-size-limit() { echo "dass42: could not save the results to $record: File too large"; }
check_file-size-limit() { check "the earlier record" "$earlier" "$work/$record"; }

if ! declare -F "set_up_$condition" >/dev/null; then
  echo "unknown condition: $condition" >&2
  exit 2
fi

if [ "${UPDATE:-}" = 1 ]; then
  if [ -n "${CI:-}" ]; then echo "UPDATE=1 never runs under CI" >&2; exit 2; fi
  if [ -n "$condition" ] || [ -n "$target" ]; then
    echo "UPDATE=1 takes no condition and a native build" >&2
    exit 2
  fi
fi

expected_out=$scratch/expected.out
expected_record=$scratch/expected.record
expected_err=$scratch/expected.err
expected_status=0
if [ "$condition" = stdout-full ]; then : >"$expected_out"; else expect "$cases/$name.out" "$expected_out"; fi
[ ! -f "$cases/$name.record" ] || expect "$cases/$name.record" "$expected_record"
[ ! -f "$cases/$name.status" ] || expected_status=$(cat "$cases/$name.status")
case $condition in '' | earlier-record | stdin-directory) ;; *) expected_status=1 ;; esac
{ [ ! -f "$cases/$name.err" ] || cat "$cases/$name.err"; "reason_$condition"; } >"$scratch/err.lf"
expect "$scratch/err.lf" "$expected_err"

"set_up_$condition"
if [ "${DASS42_INPUT_LINE_ENDS:-}" = crlf ]; then
  to_crlf "$input" "$scratch/input"
  input=$scratch/input
fi

umask 022
status=0
if [ -n "${file_size_limit:-}" ]; then
  # Standard output goes through a pipe, to a file the limit does not bind.
  set +e
  (cd "$work" && ulimit -f 1 && exec "${run_as[@]}" "${emulator[@]}" "$copy") \
    <"$input" 2>"$scratch/err" | cat >"$output"
  status=${PIPESTATUS[0]}
  set -e
else
  (cd "$work" && exec "${run_as[@]}" "${emulator[@]}" "$copy") \
    <"$input" >"$output" 2>"$scratch/err" || status=$?
fi

if [ "${UPDATE:-}" = 1 ]; then
  cp "$output" "$cases/$name.out"
  if [ -f "$work/$record" ]; then cp "$work/$record" "$cases/$name.record"; else rm -f "$cases/$name.record"; fi
  if [ -s "$scratch/err" ]; then cp "$scratch/err" "$cases/$name.err"; else rm -f "$cases/$name.err"; fi
  echo "updated $name"
  exit 0
fi

[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"
[ "$condition" = stdout-full ] || check "standard output" "$expected_out" "$output"
check "standard error" "$expected_err" "$scratch/err"
"check_$condition"
leftovers=$(cd "$work" && find . -name "$record.*")
[ -z "$leftovers" ] || fail "a save left $leftovers"

finish "$name ${condition:-}"
