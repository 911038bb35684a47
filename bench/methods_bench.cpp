// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Each method on a full 50 x 50 task: random rates and limits, balanced
// margins, with and without "Mezni zpusobilost" (and "Reprezentant" for the
// methods that order by the working rates), through the pure cores. The
// best-element method is to take no longer than the exact optimum of a task
// of the same size (BM_Optimum50x50 of the same run).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

#include "methods/methods.h"

namespace {

std::unique_ptr<CTabulka> FullTask() {
  auto t = std::make_unique<CTabulka>();
  t->SetDim(kMaxDim, kMaxDim);
  std::mt19937 rng(7u);
  for (int i = 0; i < kMaxDim; ++i) {
    for (int j = 0; j < kMaxDim; ++j) {
      t->Tab[i][j].C = static_cast<std::uint16_t>(rng() % 1000);
      t->Tab[i][j].M = static_cast<std::uint16_t>(rng() % 100);
      t->Tab[i][j].C2 = 0;
    }
  }
  std::int64_t sa = 0;
  std::int64_t sb = 0;
  for (int i = 0; i < kMaxDim; ++i) sa += t->Tab[i][kMargin].X = 1 + static_cast<std::int32_t>(rng() % 2000);
  for (int j = 0; j < kMaxDim; ++j) sb += t->Tab[kMargin][j].X = 1 + static_cast<std::int32_t>(rng() % 2000);
  if (sa > sb)
    t->Tab[kMargin][0].X += static_cast<std::int32_t>(sa - sb);
  else
    t->Tab[0][kMargin].X += static_cast<std::int32_t>(sb - sa);
  return t;
}

template <bool (*DistributionCore)(CTabulka&, const std::int8_t (&)[kOptions])>
void BM_Method(benchmark::State& state) {
  auto t = FullTask();
  const auto repr = static_cast<std::int8_t>(state.range(1));
  const std::int8_t n[kOptions] = {0, 1, static_cast<std::int8_t>(state.range(0)), 0, repr, 0};
  if (repr) CountC2(*t, n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DistributionCore(*t, n));
    benchmark::ClobberMemory();
  }
}

void BM_CountC2(benchmark::State& state) {
  auto t = FullTask();
  const std::int8_t n[kOptions] = {0, 1, 1, 1, 1, 0};
  for (auto _ : state) {
    CountC2(*t, n);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_Method<SeverDistribution>)
    ->Name("Sever")
    ->ArgNames({"mezni", "repr"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Method<NejlepsiDistribution>)
    ->Name("Nejlepsi")
    ->ArgNames({"mezni", "repr"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Method<CentraDistribution>)
    ->Name("Centra")
    ->ArgNames({"mezni", "repr"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountC2)->Name("CountC2")->Unit(benchmark::kMicrosecond);
