# What the script tests share. Each sources it first, after `set -euo
# pipefail`:
#   . "$(dirname "$0")/lib.sh"       (tests/e2e: "$(dirname "$0")/../lib.sh")
# It gives:
#   $scratch       a new folder of this run's own, removed at exit; a test
#                  that needs more at exit sets `at_exit` to a command
#   emulator       the emulator of a cross or Windows build, from
#                  DASS42_EMULATOR, as an array to stand before a program
#   as_user        where the test runs as root, the command that runs the
#                  rest of its line as an unprivileged user (empty otherwise)
#   to_crlf IN OUT copies IN to OUT with every LF as CR LF
#   answers_line [SHIFT]
#                  the 42 answers (k + SHIFT) % 4, each followed by a space
#   public_copy PROGRAM
#                  copies PROGRAM into $scratch where any user can run it,
#                  and prints the copy's path
#   chromium_path  prints the path of the system's Chromium, or of the one
#                  that DASS42_CHROMIUM names; prints nothing without one
#   fail MESSAGE   counts a failure, with MESSAGE on standard error
#   finish WHAT    prints "WHAT, N failures" and ends with the test's status
# shellcheck shell=bash
# The scripts that source this file use what it sets.
# shellcheck disable=SC2034

scratch=$(mktemp -d)
chmod 755 "$scratch"
at_exit=:
trap 'eval "$at_exit"; chmod -R u+rwx "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT

emulator=()
[ -z "${DASS42_EMULATOR:-}" ] || emulator=("$DASS42_EMULATOR")

as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

to_crlf() { perl -pe 's/\n/\r\n/g' "$1" >"$2"; }

chromium_path() {
  if [ -n "${DASS42_CHROMIUM:-}" ]; then echo "$DASS42_CHROMIUM"; return; fi
  local name
  for name in chromium chromium-browser google-chrome; do
    if command -v "$name" >/dev/null; then command -v "$name"; return; fi
  done
}

answers_line() {
  local shift=${1:-0} k
  for k in $(seq 42); do printf '%d ' $(((k + shift) % 4)); done
}

public_copy() {
  local copy
  copy=$scratch/$(basename "$1")
  cp "$1" "$copy"
  chmod 755 "$copy"
  printf '%s\n' "$copy"
}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

finish() {
  echo "$1, $failures failures"
  [ "$failures" = 0 ]
}
