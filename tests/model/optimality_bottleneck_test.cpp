// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The time-minimising task on random tasks of 1 to 50 suppliers and
// consumers, with and without route limits, each answer held against LEMON on
// the task itself: the plan meets every margin and limit within its time T;
// at the next lower time in the task no plan exists (a maximum flow); among
// the plans of time T none costs less (a minimum-cost flow on those routes);
// every threshold's plan is faster than the threshold, and every cut is a
// proof (its consumers need more than the routes open to them can bring).
#include <gtest/gtest.h>
#include <lemon/network_simplex.h>
#include <lemon/preflow.h>
#include <lemon/smart_graph.h>

#include <numeric>
#include <optional>
#include <random>

#include "optimality/bottleneck.h"

namespace {

using optimality::BottleneckCut;
using optimality::BottleneckResult;
using optimality::BottleneckStatus;
using optimality::kNoLimit;
using optimality::StepsTask;

using Graph = lemon::SmartDigraph;
constexpr std::int64_t kLots = std::int64_t{1} << 40;

bool Fictitious(const StepsTask& t, int i, int j) {
  return i == t.fictitious_row || j == t.fictitious_column;
}
std::size_t K(const StepsTask& t, int i, int j) { return static_cast<std::size_t>(i) * t.n + j; }
// A route of the task open when the routes of time >= below are forbidden.
bool Open(const StepsTask& t, int i, int j, std::int64_t below) {
  return t.limit[K(t, i, j)] != 0 && (Fictitious(t, i, j) || t.rate[K(t, i, j)] < below);
}

// The most that the open routes carry from the suppliers to the consumers.
std::int64_t MaxFlow(const StepsTask& t, std::int64_t below) {
  Graph g;
  Graph::ArcMap<std::int64_t> cap(g);
  const Graph::Node s = g.addNode(), z = g.addNode();
  std::vector<Graph::Node> rows, cols;
  for (int i = 0; i < t.m; ++i)
    cap[g.addArc(s, rows.emplace_back(g.addNode()))] = t.a[static_cast<std::size_t>(i)];
  for (int j = 0; j < t.n; ++j)
    cap[g.addArc(cols.emplace_back(g.addNode()), z)] = t.b[static_cast<std::size_t>(j)];
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      if (!Open(t, i, j, below)) continue;
      const std::int64_t l = t.limit[K(t, i, j)];
      cap[g.addArc(rows[static_cast<std::size_t>(i)], cols[static_cast<std::size_t>(j)])] =
          l == kNoLimit ? kLots : l;
    }
  }
  lemon::Preflow<Graph, Graph::ArcMap<std::int64_t>> flow(g, cap, s, z);
  flow.run();
  return flow.flowValue();
}

// The least total Σ C·X over the open routes; empty when there is no plan.
std::optional<std::int64_t> MinCost(const StepsTask& t, std::int64_t below) {
  Graph g;
  Graph::NodeMap<std::int64_t> supply(g);
  Graph::ArcMap<std::int64_t> cost(g), upper(g);
  std::vector<Graph::Node> rows, cols;
  for (int i = 0; i < t.m; ++i) supply[rows.emplace_back(g.addNode())] = t.a[static_cast<std::size_t>(i)];
  for (int j = 0; j < t.n; ++j) supply[cols.emplace_back(g.addNode())] = -t.b[static_cast<std::size_t>(j)];
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      if (!Open(t, i, j, below)) continue;
      const Graph::Arc e = g.addArc(rows[static_cast<std::size_t>(i)], cols[static_cast<std::size_t>(j)]);
      cost[e] = t.rate[K(t, i, j)];
      const std::int64_t l = t.limit[K(t, i, j)];
      upper[e] = l == kNoLimit ? kLots : l;
    }
  }
  lemon::NetworkSimplex<Graph, std::int64_t, std::int64_t> simplex(g);
  simplex.costMap(cost).upperMap(upper).supplyMap(supply);
  if (simplex.run() != lemon::NetworkSimplex<Graph, std::int64_t, std::int64_t>::OPTIMAL) return std::nullopt;
  return simplex.totalCost();
}

