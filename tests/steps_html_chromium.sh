#!/bin/sh
# The page of `vestrin-cli steps --html` in headless Chromium: it loads without
# console errors and shows one table per iteration. Skips (77) without chromium.
#   tests/steps_html_chromium.sh VESTRIN_CLI
set -eu
cli=$1
command -v chromium >/dev/null 2>&1 || { echo "skipped: chromium is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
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
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"
timeout 60 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$dir/profile" $sandbox \
  --enable-logging=stderr --v=0 --dump-dom "file://$dir/steps.html" >"$dir/dom.html" 2>"$dir/log"
tables=$(grep -o '<table>' "$dir/dom.html" | wc -l)
if [ "$tables" -ne "$iterations" ] || [ "$iterations" -lt 2 ]; then
  echo "the page shows $tables tables for $iterations iterations"; exit 1
fi
if grep -q 'CONSOLE' "$dir/log"; then
  echo "console messages:"; grep 'CONSOLE' "$dir/log"; exit 1
fi
grep -q 'artificial lines carry' "$dir/dom.html" || { echo "the artificial lines are not shown"; exit 1; }
echo "$tables tables for $iterations iterations, no console messages"
