#!/usr/bin/env bash
# Checks that a Windows executable imports only the system's own DLLs, so it
# runs on its own without the compiler's runtime beside it.
#
#   windows_imports.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 program=$2
imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || { echo "FAIL: no imports found in $program" >&2; exit 1; }
system='^(kernel32|msvcrt|ucrtbase|advapi32|user32|ntdll|ws2_32|shell32|api-ms-win-.*)\.dll$'
foreign=$(printf '%s\n' "$imports" | tr '[:upper:]' '[:lower:]' | grep -Ev "$system" || true)
if [ -n "$foreign" ]; then
  echo "FAIL: $program needs DLLs that are not the system's:" "$foreign" >&2
  exit 1
fi
echo "ok: imports only" "$imports"
