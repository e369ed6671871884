#!/usr/bin/env bash
# The checks of the sources that CI runs, over the files git tracks, run
# from the top of the source tree:
#
#   source_checks.sh format    the C++ sources keep the layout of .clang-format
#   source_checks.sh fix       rewrites them in that layout
#   source_checks.sh shell     the scripts pass shellcheck
#   source_checks.sh documents the README's session and the manual's recipe
#                              run as written, twice, with programs built
#                              in a fresh build folder
#
# Fails, saying so, when there is no file to check, as outside a git
# checkout, rather than passing having checked nothing.
set -euo pipefail

# The tracked files matching the patterns given, one per line.
tracked() {
  git ls-files -- "$@" 2>/dev/null || true
}

what=${1:-}
case $what in
  format | fix) files=$(tracked '*.cc' '*.h' '*.c') ;;
  shell) files=$(tracked '*.sh' .ci/run bench/run) ;;
  documents) files=$(tracked README.md doc/dass42.1) ;;
  *) echo "usage: source_checks.sh format|fix|shell|documents" >&2; exit 2 ;;
esac
if [ -z "$files" ]; then
  echo "source_checks.sh: no files to check here; run it at the top of a git checkout" >&2
  exit 3
fi
count=$(printf '%s\n' "$files" | wc -l)
case $what in
  format) printf '%s\n' "$files" | xargs clang-format --dry-run --Werror ;;
  fix) printf '%s\n' "$files" | xargs clang-format -i ;;
  shell) printf '%s\n' "$files" | xargs shellcheck -x ;;
  documents)
    build=$(mktemp -d)
    trap 'rm -rf "$build"' EXIT
    cmake -S . -B "$build" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$build" --parallel >/dev/null
    bash tests/documents_run_test.sh "$build" README.md doc/dass42.1
    ;;
esac
echo "source_checks.sh $what: $count files"
