#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
"""Each figure of vestrin-cli beside its peer's on the same task, as one table.

Whole processes are timed in pairs (ours, then the peer's, the order turned
every pair) and the ratio is the median of the pair-by-pair ratios, so that a
change of the machine's load falls on both alike; in-process figures are
medians of repetitions (Google Benchmark for the C++ engines, perf_counter for
the Python peers). Every pair is first checked to solve the same task to the
same optimum. Peers: glpsol (glpk-utils), networkx's network_simplex
(python3-networkx) and SciPy's linear_sum_assignment (python3-scipy), Debian's
own Python; LEMON in the benchmark binary.

Usage: bench/side_by_side.py [--cli build-release/cli/vestrin-cli]
                             [--bench build-release/vestrin_bench] [--runs 200] [--markdown]
"""
import argparse
import datetime
import json
import os
import platform
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cli_vs_glpsol as tasks  # noqa: E402  (the task file and LP writers)
import reliability  # noqa: E402  (the tight-limits task and the peak memory)


def spawn_time(argv, env):
    devnull = os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
    start = time.perf_counter()
    for a in argv:
        pid = os.posix_spawnp(a[0], a, env, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"{' '.join(a[:4])} failed")
    took = time.perf_counter() - start
    os.close(devnull)
    return took


def paired(ours, theirs, runs, warmup, env=None):
    """Medians of ours, of theirs and of the pair-by-pair ratio."""
    env = dict(os.environ, **(env or {}))
    a, b, ratio = [], [], []
    for run in range(warmup + runs):
        if run % 2 == 0:
            ta, tb = spawn_time(ours, env), spawn_time(theirs, env)
        else:
            tb, ta = spawn_time(theirs, env), spawn_time(ours, env)
        if run >= warmup:
            a.append(ta)
            b.append(tb)
            ratio.append(ta / tb)
    return statistics.median(a), statistics.median(b), statistics.median(ratio)


def in_process(function, repeats):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def write(folder, name, rates, a, b):
    base = os.path.join(folder, name)
    with open(base + ".vsn", "wb") as f:
        f.write(tasks.task_file(rates, a, b))
    with open(base + ".lp", "w") as f:
        f.write(tasks.lp_file(rates, a, b))
    return base


def cli_optimum(cli, base):
    run = subprocess.run([cli, "optimum", base + ".vsn", "--json"], check=True, capture_output=True, text=True)
    return json.loads(run.stdout)["optimum"]["objective"]


def same(what, ours, theirs):
    if ours != theirs:
        sys.exit(f"{what}: vestrin finds {ours}, the peer {theirs}: not the same task")


