#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# A random task as CSV for vestrin-cli import, the same for the same seed:
# rates 0-65535, and with --limits route limits around a hidden feasible
# plan (so that the task has a distribution) that keep many cells at their
# limit, which makes long courses of the optimality steps.
#   bench/steps_task.py SIZE [--limits] [--seed N] > task.csv
import argparse
import random

p = argparse.ArgumentParser()
p.add_argument("size", type=int)
p.add_argument("--limits", action="store_true")
p.add_argument("--seed", type=int, default=1)
a = p.parse_args()
r = random.Random(a.seed)
n = a.size
plan = [[r.randint(0, 400) if r.random() < 0.3 else 0 for _ in range(n)] for _ in range(n)]
rates = [[r.randint(0, 65535) for _ in range(n)] for _ in range(n)]
# One more unit on every route of the hidden plan, so that no margin is 0.
avail = [sum(row) + n for row in plan]
cap = [sum(plan[i][j] for i in range(n)) + n for j in range(n)]
lines = ["rates," + ",".join(f"O{j + 1}" for j in range(n)) + ",a"]
for i in range(n):
    lines.append(f"D{i + 1}," + ",".join(map(str, rates[i])) + f",{avail[i]}")
lines.append("b," + ",".join(map(str, cap)))
if a.limits:
    lines.append("limits," + ",".join(f"O{j + 1}" for j in range(n)))
    for i in range(n):
        lim = [plan[i][j] + 1 + r.randint(0, 120) for j in range(n)]
        lines.append(f"D{i + 1}," + ",".join(map(str, lim)))
    lines.append("options,min,limits")
print("\n".join(lines))
