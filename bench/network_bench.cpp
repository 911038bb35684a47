// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The time-minimising task on a full 50 x 50 task (rates 0-999 as times, with
// and without route limits), and transport through a network of 30 nodes (10
// suppliers, 10 transit points, 10 consumers, arcs with and without
// capacities), each from the model to the proven answer, every table kept.
// Each is to take less than 50 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "optimality/bottleneck.h"
#include "optimality/transship.h"

namespace {

using optimality::kNoLimit;

optimality::StepsTask FullTimes(bool limits) {
  optimality::StepsTask t;
  t.m = t.n = 50;
  std::mt19937 rng(11u);
  std::int64_t sa = 0, sb = 0;
  for (int i = 0; i < 50; ++i) sa += t.a.emplace_back(1 + static_cast<std::int64_t>(rng() % 2000));
  for (int j = 0; j < 50; ++j) sb += t.b.emplace_back(1 + static_cast<std::int64_t>(rng() % 2000));
  if (sa > sb) {
    t.b[0] += sa - sb;
  } else {
    t.a[0] += sb - sa;
  }
  for (int k = 0; k < 2500; ++k) {
    t.rate.push_back(static_cast<std::int64_t>(rng() % 1000));
    t.limit.push_back(limits ? 20 + static_cast<std::int64_t>(rng() % 400) : kNoLimit);
  }
  return t;
}

void BM_Bottleneck50x50(benchmark::State& state) {
  const optimality::StepsTask t = FullTimes(state.range(0) != 0);
  std::size_t thresholds = 0;
  for (auto _ : state) {
    const auto r = optimality::SolveBottleneck(t);
    thresholds = r.thresholds.size();
    benchmark::DoNotOptimize(r.total);
  }
  state.counters["thresholds"] = static_cast<double>(thresholds);
}

optimality::Network Network30(bool capacities) {
  optimality::Network net;
  std::mt19937 rng(5u);
  using optimality::NodeKind;
  for (int k = 0; k < 10; ++k)
    net.nodes.push_back(
        {"D" + std::to_string(k), NodeKind::Supplier, static_cast<std::int64_t>(50 + rng() % 100)});
  for (int k = 0; k < 10; ++k) net.nodes.push_back({"P" + std::to_string(k), NodeKind::Transit, 0});
  std::int64_t supply = 0;
  for (const auto& v : net.nodes) supply += v.amount;
  for (int k = 0; k < 10; ++k) {
    const std::int64_t share = k < 9 ? supply / 10 : supply - 9 * (supply / 10);
    net.nodes.push_back({"O" + std::to_string(k), NodeKind::Consumer, share});
  }
  // Suppliers to every transit point, transit points among themselves and to
  // every consumer, and a few direct routes.
  auto arc = [&](int u, int v) {
    const std::int64_t limit =
        capacities && rng() % 3 == 0 ? 100 + static_cast<std::int64_t>(rng() % 300) : kNoLimit;
    net.arcs.push_back({u, v, static_cast<std::int64_t>(rng() % 100), limit});
  };
  for (int s = 0; s < 10; ++s) {
    for (int p = 10; p < 20; ++p) arc(s, p);
    arc(s, 20 + s);
  }
  for (int p = 10; p < 20; ++p) {
    for (int q = 10; q < 20; ++q) {
      if (p != q && rng() % 3 == 0) arc(p, q);
    }
    for (int o = 20; o < 30; ++o) arc(p, o);
  }
  return net;
}

void BM_Transship30(benchmark::State& state) {
  const optimality::Network net = Network30(state.range(0) != 0);
  std::size_t tables = 0;
  for (auto _ : state) {
    const auto r = optimality::SolveTransship(net, 0);
    tables = r.steps.iterations.size();
    benchmark::DoNotOptimize(r.objective);
  }
  state.counters["tables"] = static_cast<double>(tables);
}

}  // namespace

BENCHMARK(BM_Bottleneck50x50)->ArgName("limits")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transship30)->ArgName("capacities")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