// The cut proves that no plan uses only the routes open below `below`: the
// suppliers outside it reach its consumers only by limited routes, adding up
// to `limited`, and offer + limited < need.
void ExpectProof(const StepsTask& t, const BottleneckCut& c, std::int64_t below) {
  std::vector<char> in_cut(static_cast<std::size_t>(t.m), 0);
  std::int64_t offer = 0, need = 0, limited = 0;
  for (const int i : c.suppliers)
    in_cut[static_cast<std::size_t>(i)] = 1, offer += t.a[static_cast<std::size_t>(i)];
  for (const int j : c.consumers) {
    need += t.b[static_cast<std::size_t>(j)];
    for (int i = 0; i < t.m; ++i) {
      if (in_cut[static_cast<std::size_t>(i)] != 0 || !Open(t, i, j, below)) continue;
      ASSERT_NE(t.limit[K(t, i, j)], kNoLimit) << "D" << i + 1 << " O" << j + 1 << " is open without a limit";
      limited += t.limit[K(t, i, j)];
    }
  }
  EXPECT_EQ(offer, c.offer);
  EXPECT_EQ(need, c.need);
  EXPECT_EQ(limited, c.limited);
  EXPECT_LT(offer + limited, need);
}

void ExpectPlan(const StepsTask& t, const std::vector<std::int64_t>& x, std::int64_t below_or_at) {
  for (int i = 0; i < t.m; ++i) {
    std::int64_t row = 0;
    for (int j = 0; j < t.n; ++j) {
      const std::int64_t v = x[K(t, i, j)];
      EXPECT_GE(v, 0);
      EXPECT_LE(v, t.limit[K(t, i, j)]);
      if (v > 0 && !Fictitious(t, i, j)) {
        EXPECT_LE(t.rate[K(t, i, j)], below_or_at);
      }
      row += v;
    }
    EXPECT_EQ(row, t.a[static_cast<std::size_t>(i)]);
  }
  for (int j = 0; j < t.n; ++j) {
    std::int64_t column = 0;
    for (int i = 0; i < t.m; ++i) column += x[K(t, i, j)];
    EXPECT_EQ(column, t.b[static_cast<std::size_t>(j)]);
  }
}

StepsTask RandomTask(std::mt19937& rng, int m, int n, bool limits) {
  auto pick = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
  };
  StepsTask t;
  t.m = m, t.n = n;
  for (int i = 0; i < m; ++i) t.a.push_back(pick(1, 30));
  const std::int64_t total = std::accumulate(t.a.begin(), t.a.end(), std::int64_t{0});
  // Capacities of at least 1 that add up to the total, when n allows it.
  t.b.assign(static_cast<std::size_t>(n), 1);
  std::int64_t rest = total - n;
  if (rest < 0) {
    t.a.back() -= rest;
    rest = 0;
  }
  for (std::int64_t k = 0; k < rest; ++k) ++t.b[static_cast<std::size_t>(pick(0, n - 1))];
  const std::int64_t top = pick(0, 2) == 0 ? 65535 : pick(1, 40);
  for (int k = 0; k < m * n; ++k) {
    t.rate.push_back(pick(0, top));
    t.limit.push_back(limits ? pick(0, 3) == 0 ? 0 : pick(0, 25) : kNoLimit);
  }
  return t;
}

