#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The page of `vestrin-cli steps --html` in headless Chromium, small and at
# size: it loads without console errors; a small course opened whole ("#all")
# draws one table per iteration with the artificial lines; a limited 50 x 50
# course of more than 1,000 iterations is at most 10 MB, draws its first view
# (the first and the last table) within 2 s, lists every iteration in its
# contents, and draws any one of them when its link is followed. Printed
# to PDF (pdftotext reads it back), nothing is cut and what is left out is
# named.
# Skips (77) without chromium.
#   tests/steps_html_chromium.sh VESTRIN_CLI
set -eu
cli=$1
export LC_ALL=C.UTF-8
here=$(dirname "$0")
command -v chromium >/dev/null 2>&1 || { echo "skipped: chromium is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"
# open PAGE-URL OUT: the DOM after the page's script ran, the log beside it.
open_page() {
  timeout 90 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$dir/profile" $sandbox \
    --enable-logging=stderr --v=0 --dump-dom "$1" >"$2" 2>"$2.log"
  if grep -q 'CONSOLE' "$2.log"; then echo "console messages:"; grep 'CONSOLE' "$2.log"; exit 1; fi
}
count() { grep -o "$1" "$2" | wc -l; }

# Route limits make the corner method leave a rest, so the artificial lines show.
cat >"$dir/task.csv" <<'CSV'
rates,O1,O2,O3,a
D1,4,1,2,20
D2,2,3,5,30
b,25,15,10
limits,O1,O2,O3
D1,8,9,9
D2,25,9,9
options,min,limits
CSV
"$cli" import "$dir/task.csv" -o "$dir/task.vsn" >/dev/null
"$cli" steps "$dir/task.vsn" --html "$dir/steps.html" >/dev/null
iterations=$("$cli" steps "$dir/task.vsn" --json | python3 -c 'import json,sys; print(len(json.load(sys.stdin)["iterations"]))')
open_page "file://$dir/steps.html#all" "$dir/dom.html"
tables=$(count '<table>' "$dir/dom.html")
if [ "$tables" -ne "$iterations" ] || [ "$iterations" -lt 2 ]; then
  echo "the page opened whole shows $tables tables for $iterations iterations"; exit 1
fi
grep -q 'on the artificial lines, which carry' "$dir/dom.html" || { echo "the artificial lines are not shown"; exit 1; }
echo "small: $tables tables for $iterations iterations, no console messages"

# The line that balances a task is headed as fictitious in every table drawn.
printf 'rates,O1,O2,a\nD1,4,1,30\nD2,2,3,30\nb,25,20\n' >"$dir/surplus.csv"
"$cli" import "$dir/surplus.csv" -o "$dir/surplus.vsn" >/dev/null
"$cli" steps "$dir/surplus.vsn" --fictitious-rate 0 --html "$dir/surplus.html" >/dev/null
open_page "file://$dir/surplus.html#all" "$dir/surplus-dom.html"
[ "$(count '<th>O3<br><small class="f">fictitious</small></th>' "$dir/surplus-dom.html")" -eq \
  "$(count '<table>' "$dir/surplus-dom.html")" ] || { echo "the fictitious O3 is not headed as such"; exit 1; }

# Printed, the page keeps every line: the proof's last line whole, and the
# iterations closed on screen named as left out, or all of them when opened.
# print_page PAGE-URL OUT: the PDF's text on one line.
print_page() {
  timeout 90 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$dir/profile" $sandbox \
    --no-pdf-header-footer --print-to-pdf="$2.pdf" "$1" >/dev/null 2>&1
  pdftotext "$2.pdf" - | tr '\n' ' ' | tr -s ' ' >"$2"
}
"$cli" import "$here/../examples/textbook.csv" -o "$dir/textbook.vsn" >/dev/null
for lang in en cs; do
  "$cli" steps "$dir/textbook.vsn" --lang $lang --html "$dir/print-$lang.html" >/dev/null
  last=$("$cli" steps "$dir/textbook.vsn" --lang $lang | tail -n 1)
  print_page "file://$dir/print-$lang.html" "$dir/print-$lang.txt"
  grep -qF "$last" "$dir/print-$lang.txt" || { echo "$lang: the printed proof lacks \"$last\""; exit 1; }
done
grep -qF 'Iterations 2–3 are not printed; open them before printing.' "$dir/print-en.txt" ||
  { echo "the print does not name the iterations it leaves out"; exit 1; }
grep -qF 'Iterace 2–3 nejsou vytištěny; otevřete je před tiskem.' "$dir/print-cs.txt" ||
  { echo "the Czech print does not name the iterations it leaves out"; exit 1; }
print_page "file://$dir/print-en.html#all" "$dir/print-all.txt"
for k in 1 2 3 4; do
  grep -qF "Iteration $k: HKF" "$dir/print-all.txt" || { echo "iteration $k is not printed when opened"; exit 1; }
done
! grep -qF 'not printed' "$dir/print-all.txt" || { echo "a note of iterations left out, with none left out"; exit 1; }
echo "print: the proof whole, iterations 2-3 named as left out, all four when opened"

# The limited 50 x 50 course, in Czech.
python3 "$here/../bench/steps_task.py" 50 --limits --seed 1 >"$dir/big.csv"
"$cli" import "$dir/big.csv" -o "$dir/big.vsn" >/dev/null
"$cli" steps "$dir/big.vsn" --lang cs --html "$dir/big.html" >/dev/null
iterations=$("$cli" steps "$dir/big.vsn" --json | python3 -c 'import json,sys; print(len(json.load(sys.stdin)["iterations"]))')
size=$(wc -c <"$dir/big.html")
[ "$iterations" -ge 1000 ] || { echo "the 50 x 50 course has only $iterations iterations"; exit 1; }
[ "$size" -le 10000000 ] || { echo "the page of $iterations iterations has $size bytes"; exit 1; }
open_page "file://$dir/big.html" "$dir/big-dom.html"
drawn=$(grep -o 'data-drawn="[0-9]*"' "$dir/big-dom.html" | grep -o '[0-9]*')
[ -n "$drawn" ] && [ "$drawn" -lt 2000 ] || { echo "the first view was drawn after ${drawn:-no} ms"; exit 1; }
[ "$(count '<table>' "$dir/big-dom.html")" -eq 2 ] || { echo "the first view is not the first and the last table"; exit 1; }
[ "$(count '<summary>' "$dir/big-dom.html")" -eq "$iterations" ] || { echo "not every iteration is listed"; exit 1; }
[ "$(count 'href="#i' "$dir/big-dom.html")" -eq "$iterations" ] || { echo "the contents miss iterations"; exit 1; }
grep -q 'Důkaz optimality' "$dir/big-dom.html" || { echo "the proof is not in Czech"; exit 1; }
middle=$((iterations / 2))
open_page "file://$dir/big.html#i$middle" "$dir/middle-dom.html"
[ "$(count '<table>' "$dir/middle-dom.html")" -eq 3 ] || { echo "iteration $middle is not drawn when followed"; exit 1; }
grep -q "Iterace $middle: HKF" "$dir/middle-dom.html" || { echo "iteration $middle has no Czech heading"; exit 1; }
echo "50 x 50: $iterations iterations in $size bytes, first view after $drawn ms, iteration $middle drawn on demand"
