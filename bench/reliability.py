#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
"""What bounds vestrin-cli's memory, measured on whole processes.

It writes random 50 x 50 tasks with tight route limits (a random distribution
first, the margins its sums, each limit the amount plus a little), and
reports the peak resident memory of each run (the maximum RSS that
/usr/bin/time reports):

  steps     `vestrin-cli steps F1 F2 --json` against the same over 200
            files: a batch streams file by file, so the two peaks agree
            within 10 %;
  check     `vestrin-cli check F.vsn` on one 50 x 50 file: under 30 MB, as
            the grading keeps only the last table;
  page      `vestrin-cli steps F.vsn --html P` on one file, the page written
            as it is made;
  last      `vestrin-cli steps F1 F2 --iterations last --jsonl` against the
            same over 200 files: the JSON holds the last table alone;
  ranges    `vestrin-cli ranges F.vsn` on one file: under 20 MB, as the
            ranging keeps only the tables it uses.

Usage: bench/reliability.py [--cli build/cli/vestrin-cli] [--files 200] [--seed 1]
                            [steps] [check] [page] [last] [ranges]
The batch ratio of the optimum is measured by bench/cli_vs_glpsol.py batch.
"""
import argparse
import os
import random
import struct
import subprocess
import sys
import tempfile
import time

TASK_FILE_SIZE = 41644
MARGIN = 50


def cell_at(i, j):
    return 18 + 16 * (51 * i + j)


def limited_task(rng, m=50, n=50):
    """A feasible task whose limits leave little room: each route's limit is
    a random distribution's amount plus 0 to 2."""
    x = [[rng.randint(0, 9) if rng.random() < 0.3 else 0 for _ in range(n)] for _ in range(m)]
    for i in range(m):
        x[i][rng.randrange(n)] += 1
    for j in range(n):
        x[rng.randrange(m)][j] += 1
    a = [sum(row) for row in x]
    b = [sum(x[i][j] for i in range(m)) for j in range(n)]
    data = bytearray(TASK_FILE_SIZE)
    data[0:8] = b"VSN File"
    data[8:14] = bytes([0, 1, 1, 0, 0, 0])   # minimise, route limits
    struct.pack_into("<hh", data, 14, n, m)
    for i in range(m):
        for j in range(n):
            struct.pack_into("<HH", data, cell_at(i, j), rng.randint(0, 999), x[i][j] + rng.randint(0, 2))
    for i in range(m):
        struct.pack_into("<i", data, cell_at(i, MARGIN) + 6, a[i])
    for j in range(n):
        struct.pack_into("<i", data, cell_at(MARGIN, j) + 6, b[j])
    return bytes(data)


def peak(args):
    """Runs args; its peak RSS in MB and its wall time in s. The peak comes
    from /usr/bin/time, a small process: a child forked from Python would
    count Python's own pages as its peak."""
    start = time.monotonic()
    with tempfile.NamedTemporaryFile("r") as report:
        run = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + args, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
        took = time.monotonic() - start
        if run.returncode != 0:
            sys.exit(f"{' '.join(args[:3])} ... exit {run.returncode}: {run.stderr.decode(errors='replace')}")
        return int(report.read().split()[-1]) / 1024.0, took


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--cli", default="build/cli/vestrin-cli")
    p.add_argument("--files", type=int, default=200)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("what", nargs="*", default=["steps", "check", "page", "last", "ranges"])
    o = p.parse_args()
    rng = random.Random(o.seed)
    with tempfile.TemporaryDirectory(prefix="vestrin-reliability-") as d:
        files = []
        for k in range(o.files):
            path = os.path.join(d, f"t{k:03}.vsn")
            with open(path, "wb") as f:
                f.write(limited_task(rng))
            files.append(path)
        base = [o.cli]
        if "steps" in o.what:
            two, t2 = peak(base + ["steps"] + files[:2] + ["--json", "--time-limit", "600"])
            many, tm = peak(base + ["steps"] + files + ["--json", "--time-limit", "600"])
            print(f"steps --json, 2 files of 50 x 50 with limits: peak RSS {two:.1f} MB ({t2:.1f} s)")
            print(f"steps --json, {o.files} files:                   peak RSS {many:.1f} MB ({tm:.1f} s)")
            print(f"  ratio {many / two:.3f} (at most 1.10)")
        if "check" in o.what:
            rss, t = peak(base + ["check", files[0]])
            print(f"check, one file of 50 x 50 with limits:        peak RSS {rss:.1f} MB ({t:.2f} s; under 30 MB)")
        if "last" in o.what:
            two, t2 = peak(base + ["steps"] + files[:2] + ["--iterations", "last", "--jsonl", "--time-limit", "600"])
            many, tm = peak(base + ["steps"] + files + ["--iterations", "last", "--jsonl", "--time-limit", "600"])
            print(f"steps --iterations last --jsonl, 2 files:      peak RSS {two:.1f} MB ({t2:.2f} s)")
            print(f"steps --iterations last --jsonl, {o.files} files:    peak RSS {many:.1f} MB ({tm:.2f} s)")
        if "ranges" in o.what:
            rss, t = peak(base + ["ranges", files[0]])
            print(f"ranges, one file of 50 x 50 with limits:       peak RSS {rss:.1f} MB ({t:.2f} s; under 20 MB)")
        if "page" in o.what:
            page = os.path.join(d, "steps.html")
            rss, t = peak(base + ["steps", files[0], "--html", page, "--time-limit", "600"])
            print(f"steps --html, one file:                        peak RSS {rss:.1f} MB ({t:.1f} s), "
                  f"page {os.path.getsize(page) / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
