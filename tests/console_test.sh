#!/usr/bin/env bash
# Runs the Windows program at its console under Wine, through a
# pseudo-terminal with a UTF-8 locale, typing each key once the prompt that
# asks for it is on screen. Two sessions:
#  - the names José and Łukasz中文😀 (U+1F600, beyond the 16 bits of one
#    UTF-16 unit), a date and a whole run: the record's first line holds
#    exactly their UTF-8. Wine's own display of the console is not
#    faithful, so only the record's bytes are checked;
#  - a whole run whose save fails, a folder standing at the record's name:
#    Wine's console is the program's alone, as a double-clicked window is,
#    so after the closing prompt's two ENTERs the program asks for one
#    more, and is still running, with its message on screen, until it is
#    typed after that prompt;
#  - with TABLE, dass42-table.exe started with no arguments in a console
#    of its own, as a double-click starts it, from a folder whose path has
#    a space and a letter beyond ASCII: the command it shows is typed into
#    Command Prompt in another folder, one that holds the records folder as
#    the Windows guide lays it out, and makes results.csv with the row of
#    each record there.
#
#   console_test.sh PROGRAM [TABLE]
# DASS42_EMULATOR runs the program (wine). Reports a skip (77) where
# script(1) or a pseudo-terminal is missing.
set -euo pipefail

program=$1 table=${2:-}
command -v script >/dev/null || { echo "script(1) is not installed"; exit 77; }
[ -c /dev/ptmx ] || { echo "no pseudo-terminals here"; exit 77; }
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"
session=
# shellcheck disable=SC2016,SC2034 # run by lib.sh's trap, when the session is known
at_exit='exec 3>&- 2>/dev/null; [ -z "$session" ] || kill "$session" 2>/dev/null || true'

# Starts the command $2 (dass42 by default) at a console of its own in the
# folder $1, its screen in $1/screen and its keys written to descriptor 3.
start() {
  cd "$1"
  mkfifo keys
  LANG=C.UTF-8 LC_ALL=C.UTF-8 script -qefc "${DASS42_EMULATOR:-} ${2:-$program}" /dev/null \
    <keys >screen 2>&1 &
  session=$!
  exec 3>keys
}

# Waits until the screen shows $1, for at most a minute.
wait_for() {
  for _ in $(seq 600); do
    if grep -qF "$1" screen; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: \"$1\" never appeared on the screen" >&2
  exit 1
}

# Types $1 and ENTER, which a terminal sends as CR.
type_line() { printf '%s\r' "$1" >&3; }

# Types the names $1, $2 and the date $3, the answers, and the closing
# prompt's second ENTER.
type_run() {
  wait_for "enter your first name"
  type_line "$1"
  wait_for "enter your last name"
  type_line "$2"
  wait_for "DD/MM/YYYY"
  type_line "$3"
  wait_for "Q1:"
  type_line "$(answers_line 0)"
  wait_for "press ENTER twice"
  type_line ""
}

# Waits for the session to end, for at most a minute, and sets `status` to
# its exit status.
ended() {
  for _ in $(seq 600); do
    kill -0 "$session" 2>/dev/null || break
    sleep 0.1
  done
  status=0
  wait "$session" || status=$?
  session=
  exec 3>&-
}

mkdir "$scratch/names"
start "$scratch/names"
names=$(printf 'Jos\303\251\t\305\201ukasz\344\270\255\346\226\207\360\237\230\200\t19/12/2026')
IFS=$'\t' read -r first last date <<<"$names"
type_run "$first" "$last" "$date"
ended
[ "$status" = 0 ] || { echo "FAIL: exit status $status" >&2; exit 1; }
if ! printf '%s\r\n' "$names" | cmp -s - <(head -n 1 dass42result.txt); then
  echo "FAIL: the record's first line is not the names' UTF-8:" >&2
  head -n 1 dass42result.txt | od -c >&2
  exit 1
fi
echo "ok: the names typed at the console reach the record as UTF-8"

mkdir -p "$scratch/unsaved/dass42result.txt"
start "$scratch/unsaved"
type_run Ann Smith 1/1/2027
wait_for "Press ENTER to close this window."
grep -qF "dass42: could not save the results to dass42result.txt" screen ||
  { echo "FAIL: the save's failure is not on the screen" >&2; exit 1; }
# Time enough for a program that did not wait to have ended.
sleep 2
kill -0 "$session" 2>/dev/null ||
  { echo "FAIL: the window closed without waiting for an ENTER" >&2; exit 1; }
type_line ""
ended
[ "$status" = 1 ] || { echo "FAIL: exit status $status after a failed save" >&2; exit 1; }
echo "ok: the window waits after a failed save, for an ENTER typed after its prompt"

[ -n "$table" ] || exit 0
programs="$scratch/Zo$(printf '\303\251') programs"
study="$scratch/study one"
mkdir -p "$programs" "$study/records/ann/2026-12-19_1430" "$study/records/bo/2026-12-20_0900"
cp "$table" "$programs/dass42-table.exe"
cp "$(dirname "$0")/e2e/cases/main.record" "$study/records/ann/2026-12-19_1430/dass42result.txt"
cp "$(dirname "$0")/e2e/cases/negative_answers.record" \
  "$study/records/bo/2026-12-20_0900/dass42result.txt"
start "$programs" "'$programs/dass42-table.exe'"
wait_for "Press ENTER to close this window."
type_line ""
ended
# The command, as the console shows it: its lines joined where the
# console's width cut it, without the console's control sequences.
command=$(perl -0777 -ne 's/\e\[[0-9;?]*[A-Za-z]//g; s/[\r\n]//g;
  print $1 if /paste:\s*(.*?results\.csv)/' screen)
[ -n "$command" ] || { echo "FAIL: the double-clicked table shows no command" >&2; exit 1; }
echo "the command shown: $command"
start "$study" cmd
wait_for ">"
type_line "$command"
for _ in $(seq 300); do
  [ "$(wc -l <"$study/results.csv" 2>/dev/null || echo 0)" -ge 3 ] && break
  sleep 0.1
done
type_line "exit"
ended
rows=$(grep -c 'dass42result.txt' "$study/results.csv" || true)
[ "$rows" = 2 ] || { echo "FAIL: the command shown made $rows rows, not 2:" >&2; cat screen >&2; exit 1; }
echo "ok: the double-clicked table's command, typed in Command Prompt, makes the table"
