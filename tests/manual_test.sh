#!/usr/bin/env bash
# Renders the manual page as man does for an 80-column terminal (UTF-8,
# tables through tbl), with every warning on, and fails on any warning or
# error. Then reads the page as a reader sees it, through man-db's man where
# it is installed (which squeezes runs of empty lines), otherwise through
# groff alone, and fails where a quoted program text shows a stretched
# space, or where the record example, read back, is not the start and the
# end of the record that PROGRAM saves for the example's input. Reports a
# skip (77) where groff is not installed.
#
#   manual_test.sh PAGE [PROGRAM]
# DASS42_EMULATOR, when set, runs the program.
set -euo pipefail
page=$1 program=${2:-}
if ! command -v groff >/dev/null; then
  echo "groff is not installed: apt-get install groff-base"
  exit 77
fi
messages=$(groff -ww -b -z -t -man -Tutf8 -rLL=78n "$page" 2>&1)
if [ -n "$messages" ]; then
  printf '%s\n' "$messages" >&2
  echo "FAIL: $page renders with the messages above" >&2
  exit 1
fi
echo "ok: $page renders at 80 columns without warnings"

# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"
if man --help 2>&1 | grep -q -- '--local-file'; then
  LC_ALL=C.UTF-8 MANPAGER=cat MANWIDTH=80 man -l "$page" >"$scratch/shown" 2>/dev/null
  shown_by="man"
else
  groff -t -man -Tutf8 -rLL=78n -P-cbou "$page" >"$scratch/shown"
  shown_by="groff"
fi

# Every text in curly quotes, with the page's line breaks read as spaces,
# keeps single spaces where the source has them.
stretched=$(perl -0777 -ne 's/\n\s*/ /g; while (/\x{201c}([^\x{201d}]*)\x{201d}/g) {
              my $quoted = $1; print "$quoted\n" if $quoted =~ /  /; }' \
              -CSD "$scratch/shown")
if [ -n "$stretched" ]; then
  printf '%s\n' "$stretched" >&2
  echo "FAIL: as $shown_by shows it, these quoted texts have stretched spaces" >&2
  exit 1
fi
echo "ok: no quoted text has a stretched space, as $shown_by shows the page"

[ -n "$program" ] || exit 0
mkdir "$scratch/run"
printf 'Ann Smith 19/12/2026 0 1 2 1 0 1 3 0 2 1 2.5\n' |
  (cd "$scratch/run" && "${emulator[@]}" "$program" >/dev/null 2>&1) || true
# The example as shown, read back into the bytes it stands for: its
# indentation taken off, a line cut to fit the page joined to the one
# before, and <SP>, <EMPTY> and <TAB> turned into what they stand for. The
# line "..." stands for the part of the record left out.
perl -CSD -ne '
  if (!$in && /^(\s*)Ann<TAB>Smith<TAB>/) { $in = 1; $indent = length $1; }
  next unless $in;
  chomp; my $line = substr($_, $indent);
  if ($line =~ /^    (.*)/) { $lines[-1] .= " $1"; } else { push @lines, $line; }
  $in = 0 if /is not a whole number/;
  END {
    for (@lines) { s/<SP>/ /g; s/<EMPTY>//g; s/<TAB>/\t/g; s/\x{2010}|\x{2212}/-/g; }
    my $text = join("\n", @lines);
    my ($head, $tail) = split(/\n\.\.\.\n/, $text, 2);
    open(my $out, ">", "'"$scratch"'/head") or die; print $out $head; close $out;
    open($out, ">", "'"$scratch"'/tail") or die; print $out "\n$tail"; close $out;
  }' "$scratch/shown"
record=$scratch/run/dass42result.txt
head_size=$(wc -c <"$scratch/head")
tail_size=$(wc -c <"$scratch/tail")
if ! cmp -s "$scratch/head" <(head -c "$head_size" "$record") ||
  ! cmp -s "$scratch/tail" <(tail -c "$tail_size" "$record"); then
  diff <(cat "$scratch/head" <(echo) <(echo ...) "$scratch/tail") "$record" >&2 || true
  echo "FAIL: the record example, as $shown_by shows it, is not the program's record" >&2
  exit 1
fi
echo "ok: the record example, as $shown_by shows it, is the program's record"
