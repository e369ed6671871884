#!/usr/bin/env bash
# Runs the built program on one answer file saved in each encoding that
# Windows tools write with a mark (UTF-8, UTF-8 with a byte-order mark,
# UTF-16 LE and UTF-16 BE, each also with CR LF line ends), with the names
# José, Łukasz and 中文, and checks that every run shows the same screen and
# saves the same record, whose first line is the names' exact UTF-8. Then on
# files that are not: UTF-16 LE and BE without a mark, Windows-1252 and
# CP437 ("ANSI" and Command Prompt's echo), and UTF-8 with one stray byte.
# Each must save a record that is valid UTF-8, with the names exact where
# they can be (U+FFFD and a warning on Linux for what is not UTF-8, the
# ANSI code page, Windows-1252, on Windows), and the answers scored as in a
# plain ASCII file.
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
  # The date, a word of two Chinese characters, is no calendar date: it is
  # saved as typed, with the one warning that says so.
  # shellcheck disable=SC2059
  printf "dass42: warning: the date \"??????\" is not a calendar date, and is saved as typed$line_end" |
    cmp -s - "$scratch/$form/messages" || fail "$form: messages: $(cat "$scratch/$form/messages")"
  # shellcheck disable=SC2059
  printf "%s$line_end" "$names" | cmp -s - <(head -n 1 "$scratch/$form/dass42result.txt") ||
    fail "$form: the record's first line is not the names' UTF-8"
  if [ "$form" != utf8 ]; then
    cmp -s "$scratch/utf8/dass42result.txt" "$scratch/$form/dass42result.txt" ||
      fail "$form: the record differs from the UTF-8 file's"
    cmp -s "$scratch/utf8/screen" "$scratch/$form/screen" || fail "$form: the screen differs from the UTF-8 file's"
  fi
done

# The files that are not UTF-8 with a mark, with the first line each must
# save and the warning it must give, on this system.
fffd=$(printf '\357\277\275')
jose=$(printf 'Jos\303\251')
printf 'Ann Smith 19/12/2026\n%s\n\n' "$answers" >"$scratch/ascii.txt"
iconv -f UTF-8 -t UTF-16LE "$scratch/utf8.txt" >"$scratch/utf16le-unmarked.txt"
iconv -f UTF-8 -t UTF-16BE "$scratch/utf8.txt" >"$scratch/utf16be-unmarked.txt"
printf 'Jos\351 Smith 19/12/2026\n%s\n\n' "$answers" >"$scratch/windows-1252.txt"
printf 'Jos\202 Smith 19/12/2026\n%s\n\n' "$answers" >"$scratch/cp437.txt"
printf 'Jos\303\251\377 Smith 19/12/2026\n%s\n\n' "$answers" >"$scratch/stray-byte.txt"
warning="dass42: warning: text that is not UTF-8 in the first name is saved as U+FFFD"
if [ "${DASS42_TARGET:-}" = windows ]; then
  # Every word that is not UTF-8 is read in the ANSI code page.
  declare -A first_line=([windows-1252]="$jose" [cp437]=$(printf 'Jos\342\200\232')
    [stray-byte]=$(printf 'Jos\303\203\302\251\303\277'))
  declare -A warned=([windows-1252]="" [cp437]="" [stray-byte]="")
else
  declare -A first_line=([windows-1252]="Jos$fffd" [cp437]="Jos$fffd" [stray-byte]="$jose$fffd")
  declare -A warned=([windows-1252]="$warning" [cp437]="$warning" [stray-byte]="$warning")
fi
# The record's lines without the names: its items and results.
scored() {
  { tr -d '\r' <"$1"; echo; } | sed '1d; /Your test results are as follows/d; /^Warning: /d; /^$/d'
}
mkdir "$scratch/ascii"
(cd "$scratch/ascii" && "${emulator[@]}" "$program" <../ascii.txt >/dev/null)
for form in utf16le-unmarked utf16be-unmarked windows-1252 cp437 stray-byte; do
  mkdir "$scratch/$form"
  status=0
  (cd "$scratch/$form" && "${emulator[@]}" "$program" <"../$form.txt" >screen 2>messages) || status=$?
  record=$scratch/$form/dass42result.txt
  [ "$status" = 0 ] || fail "$form: exit status $status: $(cat "$scratch/$form/messages")"
  case $form in
    utf16*) expected_first="$names"
      expected_warning='dass42: warning: the date "??????" is not a calendar date, and is saved as typed' ;;
    *) expected_first="${first_line[$form]}"$'\tSmith\t19/12/2026' expected_warning="${warned[$form]}" ;;
  esac
  [ "$(tr -d '\r' <"$scratch/$form/messages")" = "$expected_warning" ] ||
    fail "$form: messages: $(cat "$scratch/$form/messages")"
  [ "$(head -n 1 "$record" | tr -d '\r')" = "$expected_first" ] ||
    fail "$form: the record's first line is $(head -n 1 "$record" | od -An -c)"
  iconv -f UTF-8 -t UTF-8 "$record" >/dev/null 2>&1 || fail "$form: the record is not valid UTF-8"
  iconv -f UTF-8 -t UTF-8 "$scratch/$form/screen" >/dev/null 2>&1 ||
    fail "$form: the screen is not valid UTF-8"
  if [ -n "$expected_warning" ]; then
    [ "$(tail -n 1 "$record")" = "Warning: ${expected_warning#dass42: warning: }" ] ||
      fail "$form: the record does not end with the warning"
  fi
  cmp -s <(scored "$scratch/ascii/dass42result.txt") <(scored "$record") ||
    fail "$form: the answers are not scored as in the ASCII file"
done
# UTF-16 without a mark from a file, whatever its first letter: Greek
# first in little-endian, Chinese with U+4E00 and U+3000 first in
# big-endian.
greek=$(printf '\316\223\316\271\317\216\317\201\316\263\316\277\317\202 Smith 19/12/2026')
chinese=$(printf '\344\270\200\343\200\200\347\216\213 Lee 1/1/2027')
for form in greek:UTF-16LE chinese:UTF-16BE; do
  name=${form%%:*} encoding=${form#*:}
  if [ "$name" = greek ]; then words=$greek; else words=$chinese; fi
  printf '%s\n%s\n\n' "$words" "$answers" | iconv -f UTF-8 -t "$encoding" >"$scratch/$name.txt"
  mkdir "$scratch/$name"
  (cd "$scratch/$name" && "${emulator[@]}" "$program" <"../$name.txt" >/dev/null 2>&1) ||
    fail "$name: exit status $?"
  [ "$(head -n 1 "$scratch/$name/dass42result.txt" | tr -d '\r')" = "$(printf '%s' "$words" | tr ' ' '\t')" ] ||
    fail "$name: the record's first line is $(head -n 1 "$scratch/$name/dass42result.txt" | od -An -c)"
done
finish "15 encodings"
