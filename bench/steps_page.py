#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The page of `vestrin-cli steps --html` at every size: for 10 x 10 ... 50 x 50,
# with and without route limits (bench/steps_task.py, seed 1), the number of
# iterations, the page's bytes, the time and peak memory of writing it, and
# the time headless Chromium takes to its first view (the page's script marks
# the moment it has drawn the contents, the first and the last table).
#   bench/steps_page.py build/cli/vestrin-cli [--lang cs]
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

p = argparse.ArgumentParser()
p.add_argument("cli")
p.add_argument("--lang", default="en")
a = p.parse_args()
here = os.path.dirname(os.path.abspath(__file__))
sandbox = ["--no-sandbox"] if os.getuid() == 0 else []

print("| size | limits | iterations | page bytes | write s | write MB | first view ms |")
print("|---|---|---|---|---|---|---|")
with tempfile.TemporaryDirectory() as d:
    for size in (10, 20, 30, 40, 50):
        for limits in (False, True):
            csv = os.path.join(d, "t.csv")
            with open(csv, "w") as f:
                args = [sys.executable, os.path.join(here, "steps_task.py"), str(size), "--seed", "1"]
                subprocess.run(args + (["--limits"] if limits else []), stdout=f, check=True)
            vsn, page = os.path.join(d, "t.vsn"), os.path.join(d, "t.html")
            subprocess.run([a.cli, "import", csv, "-o", vsn, "--force"], stdout=subprocess.DEVNULL, check=True)
            course = json.loads(subprocess.run([a.cli, "steps", vsn, "--json"], capture_output=True,
                                               check=True).stdout)
            start = time.monotonic()
            run = subprocess.run(["/usr/bin/time", "-f", "%M", a.cli, "steps", vsn, "--lang", a.lang, "--html",
                                  page], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, check=True)
            took = time.monotonic() - start
            peak = int(run.stderr.split()[-1])   # KB
            dom = subprocess.run(["chromium", "--headless", "--disable-gpu", "--no-first-run",
                                  "--user-data-dir=" + os.path.join(d, "profile"), *sandbox, "--dump-dom",
                                  "file://" + page], capture_output=True, text=True, timeout=120).stdout
            drawn = re.search(r'data-drawn="(\d+)"', dom)
            print(f"| {size} x {size} | {'yes' if limits else 'no'} | {len(course['iterations'])} | "
                  f"{os.path.getsize(page)} | {took:.2f} | "
                  f"{peak / 1024:.0f} | {drawn.group(1) if drawn else '-'} |")
