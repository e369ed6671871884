#!/usr/bin/env bash
# Checks a Windows executable as its header and import table give it: it
# imports only the system's own DLLs, so it runs on its own without the
# compiler's runtime beside it, and it asks for address-space randomisation
# with 64-bit entropy and for no execution of data.
#
#   windows_executable.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 program=$2
header=$("$objdump" -p "$program")
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$header")
[ -n "$imports" ] || { echo "FAIL: no imports found in $program" >&2; exit 1; }
system='^(kernel32|msvcrt|ucrtbase|advapi32|user32|ntdll|ws2_32|shell32|api-ms-win-.*)\.dll$'
foreign=$(printf '%s\n' "$imports" | tr '[:upper:]' '[:lower:]' | grep -Ev "$system" || true)
if [ -n "$foreign" ]; then
  echo "FAIL: $program needs DLLs that are not the system's:" "$foreign" >&2
  exit 1
fi
for flag in DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA; do
  grep -qw "$flag" <<<"$header" || { echo "FAIL: $program lacks $flag in its PE header" >&2; exit 1; }
done
echo "ok: imports only $(tr "\n" " " <<<"$imports")and has DYNAMIC_BASE, NX_COMPAT and HIGH_ENTROPY_VA"
