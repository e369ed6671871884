#!/usr/bin/env bash
# Builds a package, unpacks it into a scratch folder and runs the program
# from it on one end-to-end case, byte for byte.
#
#   package_test.sh deb   the .deb of the release build; also its manual
#                         page and lintian
#   package_test.sh zip   the Windows zip of the cross build, run under Wine
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=$1
version=$(sed -n 's/^project(dass42 VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$root"

case $kind in
  deb)
    cmake --preset release >/dev/null
    cmake --build --preset release
    (cd build/release && cpack -G DEB)
    deb=build/release/dass42_${version}_$(dpkg --print-architecture).deb
    dpkg-deb -f "$deb" Package Version Section Depends
    dpkg-deb -c "$deb" | grep -q ' \./usr/share/man/man1/dass42\.1\.gz$' ||
      { echo "FAIL: the manual page is not in $deb" >&2; exit 1; }
    dpkg-deb -x "$deb" "$scratch/root"
    bash tests/e2e/run_case.sh "$scratch/root/usr/bin/dass42" tests/e2e/cases main
    lintian --fail-on error "$deb"
    ;;
  zip)
    # The Windows workflow has configured and built build/windows.
    cmake --build --preset windows
    (cd build/windows && cpack -G ZIP)
    zip=$root/build/windows/dass42-${version}-win64.zip
    (cd "$scratch" && cmake -E tar xf "$zip")
    unpacked=$scratch/dass42-${version}-win64
    [ -f "$unpacked/dass42.exe" ] || { echo "FAIL: no dass42.exe in $zip" >&2; exit 1; }
    [ -f "$unpacked/README.txt" ] || { echo "FAIL: no README.txt in $zip" >&2; exit 1; }
    perl -ne 'if (/(?<!\r)\n/) { print STDERR "FAIL: README.txt has a bare LF\n"; exit 1 }' \
      "$unpacked/README.txt"
    export WINEPREFIX=$root/build/windows/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    DASS42_TARGET=windows DASS42_EMULATOR=wine \
      bash tests/e2e/run_case.sh "$unpacked/dass42.exe" tests/e2e/cases main
    ;;
  *) echo "usage: package_test.sh deb|zip" >&2; exit 2 ;;
esac
echo "ok: $kind package"