def google_medians(bench, env, repetitions):
    run = subprocess.run([bench, "--benchmark_filter=Peer", f"--benchmark_repetitions={repetitions}",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True, env=dict(os.environ, **env))
    found = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            found[b["run_name"]] = (b["real_time"] * {"us": 1e-6, "ms": 1e-3, "ns": 1e-9}[b["time_unit"]], b)
    return found


def machine():
    cpu = "?"
    with open("/proc/cpuinfo") as f:
        m = re.search(r"model name\s*:\s*(.*)", f.read())
        cpu = m.group(1).strip() if m else cpu
    return f"{platform.node()} ({cpu}, {os.cpu_count()} processors)"


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--cli", default="build-release/cli/vestrin-cli")
    p.add_argument("--bench", default="build-release/vestrin_bench")
    p.add_argument("--runs", type=int, default=200)
    p.add_argument("--markdown", action="store_true", help="the table as Markdown")
    o = p.parse_args()
    cli, bench = os.path.abspath(o.cli), os.path.abspath(o.bench)
    rows = []  # figure, ours, peer, theirs, ratio, target

    def ms(s):
        return f"{s * 1000:.3f} ms" if s < 1 else f"{s:.2f} s"

    with tempfile.TemporaryDirectory(prefix="vestrin-side-") as d:
        rng = random.Random(37)
        # optimum --json on 10 x 10, in the C locale and in Czech.
        small = write(d, "t10", *tasks.random_task(rng, 10, 10))
        same("10 x 10", cli_optimum(cli, small), tasks.glpsol_objective(small))
        for lang in ("C.UTF-8", "cs_CZ.UTF-8"):
            a, b, r = paired([[cli, "optimum", small + ".vsn", "--json"]], [["glpsol", "--lp", small + ".lp"]],
                             o.runs, 20, {"LANG": lang, "LC_ALL": ""})
            rows.append((f"optimum --json 10 x 10, whole process, LANG={lang}", ms(a), "glpsol --lp", ms(b), r,
                         "<= 1.0"))
        # 200 files in one call against 200 glpsol processes.
        bases = [write(d, f"b{k:03}", *tasks.random_task(rng, 10, 10)) for k in range(200)]
        a, b, r = paired([[cli, "optimum"] + [x + ".vsn" for x in bases] + ["--json"]],
                         [["glpsol", "--lp", x + ".lp"] for x in bases], max(5, o.runs // 20), 1)
        rows.append(("optimum --json, 200 files of 10 x 10 in one call", ms(a), "200 glpsol processes", ms(b), r,
                     "<= 0.05"))
        # The steps of 50 x 50 from the corner.
        rates, sa, sb = tasks.random_task(rng, 50, 50)
        big = write(d, "t50", rates, sa, sb)
        optimum50 = tasks.glpsol_objective(big)
        same("50 x 50", cli_optimum(cli, big), optimum50)
        last = json.loads(subprocess.run([cli, "steps", big + ".vsn", "--iterations", "last", "--json"],
                                         check=True, capture_output=True, text=True).stdout)
        same("steps 50 x 50", last["objective"], optimum50)
        a, b, r = paired([[cli, "steps", big + ".vsn", "--iterations", "last", "--json"]],
                         [["glpsol", "--lp", big + ".lp"]], max(20, o.runs // 4), 5)
        rows.append(("steps --iterations last --json 50 x 50, whole process", ms(a), "glpsol --lp, same LP", ms(b),
                     r, "<= 0.5"))
        # The assignment task of 50 x 50 (every margin 1).
        arates = [[rng.randint(0, 999) for _ in range(50)] for _ in range(50)]
        assign = write(d, "a50", arates, [1] * 50, [1] * 50)
        env = {"VESTRIN_BENCH_STEPS": big + ".vsn", "VESTRIN_BENCH_ASSIGN": assign + ".vsn"}
        g = google_medians(bench, env, 15)
        steps_s, steps_b = g["BM_PeerSteps"]
        same("steps in process", int(steps_b["objective"]), optimum50)

        import networkx as nx
        graph = nx.DiGraph()
        for i, x in enumerate(sa):
            graph.add_node(("D", i), demand=-x)
        for j, x in enumerate(sb):
            graph.add_node(("O", j), demand=x)
        for i in range(50):
            for j in range(50):
                graph.add_edge(("D", i), ("O", j), weight=rates[i][j])
        same("networkx", nx.network_simplex(graph)[0], optimum50)
        nx_s = in_process(lambda: nx.network_simplex(graph), 15)
        rows.append((f"steps 50 x 50 from the corner ({int(steps_b['tables'])} tables), in process", ms(steps_s),
                     "networkx network_simplex", ms(nx_s), steps_s / nx_s, "<= 0.25"))

        import numpy
        from scipy.optimize import linear_sum_assignment
        matrix = numpy.array(arates)
        rr, cc = linear_sum_assignment(matrix)
        scipy_opt = int(matrix[rr, cc].sum())
        scipy_s = in_process(lambda: linear_sum_assignment(matrix), 200)
        answer_s, answer_b = g["BM_PeerAssign/rounds:0"]
        rounds_s, _ = g["BM_PeerAssign/rounds:1"]
        lemon_s, lemon_b = g["BM_PeerAssignLemon"]
        same("assignment", int(answer_b["objective"]), int(lemon_b["objective"]))
        same("assignment", int(answer_b["objective"]), scipy_opt)
        rows.append(("Hungarian 50 x 50, the answer, in process", ms(answer_s), "LEMON network simplex", ms(lemon_s),
                     answer_s / lemon_s, "<= 1.0"))
        rows.append(("Hungarian 50 x 50, the answer, in process", ms(answer_s), "SciPy linear_sum_assignment",
                     ms(scipy_s), answer_s / scipy_s, "-"))
        rows.append(("Hungarian 50 x 50, every round kept (assign), in process", ms(rounds_s),
                     "LEMON network simplex", ms(lemon_s), rounds_s / lemon_s, "-"))
        # Peak memory on a 50 x 50 task with tight limits.
        limited = os.path.join(d, "l50.vsn")
        with open(limited, "wb") as f:
            f.write(reliability.limited_task(random.Random(1)))
        for what, args, target in (
                ("steps --json", ["steps", limited, "--json"], "<= 10 MB"),
                ("steps --iterations last --jsonl", ["steps", limited, "--iterations", "last", "--jsonl"], "-"),
                ("ranges", ["ranges", limited], "< 20 MB"),
                ("check (for scale)", ["check", limited], "-")):
            rss, _ = reliability.peak([cli] + args)
            rows.append((f"peak memory of {what}, 50 x 50 with tight limits", f"{rss:.1f} MB", "", "", None, target))

    stamp = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    print(f"vestrin-cli beside its peers on {machine()}, {stamp}")
    head = ("figure", "vestrin", "peer", "peer's", "ratio", "target")
    lines = [(f, a, p_, b, "" if r is None else f"{r:.3f}", t) for f, a, p_, b, r, t in rows]
    if o.markdown:
        print("| " + " | ".join(head) + " |")
        print("|" + "---|" * len(head))
        for line in lines:
            print("| " + " | ".join(line) + " |")
        return
    widths = [max(len(x[k]) for x in lines + [head]) for k in range(len(head))]
    for line in [head] + lines:
        print("  ".join(x.ljust(w) for x, w in zip(line, widths)).rstrip())


if __name__ == "__main__":
    main()
