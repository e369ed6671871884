#!/usr/bin/env bash
# Builds a package from this tree and, where git can export the commit, twice
# more from two source exports of it, made at later times; checks that all
# are byte for byte the same, then unpacks it into a scratch folder and runs
# the program from it on every end-to-end case, byte for byte.
#
#   package_test.sh deb   the .deb of the release build; also its Depends,
#                         its manual page, lintian, the protections in the
#                         programs' headers, and the save at the system call
#   package_test.sh portable
#                         the portable Linux archive: its files, the
#                         libraries and C library version its programs
#                         need, and their protections
#   package_test.sh zip   the Windows zip of the cross build, run under Wine;
#                         also the program's imports and PE security flags
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=$1
version=$(sed -n 's/^project(dass42 VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$root"

# Configures preset $2 of the source tree $1 in folder $3 there (with the
# further options given), builds the program and makes package $4.
package_in() {  # tree preset folder generator [cmake options...]
  local tree=$1 preset=$2 folder=$3 generator=$4
  shift 4
  (
    cd "$tree"
    cmake --preset "$preset" -B "$folder" "$@" >/dev/null
    cmake --build "$folder" --config Release --target dass42 >/dev/null
    cd "$folder" && cpack -G "$generator" >/dev/null
  )
}

# The same package made again from source exports of this commit, a while
# later each time, must not differ from the one made here. A tree that is
# not a clean git checkout cannot be exported as it stands: then only this
# tree's package is checked.
same_package_from_exports() {  # package preset folder generator [cmake options...]
  local first=$1 preset=$2 folder=$3 generator=$4
  shift 4
  if ! command -v git >/dev/null || ! git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    echo "not a git checkout: the package is not compared with a source export"
    return
  fi
  if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    echo "uncommitted changes: the package is not compared with a source export"
    return
  fi
  local number tree again
  for number in 1 2; do
    sleep 1
    tree=$scratch/export-$number
    mkdir "$tree"
    git -C "$root" archive HEAD | tar -x -C "$tree"
    package_in "$tree" "$preset" "$folder" "$generator" "$@"
    again=$tree/$folder/$(basename "$first")
    if ! cmp -s "$first" "$again"; then
      echo "FAIL: $(basename "$first") from this tree and from source export $number differ:" >&2
      sha256sum "$first" "$again" >&2
      exit 1
    fi
  done
  echo "reproducible from a clone and two source exports: $(sha256sum "$first")"
}

# The program at $1 is a position-independent executable, built with the
# stack protector, its relocations made read-only after an immediate
# binding, as hardening-check finds.
expect_protections() {
  local report protection
  report=$(hardening-check "$1" || true)
  for protection in 'Position Independent Executable: yes' 'Stack protected: yes' \
                    'Read-only relocations: yes' 'Immediate binding: yes'; do
    grep -q "$protection" <<<"$report" ||
      { echo "FAIL: hardening-check of $1: no '$protection': $report" >&2; exit 1; }
  done
}

case $kind in
  deb)
    package_in "$root" release build/release DEB
    deb=build/release/dass42_${version}_$(dpkg --print-architecture).deb
    same_package_from_exports "$deb" release build/release DEB
    dpkg-deb -f "$deb" Package Version Section Installed-Size
    # The programs use the system's C and C++ libraries, which dpkg-shlibdeps
    # names; the versions are this build host's, so only the names count.
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libc6 libstdc++6 libgcc-s1; do
      tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | grep -qxF "$library" ||
        { echo "FAIL: $deb does not depend on $library: $depends" >&2; exit 1; }
    done
    contents=$(dpkg-deb -c "$deb")
    grep -q ' \./usr/bin/dass42-table$' <<<"$contents" ||
      { echo "FAIL: /usr/bin/dass42-table is not in $deb" >&2; exit 1; }
    for file in man/man1/dass42.1.gz man/man1/dass42-table.1.gz doc/dass42/README.md \
                doc/dass42/changelog.gz doc/dass42/copyright; do
      grep -q " \./usr/share/$file\$" <<<"$contents" ||
        { echo "FAIL: /usr/share/$file is not in $deb" >&2; exit 1; }
    done
    dpkg-deb -x "$deb" "$scratch/root"
    # Every document the installed README names before its part on the
    # source tree is in the package: a path, or a manual that man reads.
    readme=$scratch/root/usr/share/doc/dass42/README.md
    # shellcheck disable=SC2016 # the backticks are the README's own
    named=$(sed '/^## In the source tree/,$d' "$readme" |
      grep -o '`[^`]*`' | tr -d '`' | grep -E '^(/|man |[A-Za-z_./-]+\.md$|(doc|bench|packaging)/)' || true)
    [ -n "$named" ] || { echo "FAIL: the installed README names no document" >&2; exit 1; }
    while IFS= read -r name; do
      case $name in
        man\ *) path=/usr/share/man/man1/${name#man }.1.gz ;;
        /*) path=$name ;;
        *) path=/usr/share/doc/dass42/$name ;;
      esac
      [ -e "$scratch/root$path" ] ||
        { echo "FAIL: the installed README names $name, but $path is not in $deb" >&2; exit 1; }
    done <<<"$named"
    # Each program is on the system's shared libraries, and hardened.
    for program in dass42 dass42-table; do
      path=$scratch/root/usr/bin/$program
      file -b "$path" | grep -q 'dynamically linked' ||
        { echo "FAIL: $program is not dynamically linked: $(file -b "$path")" >&2; exit 1; }
      expect_protections "$path"
    done
    own_symbols=$(nm build/release/libdass42_io.a)
    grep -q ' U __stack_chk_fail$' <<<"$own_symbols" ||
      { echo "FAIL: the program's own code was built without the stack protector" >&2; exit 1; }
    # Every end-to-end case on the program as the package installs it.
    for input in tests/e2e/cases/*.in; do
      bash tests/e2e/run_case.sh "$scratch/root/usr/bin/dass42" tests/e2e/cases \
        "$(basename "$input" .in)"
    done
    # The save at the system call, on the program the package installs.
    g++ -std=c++17 -O2 -shared -fPIC -o "$scratch/syscall_trace.so" tests/syscall_trace.cc -ldl
    bash tests/syscalls_test.sh "$scratch/root/usr/bin/dass42" "$scratch/syscall_trace.so"
    lintian --fail-on error,warning "$deb"
    ;;
  portable)
    cmake --workflow --preset portable >/dev/null
    name=dass42-${version}-linux-$(uname -m)
    archive=build/portable/$name.tar.gz
    [ -f "$archive" ] || { echo "FAIL: the portable workflow made no $archive" >&2; exit 1; }
    same_package_from_exports "$archive" portable build/portable TGZ
    # One folder named after the archive, holding the programs, their
    # pages, a README, the licence and the runtimes' notices.
    listed=$(tar -tzf "$archive" | sort)
    for file in bin/dass42 bin/dass42-table man/man1/dass42.1 man/man1/dass42-table.1 \
                README.txt LICENSE.txt licences/NOTICES.txt licences/GPL-3.txt \
                licences/GCC-RUNTIME-LIBRARY-EXCEPTION.txt; do
      grep -qxF "$name/$file" <<<"$listed" ||
        { echo "FAIL: $name/$file is not in $archive" >&2; exit 1; }
    done
    if grep -v "^$name/" <<<"$listed"; then
      echo "FAIL: $archive holds the files above outside its folder $name" >&2
      exit 1
    fi
    tar -xzf "$archive" -C "$scratch"
    unpacked=$scratch/$name
    readme=$unpacked/README.txt
    newest=""
    for program in dass42 dass42-table; do
      path=$unpacked/bin/$program
      # The C library shared; the C++ and GCC runtimes carried.
      needed=$(readelf -d "$path" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
      if grep -E '^lib(stdc\+\+|gcc_s)\.' <<<"$needed"; then
        echo "FAIL: $program of the portable archive needs the libraries above" >&2
        exit 1
      fi
      grep -qx 'libc\.so\.6' <<<"$needed" ||
        { echo "FAIL: $program does not use the system's C library: $needed" >&2; exit 1; }
      expect_protections "$path"
      newest=$( (echo "$newest"; readelf --dyn-syms -W "$path" | grep -o 'GLIBC_[0-9][0-9.]*') |
        sed '/^$/d' | sort -uV | tail -n 1)
    done
    # The README names the newest C library version the programs need.
    echo "the programs need the C library's $newest"
    grep -qF "$newest" "$readme" ||
      { echo "FAIL: the archive's README does not name $newest, which the programs need" >&2; exit 1; }
    for page in dass42 dass42-table; do
      grep -qF "man -l man/man1/$page.1" "$readme" ||
        { echo "FAIL: the archive's README does not say how to read $page.1" >&2; exit 1; }
      (cd "$unpacked" && LC_ALL=C.UTF-8 MANPAGER=cat man -l "man/man1/$page.1" 2>&1 >/dev/null) |
        { if grep .; then echo "FAIL: man -l $page.1 of the archive warns" >&2; exit 1; fi; }
    done
    "$unpacked/bin/dass42" --version | grep -qF "$version" ||
      { echo "FAIL: the archive's dass42 --version does not give $version" >&2; exit 1; }
    # Every end-to-end case on the archive's program.
    for input in tests/e2e/cases/*.in; do
      bash tests/e2e/run_case.sh "$unpacked/bin/dass42" tests/e2e/cases "$(basename "$input" .in)"
    done
    ;;
  zip)
    package_in "$root" windows build/windows ZIP
    zip=build/windows/dass42-${version}-win64.zip
    same_package_from_exports "$zip" windows build/windows ZIP -DBUILD_TESTING=OFF
    # The files stand at the zip's top, as "Extract All" wants them.
    unpacked=$scratch/dass42-${version}-win64
    mkdir "$unpacked"
    (cd "$unpacked" && cmake -E tar xf "$root/$zip")
    for file in dass42.exe dass42-table.exe README.txt LICENSE.txt; do
      [ -f "$unpacked/$file" ] || { echo "FAIL: no $file at the top of $zip" >&2; exit 1; }
    done
    # The manuals as text split no word across a line end, hold only the
    # ASCII hyphen-minus, which a pasted command needs, and name the other
    # manual by its file beside them.
    for file in dass42-manual.txt dass42-table-manual.txt; do
      if grep -q $'\xe2\x80\x90\|\xe2\x88\x92\|\xe2\x80\x91' "$unpacked/$file"; then
        echo "FAIL: $file holds a hyphen or a minus that is not ASCII" >&2
        exit 1
      fi
      if grep -qE 'dass42(-table)?\(1\)' "$unpacked/$file"; then
        echo "FAIL: $file names a manual page that is no file of the zip" >&2
        exit 1
      fi
    done
    for file in README.txt LICENSE.txt dass42-manual.txt dass42-table-manual.txt \
                licences/NOTICES.txt licences/GPL-3.txt licences/GCC-RUNTIME-LIBRARY-EXCEPTION.txt \
                licences/winpthreads.txt; do
      [ -f "$unpacked/$file" ] || { echo "FAIL: no $file at the top of $zip" >&2; exit 1; }
      perl -ne 'if (/(?<!\r)\n/) { print STDERR "FAIL: $ARGV has a bare LF\n"; exit 1 }' \
        "$unpacked/$file"
    done
    # Each manual as text has the sections that man shows of its page, in
    # their order, and is UTF-8.
    for page in dass42 dass42-table; do
      text=$unpacked/$page-manual.txt
      iconv -f UTF-8 -t UTF-8 "$text" >/dev/null ||
        { echo "FAIL: $page-manual.txt is not UTF-8" >&2; exit 1; }
      sections=$(tr -d '\r' <"$text" | grep -E '^[A-Z][A-Z ]+$')
      shown=$(LC_ALL=C.UTF-8 MANPAGER=cat MANWIDTH=80 man -l "doc/$page.1" 2>/dev/null |
        grep -E '^[A-Z][A-Z ]+$')
      if [ -z "$sections" ] || [ "$sections" != "$shown" ]; then
        echo "FAIL: $page-manual.txt has the sections $(echo "$sections" | tr '\n' ' ')" \
          "where man shows $(echo "$shown" | tr '\n' ' ')" >&2
        exit 1
      fi
    done
    bash tests/windows_executable.sh x86_64-w64-mingw32-objdump "$unpacked/dass42.exe"
    # Wine's settings, as the windows preset gives them to its tests.
    eval "$(perl -MJSON::PP -e '
      my $presets = decode_json(do { local $/; <STDIN> });
      my ($windows) = grep { $_->{name} eq "windows" } @{$presets->{configurePresets}};
      while (my ($name, $value) = each %{$windows->{environment}}) {
        $value =~ s/\$\{sourceDir\}/$ARGV[0]/g;
        print "export $name=\x27$value\x27\n";
      }' "$root" <CMakePresets.json)"
    # Every end-to-end case on the .exe of the zip, under Wine.
    for input in tests/e2e/cases/*.in; do
      DASS42_TARGET=windows DASS42_EMULATOR=wine \
        bash tests/e2e/run_case.sh "$unpacked/dass42.exe" tests/e2e/cases "$(basename "$input" .in)"
    done
    # --help names the manual that the zip carries.
    for program in dass42 dass42-table; do
      wine "$unpacked/$program.exe" --help 2>/dev/null | tr -d '\r' | tr '\n' ' ' |
        grep -qF "$program-manual.txt, beside $program.exe." ||
        { echo "FAIL: $program.exe --help does not name $program-manual.txt" >&2; exit 1; }
    done
    ;;
  *) echo "usage: package_test.sh deb|portable|zip" >&2; exit 2 ;;
esac
echo "ok: $kind package"
