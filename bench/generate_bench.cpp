// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The search of vestrin-cli generate without its files: 30 tasks of 4 x 5
// from Vogel's start with 2-3 improvements, a degenerate table during the
// steps and a unique optimum; the counter says how many candidates it drew.
#include <benchmark/benchmark.h>

#include "optimality/generate.h"

namespace {

void BM_Generate30Vogel4x5(benchmark::State& state) {
  optimality::ExerciseRequest request;
  request.rows = {4, 4};
  request.columns = {5, 5};
  request.start = optimality::StartMethod::Vogel;
  request.iterations = optimality::Range{2, 3};
  request.degenerate = optimality::Degeneracy::During;
  request.unique = true;
  std::uint64_t candidates = 0;
  for (auto _ : state) {
    const optimality::GenerateResult r = optimality::Generate(request, 1, 30, 60.0);
    candidates = r.candidates;
    benchmark::DoNotOptimize(r.tasks.data());
  }
  state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_Generate30Vogel4x5)->Unit(benchmark::kMillisecond);

}  // namespace
