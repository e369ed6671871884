#!/usr/bin/env bash
# Opens the page of dass42-table --html in a real browser, headless
# Chromium: a page of three respondents with three records each, one of
# them named with markup, and one more of one of them cut short. Checks
# the DOM Chromium builds (the names exactly as typed, 9 charts of
# respondents, no script element and no element from a name, the
# overview's links to each section, the cut record's hollow points), that
# printing it to PDF gives 5 A4 pages (the overview, one per respondent and
# one for the cohort), and that its screenshot shows the charts, not a
# blank page. Reports a skip (77) where Chromium is not installed; CI
# installs it. DASS42_CHROMIUM names another browser of Chromium's.
#
#   page_browser_test.sh DASS42 DASS42_TABLE
set -euo pipefail
program=$1 table=$2
# shellcheck source=tests/lib.sh
. "$(dirname "$0")/lib.sh"
browser=$(chromium_path)
[ -n "$browser" ] || { echo "Chromium is not installed: apt-get install chromium"; exit 77; }
command -v pdfinfo >/dev/null || { echo "pdfinfo is not installed: apt-get install poppler-utils"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is not installed"; exit 77; }
count=0

# Three respondents, three sessions each, a folder per session.
hostile='<img/src=x/onerror=alert(1)>'
names=("Ann Smith" "Bo Lee" "$hostile Ng")
dates=(01/10/2026 19/11/2026 19/12/2026)
for who in 0 1 2; do
  for session in 0 1 2; do
    folder=$scratch/records/$who-$session
    mkdir -p "$folder"
    printf '%s %s\n%s\n\n' "${names[$who]}" "${dates[$session]}" "$(answers_line $((who + session)))" |
      (cd "$folder" && "$program" >/dev/null 2>&1)
  done
done
# Ann's last session ends at Q3, a typed word where a rating was asked.
mkdir -p "$scratch/records/0-3"
printf 'Ann Smith 20/12/2026\n1 2 x\n\n' | (cd "$scratch/records/0-3" && "$program" >/dev/null 2>&1)
"$table" --html "$scratch"/records/*/dass42result.txt >"$scratch/page.html"

# Chromium's own flags for a machine without a network, as root without
# its sandbox, which root cannot have.
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$scratch/profile")
[ "$(id -u)" != 0 ] || flags+=(--no-sandbox)
url=file://$scratch/page.html
timeout 120 "$browser" "${flags[@]}" --dump-dom "$url" >"$scratch/dom.html" 2>/dev/null ||
  fail "Chromium could not dump the page's DOM"
timeout 120 "$browser" "${flags[@]}" --no-pdf-header-footer --print-to-pdf="$scratch/page.pdf" \
  "$url" >/dev/null 2>&1 || fail "Chromium could not print the page"
timeout 120 "$browser" "${flags[@]}" --window-size=1200,1000 --screenshot="$scratch/page.png" \
  "$url" >/dev/null 2>&1 || fail "Chromium could not take a screenshot"

python3 - "$scratch/dom.html" "$hostile" <<'PYTHON' || fail "the DOM is not the page's"
import html, re, sys
dom = open(sys.argv[1], encoding="utf-8").read()
hostile = sys.argv[2]
cohort = dom.index("All respondents")
assert dom[:cohort].count("<svg") == 9, dom[:cohort].count("<svg")
assert "<script" not in dom.lower(), "a script element"
assert "<img" not in dom.lower(), "an element from a name"
for name in ("Smith, Ann", "Lee, Bo", "Ng, " + hostile):
    assert "<h2><bdi>" + html.escape(name, quote=False) + "</bdi></h2>" in dom, name
assert len(re.findall(r'<svg[^>]*role="img"', dom)) == dom.count("<svg"), "an SVG without role"
# The overview links each respondent's section, in their order.
overview = dom[dom.index('<nav class="overview"'):dom.index('<section class="respondent"')]
links = re.findall(r'<a href="#([^"]+)"><bdi>([^<]*)</bdi></a>', overview)
assert [name for _, name in links] == ["Lee, Bo", "Ng, " + html.escape(hostile, quote=False),
                                       "Smith, Ann"], links
for anchor, name in links:
    at = dom.index('id="' + anchor + '"')
    assert dom[at:].split("</h2>", 1)[0].endswith("<h2><bdi>" + name + "</bdi>"), (anchor, name)
# Ann's cut session is a hollow point with its words, on each of her charts.
ann = dom[dom.index('id="' + links[2][0] + '"'):dom.index('<section class="cohort"')]
assert ann.count('class="not-complete"') == 3, ann.count('class="not-complete"')
assert ann.count(">2 of 42 answered</text>") == 3
assert "The latest record, 20/12/2026, has 2 of 42 answered and is not compared." in ann
assert "latest record not complete" in overview
PYTHON
count=$((count + 1))

pages=$(pdfinfo "$scratch/page.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
[ "$pages" = 5 ] || fail "the printed page has $pages pages, not 5"
count=$((count + 1))

# The screenshot, decoded from its PNG: the first chart's area holds more
# than one colour.
python3 - "$scratch/page.png" <<'PYTHON' || fail "the screenshot shows no chart"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
at, chunks, header = 8, b"", None
while at < len(data):
    size, kind = struct.unpack(">I4s", data[at:at + 8])
    body = data[at + 8:at + 8 + size]
    if kind == b"IHDR":
        header = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        chunks += body
    at += 12 + size
width, height, depth, colour = header[:4]
assert depth == 8 and colour in (2, 6), header
channels = 3 if colour == 2 else 4
raw = zlib.decompress(chunks)
stride = width * channels
rows, previous, at = [], bytearray(stride), 0
for _ in range(height):
    kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up, corner = previous[i], previous[i - channels] if i >= channels else 0
        if kind == 1: line[i] = (line[i] + left) & 255
        elif kind == 2: line[i] = (line[i] + up) & 255
        elif kind == 3: line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(line)
    previous = line
colours = set()
for y in range(150, min(height, 450)):
    for x in range(40, min(width, 420)):
        colours.add(bytes(rows[y][x * channels:x * channels + 3]))
assert len(colours) > 3, len(colours)
PYTHON
count=$((count + 1))
finish "the page in Chromium, $count checks"
