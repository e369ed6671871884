#!/usr/bin/env bash
# Fails, naming each line, when a file given holds a byte that is not ASCII.
#
#   ascii_test.sh FILE...
set -euo pipefail
[ "$#" -gt 0 ] || { echo "no file to check" >&2; exit 2; }
perl -ne 'if (/[^\x00-\x7f]/) { print "$ARGV:$.: not ASCII: $_"; $bad = 1 }
          close ARGV if eof; END { exit($bad ? 1 : 0) }' "$@"
