#!/usr/bin/env bash
# Runs the real dass42 with tests/syscall_trace.cc preloaded, and checks
# the save where it happens, at the system calls: the new file is flushed
# to the disk before it is renamed over the record, and the record's own
# folder is opened and flushed after the rename; a folder whose fsync gives
# EINVAL counts as flushed (status 0), one that gives EIO does not (status
# 1, with its message); and a run whose input is a file writes its screen
# in at most 5 calls.
#
#   syscalls_test.sh DASS42 LIBRARY
set -euo pipefail
program=$1 library=$2
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"
count=0
printf 'Ann Smith 19/12/2026\n%s\n\n' "$(answers_line 1)" >"$scratch/answers.txt"

# Runs the program in a folder of its own with the trace, and DASS42_FAIL
# as $1; sets $status, $trace and $folder.
run_traced() {
  folder=$scratch/run-$count
  trace=$folder.trace
  mkdir "$folder"
  folder=$(cd "$folder" && pwd -P)
  status=0
  (cd "$folder" && DASS42_TRACE=$trace DASS42_FAIL=$1 LD_PRELOAD=$library "$program" \
    <"$scratch/answers.txt" >"$folder.out" 2>"$folder.err") || status=$?
  count=$((count + 1))
}

run_traced ""
[ "$status" = 0 ] || fail "exit status $status, expected 0: $(cat "$folder.err")"
# The steps in order: the new file's fsync, its rename over the record,
# then the folder opened and its fsync.
steps=$(grep -E '^(fsync|rename|open) ' "$trace")
new=$(sed -n 's/^rename \(.*dass42result\.txt\.[^ ]*\) dass42result\.txt$/\1/p' "$trace")
[ -n "$new" ] || fail "no rename of a new file over the record: $steps"
mapfile -t got <<<"$steps"
patterns=("fsync [0-9]+ $folder/$new file" "rename $new dass42result\.txt" "open \. [0-9]+"
          "fsync [0-9]+ $folder folder")
in_order=${new:+yes}
[ "${#got[@]}" = 4 ] || in_order=""
for k in 0 1 2 3; do
  [[ "${got[$k]:-}" =~ ^${patterns[$k]}$ ]] || in_order=""
done
[ -n "$in_order" ] || fail "the save's calls are not the new file's fsync, the rename, then the
folder's open and fsync:
$steps"
# The folder flushed is the one opened after the rename.
opened=$(sed -n 's/^open \. \([0-9]*\)$/\1/p' "$trace")
grep -qx "fsync $opened $folder folder" "$trace" || fail "the folder flushed is not the one opened"
writes=$(grep -c '^write 1 ' "$trace" || true)
[ "$writes" -le 5 ] || fail "$writes writes to standard output for a run from a file, not at most 5"

run_traced folder:22
[ "$status" = 0 ] || fail "a folder whose fsync gives EINVAL: status $status, expected 0"
[ ! -s "$folder.err" ] || fail "a folder whose fsync gives EINVAL: $(cat "$folder.err")"

run_traced folder:5
[ "$status" = 1 ] || fail "a folder whose fsync gives EIO: status $status, expected 1"
grep -qF 'dass42: the results were saved to dass42result.txt, but may not survive a power cut: its folder could not be flushed to the disk: Input/output error' \
  "$folder.err" || fail "a folder whose fsync gives EIO: $(cat "$folder.err")"

run_traced file:5
[ "$status" = 1 ] || fail "a new file whose fsync gives EIO: status $status, expected 1"
if grep -q '^rename ' "$trace"; then fail "a new file that could not be flushed was renamed"; fi
finish "the save at the system call, $count runs"
