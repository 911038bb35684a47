#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
"""vestrin-cli's whole processes against GLPK's (and CLP's) on the same tasks.

It writes random balanced tasks twice, as a task file (the 41644-byte layout
of the README) and as a linear programme in CPLEX LP form, checks that
vestrin-cli's optimum equals glpsol's, and then times whole processes, the
commands taking turns, and reports medians:

  single  `vestrin-cli optimum T.vsn --json` against `glpsol --lp T.lp` (and
          `clp T.lp`) on one task of SIZE x SIZE;
  batch   `vestrin-cli optimum F1.vsn ... FN.vsn --json`, one process for all
          N tasks, against N glpsol processes on their LP files.

Usage: bench/cli_vs_glpsol.py [--cli build/cli/vestrin-cli] [--size 10]
                              [--files 200] [--runs 300] [single] [batch]
Needs glpsol (Debian glpk-utils); clp (coinor-clp) is timed when it is there.
"""
import argparse
import json
import os
import random
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

TASK_FILE_SIZE = 41644
MARGIN = 50


def cell_at(i, j):
    return 18 + 16 * (51 * i + j)


def random_task(rng, m, n):
    """Rates 0-999 and margins 1-999 of a balanced task of m suppliers by n consumers."""
    rates = [[rng.randint(0, 999) for _ in range(n)] for _ in range(m)]
    a = [rng.randint(1, 999) for _ in range(m)]
    b = [rng.randint(1, 999) for _ in range(n)]
    # The difference goes to the last line of the smaller side.
    if sum(a) < sum(b):
        a[-1] += sum(b) - sum(a)
    else:
        b[-1] += sum(a) - sum(b)
    return rates, a, b


def task_file(rates, a, b):
    """The task as the program saves it: minimise, no other option, cursor at the top left."""
    data = bytearray(TASK_FILE_SIZE)
    data[0:8] = b"VSN File"
    data[8:14] = bytes([0, 1, 0, 0, 0, 0])
    struct.pack_into("<hh", data, 14, len(b), len(a))
    for i, row in enumerate(rates):
        for j, c in enumerate(row):
            struct.pack_into("<H", data, cell_at(i, j), c)
    for i, x in enumerate(a):
        struct.pack_into("<i", data, cell_at(i, MARGIN) + 6, x)
    for j, x in enumerate(b):
        struct.pack_into("<i", data, cell_at(MARGIN, j) + 6, x)
    return bytes(data)


def lp_file(rates, a, b):
    """The same task as a linear programme: every availability and capacity met exactly."""
    m, n = len(a), len(b)
    terms = " + ".join(f"{rates[i][j]} x_{i}_{j}" for i in range(m) for j in range(n))
    lines = ["Minimize", f" obj: {terms}", "Subject To"]
    for i in range(m):
        lines.append(f" a{i}: " + " + ".join(f"x_{i}_{j}" for j in range(n)) + f" = {a[i]}")
    for j in range(n):
        lines.append(f" b{j}: " + " + ".join(f"x_{i}_{j}" for i in range(m)) + f" = {b[j]}")
    lines.append("End")
    return "\n".join(lines) + "\n"


def write_tasks(folder, rng, count, size):
    names = []
    for k in range(count):
        rates, a, b = random_task(rng, size, size)
        base = os.path.join(folder, f"t{k:04d}")
        with open(base + ".vsn", "wb") as f:
            f.write(task_file(rates, a, b))
        with open(base + ".lp", "w") as f:
            f.write(lp_file(rates, a, b))
        names.append(base)
    return names


def glpsol_objective(base):
    out = base + ".sol"
    subprocess.run(["glpsol", "--lp", base + ".lp", "-o", out], check=True, stdout=subprocess.DEVNULL)
    with open(out) as f:
        found = re.search(r"Objective:\s+obj = (-?\d+)", f.read())
    os.remove(out)
    return int(found.group(1))


