// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The Hungarian method on a 50 x 50 assignment task with every round kept,
// and the ranging of a 50 x 50 transportation task: the steps from the
// north-west corner alone (ranging:0) and with the ranging on their optimal
// basis (ranging:1), so that the difference is what the ranging adds; the
// counters say how many rounds and how many intervals were worked out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "optimality/assignment.h"
#include "optimality/ranging.h"

namespace {

// Rates 0-999; margins 1 for the assignment, 1-2000 evened out on the first
// line for the transportation task.
optimality::StepsTask Task50(bool assignment) {
  optimality::StepsTask t;
  t.m = t.n = 50;
  std::mt19937 rng(11u);
  std::int64_t sa = 0, sb = 0;
  for (int k = 0; k < 50; ++k) {
    sa += t.a.emplace_back(assignment ? 1 : 1 + static_cast<std::int64_t>(rng() % 2000));
    sb += t.b.emplace_back(assignment ? 1 : 1 + static_cast<std::int64_t>(rng() % 2000));
  }
  (sa > sb ? t.b[0] : t.a[0]) += sa > sb ? sa - sb : sb - sa;
  for (int c = 0; c < 50 * 50; ++c) {
    t.rate.push_back(static_cast<std::int64_t>(rng() % 1000));
    t.limit.push_back(optimality::kNoLimit);
  }
  return t;
}

void BM_Assign50x50(benchmark::State& state) {
  const optimality::StepsTask t = Task50(true);
  std::size_t rounds = 0;
  for (auto _ : state) {
    const optimality::AssignmentResult r = optimality::SolveAssignment(t);
    rounds = r.iterations.size();
    benchmark::DoNotOptimize(r.objective);
  }
  state.counters["rounds"] = static_cast<double>(rounds);
}
BENCHMARK(BM_Assign50x50)->Unit(benchmark::kMillisecond);

// The north-west corner of the task, as the ranges command starts.
std::vector<std::int64_t> Corner(const optimality::StepsTask& t) {
  std::vector<std::int64_t> x(t.rate.size(), 0), ra = t.a, rb = t.b;
  for (int i = 0, j = 0; i < t.m && j < t.n;) {
    const std::int64_t q = std::min(ra[i], rb[j]);
    x[static_cast<std::size_t>(i) * t.n + j] = q;
    ra[i] -= q;
    rb[j] -= q;
    if (ra[i] == 0) ++i;
    if (rb[j] == 0 && j < t.n) ++j;
  }
  return x;
}

void BM_Ranges50x50(benchmark::State& state) {
  const optimality::StepsTask t = Task50(false);
  const std::vector<std::int64_t> start = Corner(t);
  std::size_t intervals = 0;
  for (auto _ : state) {
    if (state.range(0) == 0) {
      benchmark::DoNotOptimize(optimality::SolveSteps(t, start).objective);
      continue;
    }
    const optimality::Ranges r = optimality::SolveRanges(t, start);
    intervals = r.cells.size() + r.pairs.size();
    benchmark::DoNotOptimize(r.objective);
  }
  state.counters["intervals"] = static_cast<double>(intervals);
}
BENCHMARK(BM_Ranges50x50)->Arg(0)->Arg(1)->ArgName("ranging")->Unit(benchmark::kMillisecond);

}  // namespace
