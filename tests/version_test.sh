#!/usr/bin/env bash
# Checks that the newest entry of the changelog, the manual page's title
# and every package name in the README (dass42_1.0.0_amd64.deb,
# dass42-1.0.0-win64.zip) carry the project's version.
#
#   version_test.sh VERSION CHANGELOG MANUAL README
set -euo pipefail
version=$1 changelog=$2 manual=$3 readme=$4

failed=0
newest=$(sed -n '1s/^dass42 (\([^)]*\)).*/\1/p' "$changelog")
if [ "$newest" != "$version" ]; then
  echo "FAIL: the newest entry of $changelog is for '$newest', not $version" >&2
  failed=1
fi
if ! grep -q "^\.TH .*\"dass42 $version\"" "$manual"; then
  echo "FAIL: the title of $manual does not name version $version: $(grep '^\.TH' "$manual")" >&2
  failed=1
fi
named=$(grep -o 'dass42[_-][0-9][0-9.]*[0-9]' "$readme" | sort -u)
[ -n "$named" ] || { echo "FAIL: $readme names no package" >&2; failed=1; }
for name in $named; do
  if [ "${name:7}" != "$version" ]; then
    echo "FAIL: $readme names $name, not version $version" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "ok: version $version in the changelog, the manual page and the README"
exit "$failed"
