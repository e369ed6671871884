#!/usr/bin/env bash
# Runs the built program on one answer file saved in each encoding that
# Windows tools write with a mark (UTF-8, UTF-8 with a byte-order mark,
# UTF-16 LE and UTF-16 BE, each also with CR LF line ends), with the names
# José, Łukasz and 中文, and checks that every run shows the same screen and
# saves the same record, whose first line is the names' exact UTF-8.
#
#   encodings_test.sh PROGRAM
# DASS42_EMULATOR, when set, runs the program; DASS42_TARGET=windows expects
# CR LF line ends in the record.
set -euo pipefail

program=$1
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"

# The three names, as UTF-8 bytes, so that this script is plain ASCII.
names=$(printf 'Jos\303\251\t\305\201ukasz\t\344\270\255\346\226\207')
answers=$(answers_line 0)
printf '%s\n%s\n\n' "$(printf '%s' "$names" | tr '\t' ' ')" "$answers" >"$scratch/utf8.txt"
{ printf '\357\273\277'; cat "$scratch/utf8.txt"; } >"$scratch/utf8-mark.txt"
{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$scratch/utf8.txt"; } >"$scratch/utf16le.txt"
{ printf '\376\377'; iconv -f UTF-8 -t UTF-16BE "$scratch/utf8.txt"; } >"$scratch/utf16be.txt"
for form in utf8 utf8-mark utf16le utf16be; do
  to_crlf "$scratch/utf8.txt" "$scratch/crlf.txt"
  case $form in
    utf8) cp "$scratch/crlf.txt" "$scratch/$form-crlf.txt" ;;
    utf8-mark) { printf '\357\273\277'; cat "$scratch/crlf.txt"; } >"$scratch/$form-crlf.txt" ;;
    utf16le) { printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$scratch/crlf.txt"; } >"$scratch/$form-crlf.txt" ;;
    utf16be) { printf '\376\377'; iconv -f UTF-8 -t UTF-16BE "$scratch/crlf.txt"; } >"$scratch/$form-crlf.txt" ;;
  esac
done

line_end='\n'
[ "${DASS42_TARGET:-}" != windows ] || line_end='\r\n'
for form in utf8 utf8-mark utf16le utf16be utf8-crlf utf8-mark-crlf utf16le-crlf utf16be-crlf; do
  mkdir "$scratch/$form"
  status=0
  (cd "$scratch/$form" && "${emulator[@]}" "$program" <"../$form.txt" >screen 2>messages) || status=$?
  [ "$status" = 0 ] || fail "$form: exit status $status: $(cat "$scratch/$form/messages")"
  [ ! -s "$scratch/$form/messages" ] || fail "$form: messages: $(cat "$scratch/$form/messages")"
  # shellcheck disable=SC2059
  printf "%s$line_end" "$names" | cmp -s - <(head -n 1 "$scratch/$form/dass42result.txt") ||
    fail "$form: the record's first line is not the names' UTF-8"
  if [ "$form" != utf8 ]; then
    cmp -s "$scratch/utf8/dass42result.txt" "$scratch/$form/dass42result.txt" ||
      fail "$form: the record differs from the UTF-8 file's"
    cmp -s "$scratch/utf8/screen" "$scratch/$form/screen" || fail "$form: the screen differs from the UTF-8 file's"
  fi
done
finish "8 encodings"
