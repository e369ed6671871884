#!/usr/bin/env bash
# Builds a package twice, in two build folders at two times, checks that the
# two are byte for byte the same, then unpacks it into a scratch folder and
# runs the program from it on one end-to-end case, byte for byte.
#
#   package_test.sh deb   the .deb of the release build; also its Depends,
#                         its manual page and lintian
#   package_test.sh zip   the Windows zip of the cross build, run under Wine
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=$1
version=$(sed -n 's/^project(dass42 VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$root"

# Configures preset $1 in folder $2 (with the further options given), builds
# the program and makes package $3 there.
package_in() {  # preset folder generator [cmake options...]
  local preset=$1 folder=$2 generator=$3
  shift 3
  cmake --preset "$preset" -B "$folder" "$@" >/dev/null
  cmake --build "$folder" --config Release --target dass42 >/dev/null
  (cd "$folder" && cpack -G "$generator" >/dev/null)
}

# The same package made again elsewhere, a while later, must not differ.
same_package_again() {  # package preset generator [cmake options...]
  local first=$1 preset=$2 generator=$3
  shift 3
  sleep 1
  package_in "$preset" "$scratch/again" "$generator" "$@"
  local second
  second=$scratch/again/$(basename "$first")
  if ! cmp -s "$first" "$second"; then
    echo "FAIL: two builds of $(basename "$first") differ:" >&2
    sha256sum "$first" "$second" >&2
    exit 1
  fi
  echo "reproducible: $(sha256sum "$first")"
}

case $kind in
  deb)
    package_in release build/release DEB
    deb=build/release/dass42_${version}_$(dpkg --print-architecture).deb
    same_package_again "$deb" release DEB
    dpkg-deb -f "$deb" Package Version Section Depends
    dpkg-deb -f "$deb" Depends | grep -q 'libc6' ||
      { echo "FAIL: $deb does not depend on libc6" >&2; exit 1; }
    dpkg-deb -c "$deb" | grep -q ' \./usr/share/man/man1/dass42\.1\.gz$' ||
      { echo "FAIL: the manual page is not in $deb" >&2; exit 1; }
    dpkg-deb -x "$deb" "$scratch/root"
    bash tests/e2e/run_case.sh "$scratch/root/usr/bin/dass42" tests/e2e/cases main
    lintian --fail-on error,warning "$deb"
    ;;
  zip)
    package_in windows build/windows ZIP
    zip=$root/build/windows/dass42-${version}-win64.zip
    same_package_again "$zip" windows ZIP -DBUILD_TESTING=OFF
    (cd "$scratch" && cmake -E tar xf "$zip")
    unpacked=$scratch/dass42-${version}-win64
    for file in dass42.exe README.txt LICENSE.txt; do
      [ -f "$unpacked/$file" ] || { echo "FAIL: no $file in $zip" >&2; exit 1; }
    done
    for file in README.txt LICENSE.txt; do
      perl -ne 'if (/(?<!\r)\n/) { print STDERR "FAIL: $ARGV has a bare LF\n"; exit 1 }' \
        "$unpacked/$file"
    done
    # Wine's settings, as the windows preset gives them to its tests.
    eval "$(perl -MJSON::PP -e '
      my $presets = decode_json(do { local $/; <STDIN> });
      my ($windows) = grep { $_->{name} eq "windows" } @{$presets->{configurePresets}};
      while (my ($name, $value) = each %{$windows->{environment}}) {
        $value =~ s/\$\{sourceDir\}/$ARGV[0]/g;
        print "export $name=\x27$value\x27\n";
      }' "$root" <CMakePresets.json)"
    DASS42_TARGET=windows DASS42_EMULATOR=wine \
      bash tests/e2e/run_case.sh "$unpacked/dass42.exe" tests/e2e/cases main
    ;;
  *) echo "usage: package_test.sh deb|zip" >&2; exit 2 ;;
esac
echo "ok: $kind package"