void ExpectAnswer(const StepsTask& t, const BottleneckResult& r) {
  const std::int64_t total = std::accumulate(t.a.begin(), t.a.end(), std::int64_t{0});
  if (r.status == BottleneckStatus::Infeasible) {
    EXPECT_LT(MaxFlow(t, kLots), total);
    ExpectProof(t, r.cut, kLots);
    return;
  }
  ASSERT_EQ(r.status, BottleneckStatus::Optimal);
  ExpectPlan(t, r.plan, r.time);
  EXPECT_EQ(optimality::PlanTime(t, r.plan), r.time);
  // The next lower time present among the real routes admits no plan.
  std::int64_t lower = -1;
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      if (!Fictitious(t, i, j) && t.rate[K(t, i, j)] < r.time) lower = std::max(lower, t.rate[K(t, i, j)]);
    }
  }
  if (lower >= 0) {
    EXPECT_LT(MaxFlow(t, lower + 1), total);
  }
  EXPECT_EQ(MinCost(t, r.time + 1), r.total);
  // The thresholds fall, each feasible one with a plan below it; the last
  // one fails at T with its proof.
  ASSERT_FALSE(r.thresholds.empty());
  EXPECT_EQ(r.thresholds.front().time, r.first_time);
  for (std::size_t k = 0; k < r.thresholds.size(); ++k) {
    const auto& th = r.thresholds[k];
    if (k + 1 < r.thresholds.size()) {
      ASSERT_TRUE(th.feasible);
      ExpectPlan(t, th.plan, th.time - 1);
      EXPECT_EQ(r.thresholds[k + 1].time, th.plan_time);
    } else {
      ASSERT_FALSE(th.feasible);
      EXPECT_EQ(th.time, r.time);
      ExpectProof(t, th.cut, th.time);
    }
  }
  // The proof of the least total: u + v = C on the basis, C - u - v >= 0 at
  // 0 and <= 0 at the limit on every open route.
  const auto& last = r.steps.iterations.back();
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      if (r.allowed.limit[K(t, i, j)] == 0) continue;
      const auto d = last.Reduced(i, j);
      EXPECT_EQ(d.k, 0);
      if (last.X(i, j) < r.allowed.limit[K(t, i, j)]) {
        EXPECT_GE(d.c, 0);
      }
      if (last.X(i, j) > 0) {
        EXPECT_LE(d.c, 0);
      }
    }
  }
}

TEST(Bottleneck, RandomTasksHaveTheLeastTimeAndThenTheLeastTotal) {
  std::mt19937 rng(31);
  int infeasible = 0, optimal = 0;
  for (int round = 0; round < 240; ++round) {
    SCOPED_TRACE(round);
    const bool limits = round % 2 == 1;
    const int big = round % 10 == 0 ? 50 : 12;
    const int m = std::uniform_int_distribution<int>(1, big)(rng),
              n = std::uniform_int_distribution<int>(1, big)(rng);
    const StepsTask t = RandomTask(rng, m, n, limits);
    const BottleneckResult r = optimality::SolveBottleneck(t);
    ExpectAnswer(t, r);
    (r.status == BottleneckStatus::Infeasible ? infeasible : optimal) += 1;
  }
  // The draw reaches both ends: tasks that the limits make infeasible, and
  // solved ones.
  EXPECT_GT(infeasible, 10);
  EXPECT_GT(optimal, 100);
}

// A fictitious consumer's routes take no time: its slow rate neither sets the
// time of a plan nor is forbidden, and what it takes costs at its rate.
TEST(Bottleneck, AFictitiousLineTakesNoTime) {
  StepsTask t;
  t.m = 2, t.n = 3;
  t.a = {10, 10};
  t.b = {6, 6, 8};
  t.rate = {5, 9, 90, 7, 3, 90};
  t.limit.assign(6, kNoLimit);
  t.fictitious_column = 2;
  const BottleneckResult r = optimality::SolveBottleneck(t);
  ASSERT_EQ(r.status, BottleneckStatus::Optimal);
  EXPECT_EQ(r.time, 5);  // O1 from D1 at 5, O2 from D2 at 3
  EXPECT_EQ(r.total, 6 * 5 + 6 * 3 + 8 * 90);
  ExpectAnswer(t, r);
}

}  // namespace
