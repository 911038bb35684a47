// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The optimality steps on a full 50 x 50 task from the north-west corner, with
// and without route limits (which bring the artificial lines in), against the
// exact optimum of the same task (BM_Optimum50x50 of the same run); the
// counters say how many tables the course had.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "cli/cli.h"
#include "methods/methods.h"
#include "optimality/steps.h"

namespace {

// Rates 0-999, limits 20-119 (enough for most tasks to have a distribution),
// margins 1-2000 evened out on the first line.
std::unique_ptr<cli::Task> StepsTask50(bool limits) {
  auto task = std::make_unique<cli::Task>();
  CTabulka& t = task->table;
  t.SetDim(kMaxDim, kMaxDim);
  std::mt19937 rng(11u);
  std::int64_t sa = 0, sb = 0;
  for (int k = 0; k < kMaxDim; ++k) {
    sa += t.Tab[k][kMargin].X = 1 + static_cast<std::int32_t>(rng() % 2000);
    sb += t.Tab[kMargin][k].X = 1 + static_cast<std::int32_t>(rng() % 2000);
    for (int j = 0; j < kMaxDim; ++j) {
      t.Tab[k][j].C = static_cast<std::uint16_t>(rng() % 1000);
      t.Tab[k][j].M = static_cast<std::uint16_t>(20 + rng() % 100);
    }
  }
  (sa > sb ? t.Tab[kMargin][0].X : t.Tab[0][kMargin].X) +=
      static_cast<std::int32_t>(sa > sb ? sa - sb : sb - sa);
  task->options[MezniZpusobilost] = limits ? 1 : 0;
  return task;
}

void BM_Steps50x50(benchmark::State& state) {
  auto task = StepsTask50(state.range(0) != 0);
  auto start = std::make_unique<cli::Task>(*task);
  SeverDistribution(start->table, start->options);
  const optimality::StepsTask t = optimality::StepsTaskOf(task->table, task->options);
  const auto x = optimality::AmountsOf(start->table);
  std::size_t tables = 0;
  for (auto _ : state) {
    const optimality::StepsResult r = optimality::SolveSteps(t, x);
    tables = r.iterations.size();
    benchmark::DoNotOptimize(r.objective);
  }
  state.counters["tables"] = static_cast<double>(tables);
}
BENCHMARK(BM_Steps50x50)->Arg(0)->Arg(1)->ArgName("limits")->Unit(benchmark::kMillisecond);

}  // namespace
