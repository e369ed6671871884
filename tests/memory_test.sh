#!/usr/bin/env bash
# Runs the program under a limit on its address space and types a first name
# larger than the limit: the run must end with status 1 and one line on
# standard error, write no record, and not be killed by a signal.
#
#   memory_test.sh PROGRAM
# Exits 77 (skipped) where the limit cannot be set, or under an emulator
# (DASS42_EMULATOR).
set -uo pipefail

program=$1
limit_kib=$((32 * 1024))
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"

# A user-mode emulator runs in the program's own address space, and the
# limit stops the emulator itself before the program has started.
if [ -n "${DASS42_EMULATOR:-}" ]; then
  echo "under the emulator $DASS42_EMULATOR the address-space limit binds the emulator: skipped"
  exit 77
fi
if ! (ulimit -v "$limit_kib") 2>/dev/null; then
  echo "cannot limit the address space here: skipped"
  exit 77
fi

cd "$scratch" || exit 1
head -c $((132 * 1024 * 1024)) /dev/zero | tr '\0' a |
  (ulimit -v "$limit_kib" && exec "$program" >out 2>err)
status=${PIPESTATUS[2]}

failed=0
if [ "$status" -gt 128 ]; then
  echo "FAIL: killed by signal $((status - 128))" >&2; failed=1
elif [ "$status" != 1 ]; then
  echo "FAIL: exit status $status, expected 1" >&2; failed=1
fi
expected='dass42: could not read the input: out of memory'
if [ "$(cat err)" != "$expected" ]; then
  echo "FAIL: standard error was: $(head -c 500 err)" >&2; failed=1
fi
if [ -e dass42result.txt ]; then
  echo "FAIL: a record was written" >&2; failed=1
fi
[ "$failed" = 0 ] && echo "ok: status 1, one line on standard error, no record"
exit "$failed"
