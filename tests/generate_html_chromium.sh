#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The sheet and the answer key of `vestrin-cli generate` in headless Chromium:
# both load without console messages, the sheet shows one table a task, and
# the key's optimum of each task is the one `vestrin-cli optimum` finds;
# printed to PDF the sheet keeps a task a page with its question whole.
# Skips (77) without chromium.
#   tests/generate_html_chromium.sh VESTRIN_CLI
set -eu
cli=$1
command -v chromium >/dev/null 2>&1 || { echo "skipped: chromium is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"
dom() {
  timeout 60 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$dir/profile" $sandbox \
    --enable-logging=stderr --v=0 --dump-dom "file://$1" >"$2" 2>"$2.log"
  if grep -q 'CONSOLE' "$2.log"; then
    echo "console messages in $1:"; grep 'CONSOLE' "$2.log"; exit 1
  fi
}
check() {   # FOLDER COUNT: the pages of a generated folder
  out=$1
  count=$2
  dom "$out/tasks.html" "$dir/tasks.dom"
  dom "$out/key.html" "$dir/key.dom"
  sections=$(grep -o '<section>' "$dir/tasks.dom" | wc -l)
  [ "$sections" -eq "$count" ] || { echo "the sheet of $out shows $sections tasks of $count"; exit 1; }
  python3 - "$cli" "$out" "$dir/key.dom" "$count" <<'PY'
import html, json, re, subprocess, sys
cli, out, key, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
frames = re.findall(r'<iframe class="key-task" id="t(\d+)" title="([^"]*)" srcdoc="([^"]*)"([^>]*)>',
                    open(key, encoding="utf-8").read())
if len(frames) != count:
    sys.exit(f"the key of {out} holds {len(frames)} tasks of {count}")
manifest = json.load(open(f"{out}/manifest.json"))["tasks"]
for task, (number, title, srcdoc, rest) in zip(manifest, frames):
    if task["file"] not in title:
        sys.exit(f"the key's task {number} is not headed {task['file']}: {title}")
    # The frame's own script (where its page has one) drew the page, and the
    # key fitted the frame to it.
    page = html.unescape(srcdoc)
    drawn = "<script" not in page or re.search(r'data-drawn="\d+"', rest)
    if not drawn or not re.search(r'data-fitted="[1-9]\d*"', rest):
        sys.exit(f"{task['file']}: the page of the steps was not drawn in its frame ({rest.strip()})")
    # The plan's cost worked out ends the steps; the Hungarian method ends
    # with the assignment and its HKF.
    found = [re.findall(r"-?\d+", line)[-1] for line in re.findall(r"^ *HKF = .*$", page, re.M)]
    found = found or re.findall(r"Assignment: .*; HKF (-?\d+)\.", page)
    run = subprocess.run([cli, "optimum", f"{out}/{task['file']}", "--fictitious-rate", "0", "--json"],
                         capture_output=True, text=True, check=True)
    optimum = json.loads(run.stdout)["optimum"]["objective"]
    if found != [str(optimum)] or optimum != task["optimum"]:
        sys.exit(f"{task['file']}: the key says {found}, optimum {optimum}, the manifest {task['optimum']}")
print(f"{out}: {count} tasks, each page drawn in its frame, the key's optima are optimum's")
PY
}
"$cli" generate --size 3-4x4-5 --start vogel --iterations 1-3 --limits --count 4 --seed 11 -o "$dir/limits" >/dev/null
check "$dir/limits" 4
"$cli" generate --unbalanced any --maximise --degenerate any --round 10 --count 3 --seed 12 -o "$dir/unbalanced" >/dev/null
check "$dir/unbalanced" 3
"$cli" generate --assignment 5 --unique --rounds 2-3 --count 2 --seed 13 -o "$dir/assignment" >/dev/null
check "$dir/assignment" 2
# Printed on A4 the sheet keeps every task on a page of its own, its question
# whole: the PDF's text (pdftotext) holds each task's sentence of the start
# and of its fictitious line.
timeout 60 chromium --headless --disable-gpu --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$dir/profile" $sandbox \
  --no-pdf-header-footer --print-to-pdf="$dir/tasks.pdf" "file://$dir/unbalanced/tasks.html" >/dev/null 2>&1
pages=$(pdfinfo "$dir/tasks.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" -eq 3 ] || { echo "the sheet of 3 tasks prints on $pages pages"; exit 1; }
printed=$(pdftotext "$dir/tasks.pdf" - | tr '\n' ' ' | tr -s ' ')
for sentence in "Start from the north-west corner (\"SZ roh\"); the key follows it." \
                "The task is unbalanced: the availabilities total"; do
  [ "$(printf '%s' "$printed" | grep -oF "$sentence" | wc -l)" -eq 3 ] ||
    { echo "the printed sheet does not say on each page: $sentence"; exit 1; }
done
echo "sheets and keys open without console messages; the sheet prints a task a page, its question whole"