def cli_objectives(cli, bases):
    """The optima of vestrin-cli, one process per file, so the check needs no batch mode."""
    result = []
    for base in bases:
        run = subprocess.run([cli, "optimum", base + ".vsn", "--json"], check=True, capture_output=True, text=True)
        result.append(json.loads(run.stdout)["optimum"]["objective"])
    return result


def check_same_optima(cli, bases):
    for base, ours in zip(bases, cli_objectives(cli, bases)):
        theirs = glpsol_objective(base)
        if ours != theirs:
            sys.exit(f"{base}: vestrin-cli finds {ours}, glpsol {theirs}: the two files are not the same task")


def medians(jobs, runs, warmup):
    """Median wall time in seconds of each job: its processes one after the
    other, with their output thrown away. The jobs take turns run by run, so
    that a change of the machine's load falls on all of them alike."""
    times = [[] for _ in jobs]
    devnull = os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
    for run in range(warmup + runs):
        for k, job in enumerate(jobs):
            start = time.perf_counter()
            for argv in job:
                pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=actions)
                _, status = os.waitpid(pid, 0)
                if os.waitstatus_to_exitcode(status) != 0:
                    sys.exit(f"{' '.join(argv)} failed")
            if run >= warmup:
                times[k].append(time.perf_counter() - start)
    os.close(devnull)
    return [statistics.median(t) for t in times]


def report(title, rows):
    """Each job's median and its ratio to glpsol's, the second row."""
    print(title)
    for name, median in rows:
        print(f"  {median * 1000:9.3f} ms  {median / rows[1][1]:6.3f} x glpsol  {name}")
    return rows[0][1] / rows[1][1]


def single(cli, folder, args):
    (base,) = write_tasks(folder, random.Random(args.seed), 1, args.size)
    check_same_optima(cli, [base])
    jobs = [[[cli, "optimum", base + ".vsn", "--json"]], [["glpsol", "--lp", base + ".lp"]]]
    if shutil.which("clp"):
        jobs.append([["clp", base + ".lp", "-solve"]])
    times = medians(jobs, args.runs, 20)
    names = ["vestrin-cli optimum T.vsn --json", "glpsol --lp T.lp", "clp T.lp -solve"]
    return report(f"one {args.size} x {args.size} task, whole processes (medians of {args.runs}):",
                  list(zip(names, times)))


def batch(cli, folder, args):
    bases = write_tasks(folder, random.Random(args.seed + 1), args.files, args.size)
    check_same_optima(cli, bases[:20])
    ours = [[cli, "optimum"] + [b + ".vsn" for b in bases] + ["--json"]]
    theirs = [["glpsol", "--lp", b + ".lp"] for b in bases]
    runs = max(5, args.runs // 30)
    times = medians([ours, theirs], runs, 1)
    return report(f"{args.files} tasks of {args.size} x {args.size} (medians of {runs}):",
                  [(f"vestrin-cli optimum <{args.files} files> --json", times[0]),
                   (f"{args.files} processes glpsol --lp", times[1])])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("parts", nargs="*", help="single, batch or both (the default)")
    parser.add_argument("--cli", default="build/cli/vestrin-cli")
    parser.add_argument("--size", type=int, default=10)
    parser.add_argument("--files", type=int, default=200)
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seed", type=int, default=10)
    args = parser.parse_args()
    args.parts = args.parts or ["single", "batch"]
    if not set(args.parts) <= {"single", "batch"}:
        parser.error("the parts are single and batch")
    if not shutil.which("glpsol"):
        sys.exit("glpsol is missing: scripts/install-deps.sh test installs it (glpk-utils)")
    cli = os.path.abspath(args.cli)
    with tempfile.TemporaryDirectory(prefix="vestrin-glpsol-") as folder:
        if "single" in args.parts:
            print(f"vestrin-cli / glpsol, one task: {single(cli, folder, args):.3f}\n")
        if "batch" in args.parts:
            print(f"vestrin-cli with {args.files} files / {args.files} glpsol processes: "
                  f"{batch(cli, folder, args):.3f}")


if __name__ == "__main__":
    main()
