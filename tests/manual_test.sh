#!/usr/bin/env bash
# Renders the manual page as man does for an 80-column terminal (UTF-8,
# tables through tbl), with every warning on, and fails on any warning or
# error. Reports a skip (77) where groff is not installed.
#
#   manual_test.sh PAGE
set -euo pipefail
page=$1
if ! command -v groff >/dev/null; then
  echo "groff is not installed: apt-get install groff-base"
  exit 77
fi
messages=$(groff -ww -b -z -t -man -Tutf8 -rLL=78n "$page" 2>&1)
if [ -n "$messages" ]; then
  printf '%s\n' "$messages" >&2
  echo "FAIL: $page renders with the messages above" >&2
  exit 1
fi
echo "ok: $page renders at 80 columns without warnings"
