// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The engines beside their peers on the same task, in this process: the steps
// from the north-west corner (networkx's network_simplex is timed on the same
// file by bench/side_by_side.py), and the answer of an assignment task by the
// Hungarian method in O(k³) and with every round against LEMON's network
// simplex on the same assignment. The tasks are read from the files named by
// VESTRIN_BENCH_STEPS and VESTRIN_BENCH_ASSIGN (task files); without them,
// from built-in random 50 x 50 tasks.
//
// The benchmark binary allocates as vestrin-cli does (the trim threshold of
// cli/main.cpp), so that a benchmark's figure does not depend on which ran
// before it.
#include <benchmark/benchmark.h>
#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "cli/cli.h"
#include "files/files.h"
#include "methods/methods.h"
#include "optimality/assignment.h"
#include "optimality/steps.h"

namespace {

const bool kToolsMalloc = [] { return mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1; }();

// The task of the file named by the variable, or a random one: rates 0-999,
// margins 1 for an assignment, else 1-2000 evened out on the first line.
std::unique_ptr<cli::Task> TaskOf(const char* variable, bool assignment) {
  auto task = std::make_unique<cli::Task>();
  if (const char* name = std::getenv(variable)) {
    std::ifstream in(name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (DecodeTask(bytes.data(), bytes.size(), task->table, task->options) == ReadStatus::Complete) {
      task->table.SetDim(task->table.DimX, task->table.DimY);
      return task;
    }
    std::abort();
  }
  CTabulka& t = task->table;
  t.SetDim(kMaxDim, kMaxDim);
  std::mt19937 rng(23u);
  std::int64_t sa = 0, sb = 0;
  for (int k = 0; k < kMaxDim; ++k) {
    sa += t.Tab[k][kMargin].X = assignment ? 1 : 1 + static_cast<std::int32_t>(rng() % 2000);
    sb += t.Tab[kMargin][k].X = assignment ? 1 : 1 + static_cast<std::int32_t>(rng() % 2000);
    for (int j = 0; j < kMaxDim; ++j) t.Tab[k][j].C = static_cast<std::uint16_t>(rng() % 1000);
  }
  (sa > sb ? t.Tab[kMargin][0].X : t.Tab[0][kMargin].X) +=
      static_cast<std::int32_t>(sa > sb ? sa - sb : sb - sa);
  return task;
}

void BM_PeerSteps(benchmark::State& state) {
  auto task = TaskOf("VESTRIN_BENCH_STEPS", false);
  auto start = std::make_unique<cli::Task>(*task);
  SeverDistribution(start->table, start->options);
  const optimality::StepsTask t = optimality::StepsTaskOf(task->table, task->options);
  const auto x = optimality::AmountsOf(start->table);
  long tables = 0;
  std::int64_t objective = 0;
  for (auto _ : state) {
    const optimality::StepsResult r = optimality::SolveSteps(t, x);
    tables = r.tables;
    objective = r.objective;
    benchmark::DoNotOptimize(r.objective);
  }
  state.counters["tables"] = static_cast<double>(tables);
  state.counters["objective"] = static_cast<double>(objective);
}
BENCHMARK(BM_PeerSteps)->Unit(benchmark::kMicrosecond);

void BM_PeerAssign(benchmark::State& state) {
  auto task = TaskOf("VESTRIN_BENCH_ASSIGN", true);
  const optimality::StepsTask t = optimality::StepsTaskOf(task->table, task->options);
  const auto detail =
      state.range(0) != 0 ? optimality::AssignmentDetail::Rounds : optimality::AssignmentDetail::Answer;
  std::int64_t objective = 0;
  for (auto _ : state) {
    const optimality::AssignmentResult r = optimality::SolveAssignment(t, detail);
    objective = r.objective;
    benchmark::DoNotOptimize(r.objective);
  }
  state.counters["objective"] = static_cast<double>(objective);
}
BENCHMARK(BM_PeerAssign)->Arg(0)->Arg(1)->ArgName("rounds")->Unit(benchmark::kMicrosecond);

// LEMON's network simplex on the same assignment: a unit supply at every row,
// a unit demand at every column, the rates as costs, the graph built anew
// each time as SolveAssignment builds its matrix.
void BM_PeerAssignLemon(benchmark::State& state) {
  auto task = TaskOf("VESTRIN_BENCH_ASSIGN", true);
  const optimality::StepsTask t = optimality::StepsTaskOf(task->table, task->options);
  using Graph = lemon::SmartDigraph;
  std::int64_t objective = 0;
  for (auto _ : state) {
    Graph g;
    Graph::NodeMap<std::int64_t> supply(g);
    Graph::ArcMap<std::int64_t> cost(g);
    std::vector<Graph::Node> rows(static_cast<std::size_t>(t.m)), columns(static_cast<std::size_t>(t.n));
    for (auto& r : rows) supply[r = g.addNode()] = 1;
    for (auto& c : columns) supply[c = g.addNode()] = -1;
    for (int i = 0; i < t.m; ++i) {
      for (int j = 0; j < t.n; ++j) {
        cost[g.addArc(rows[i], columns[j])] =
            (t.maximise ? -1 : 1) * t.rate[static_cast<std::size_t>(i) * t.n + j];
      }
    }
    lemon::NetworkSimplex<Graph, std::int64_t, std::int64_t> simplex(g);
    simplex.supplyMap(supply).costMap(cost);
    simplex.run();
    objective = simplex.totalCost();
    benchmark::DoNotOptimize(objective);
  }
  state.counters["objective"] = static_cast<double>(t.maximise ? -objective : objective);
}
BENCHMARK(BM_PeerAssignLemon)->Unit(benchmark::kMicrosecond);

}  // namespace
