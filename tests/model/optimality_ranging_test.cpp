// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Ranging by fresh optima: random tasks with and without route limits, the
// rate of every cell moved to both ends of its interval (and, where the
// basis is not degenerate, one unit beyond them), every pair of a supplier
// and a consumer changed to both ends of δ's interval, each against LEMON's
// optimum of the moved task; and a few tasks against glpsol --ranges.
#include <gtest/gtest.h>
#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

#include "methods/methods.h"
#include "optimality/ranging.h"
#include "tests/cli_support.h"

namespace {

using optimality::Bound;
using optimality::Ranges;
using optimality::StepsTask;

// LEMON's optimum of any integer rates and margins; empty when infeasible.
std::optional<std::int64_t> Optimum(const StepsTask& t) {
  using Graph = lemon::SmartDigraph;
  Graph g;
  Graph::NodeMap<std::int64_t> supply(g);
  Graph::ArcMap<std::int64_t> cost(g), upper(g);
  std::vector<Graph::Node> rows, cols;
  for (int i = 0; i < t.m; ++i) supply[rows.emplace_back(g.addNode())] = t.a[i];
  for (int j = 0; j < t.n; ++j) supply[cols.emplace_back(g.addNode())] = -t.b[j];
  const std::int64_t total = std::accumulate(t.a.begin(), t.a.end(), std::int64_t{0});
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      const Graph::Arc a = g.addArc(rows[i], cols[j]);
      const std::size_t k = static_cast<std::size_t>(i) * t.n + j;
      cost[a] = t.maximise ? -t.rate[k] : t.rate[k];
      upper[a] = std::min(t.limit[k], total);
    }
  }
  lemon::NetworkSimplex<Graph, std::int64_t, std::int64_t> simplex(g);
  simplex.supplyMap(supply).costMap(cost).upperMap(upper);
  if (simplex.run() != simplex.OPTIMAL) return std::nullopt;
  const std::int64_t c = simplex.totalCost<std::int64_t>();
  return t.maximise ? -c : c;
}

std::int64_t Cost(const StepsTask& t, const std::vector<std::int64_t>& x) {
  std::int64_t s = 0;
  for (std::size_t k = 0; k < x.size(); ++k) s += t.rate[k] * x[k];
  return s;
}

// The plan at the rate moved to `rate`: optimal there, or (beyond) beaten.
void ExpectAtRate(StepsTask t, const Ranges& r, std::size_t k, std::int64_t rate, bool beyond) {
  t.rate[k] = rate;
  const auto best = Optimum(t);
  ASSERT_TRUE(best);
  const std::int64_t plan = Cost(t, r.plan);
  if (!beyond) {
    EXPECT_EQ(plan, *best) << "the plan is not optimal at the rate " << rate;
  } else if (t.maximise) {
    EXPECT_GT(*best, plan) << "the plan is still optimal at the rate " << rate;
  } else {
    EXPECT_LT(*best, plan) << "the plan is still optimal at the rate " << rate;
  }
}

TEST(Ranges, EndsOfEveryIntervalHoldAgainstFreshOptima) {
  std::mt19937 rng(20261226);
  int checked = 0, degenerate = 0, beyond = 0, unbounded = 0, limited = 0, pairs = 0;
  for (int c = 0; c < 400; ++c) {
    auto task = cli_test::RandomTask(rng, 6, c % 3 == 0 ? 4 : 20);
    task->options[MezniZpusobilost] = static_cast<std::int8_t>(c % 2);
    const StepsTask t = optimality::StepsTaskOf(task->table, task->options);
    SCOPED_TRACE("task " + std::to_string(c));
    const Ranges r = optimality::SolveRanges(t, std::vector<std::int64_t>(t.rate.size(), 0));
    if (!Optimum(t)) {
      EXPECT_EQ(r.status, optimality::RangesStatus::Infeasible);
      continue;
    }
    ASSERT_EQ(r.status, optimality::RangesStatus::Optimal);
    ASSERT_EQ(r.objective, *Optimum(t));
    ASSERT_EQ(Cost(t, r.plan), r.objective);
    ++checked;
    degenerate += r.degenerate;
    for (std::size_t k = 0; k < r.cells.size(); ++k) {
      const optimality::CellRange& cell = r.cells[k];
      SCOPED_TRACE("cell " + std::to_string(cell.cell.i) + "," + std::to_string(cell.cell.j));
      EXPECT_EQ(cell.reduced_cost, t.rate[k] - r.u[cell.cell.i] - r.v[cell.cell.j]);
      if (cell.fixed) {
        EXPECT_FALSE(cell.from || cell.to);
        continue;
      }
      limited += cell.at_limit;
      unbounded += !cell.from || !cell.to;
      for (const auto& [end, sign] : {std::pair{cell.from, -1}, std::pair{cell.to, 1}}) {
        if (!end) continue;
        EXPECT_TRUE(sign < 0 ? end->value <= t.rate[k] : end->value >= t.rate[k]);
        ExpectAtRate(t, r, k, end->value, false);
        if (!r.degenerate) {
          ExpectAtRate(t, r, k, end->value + sign, true);
          ++beyond;
        }
      }
    }
    for (const optimality::PairRange& p : r.pairs) {
      const int i = p.pair.i, j = p.pair.j;
      SCOPED_TRACE("pair " + std::to_string(i) + "," + std::to_string(j));
      EXPECT_EQ(p.hkf_per_unit, r.u[i] + r.v[j]);
      ASSERT_TRUE(p.from);
      EXPECT_LE(p.from->value, 0);
      for (const std::optional<Bound>& end : {p.from, p.to}) {
        if (!end) continue;
        StepsTask moved = t;
        moved.a[i] += end->value;
        moved.b[j] += end->value;
        EXPECT_EQ(Optimum(moved), r.objective + end->value * p.hkf_per_unit) << "δ " << end->value;
        ++pairs;
      }
    }
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(checked, 250);
  EXPECT_GT(degenerate, 30);
  EXPECT_GT(beyond, 3000);
  EXPECT_GT(unbounded, 1000);
  EXPECT_GT(limited, 50);
  EXPECT_GT(pairs, 3000);
}

// A column of glpsol's sensitivity report as it prints it: "." for 0,
// "-Inf" and "+Inf" for the open ends.
struct GlpsolColumn {
  std::string from, to;  // the obj coef range
  std::string marginal;  // the reduced cost
};

// glpsol's sensitivity report of the same task as a linear programme.
std::vector<GlpsolColumn> GlpsolCoefRanges(const StepsTask& t, const std::string& dir) {
  std::ofstream lp(dir + "/task.lp");
  lp << (t.maximise ? "Maximize" : "Minimize") << "\n obj:";
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j)
      lp << " + " << t.rate[static_cast<std::size_t>(i) * t.n + j] << " x_" << i << "_" << j;
  }
  lp << "\nSubject To\n";
  for (int i = 0; i < t.m; ++i) {
    lp << " r" << i << ":";
    for (int j = 0; j < t.n; ++j) lp << " + x_" << i << "_" << j;
    lp << " = " << t.a[i] << "\n";
  }
  for (int j = 0; j < t.n; ++j) {
    lp << " c" << j << ":";
    for (int i = 0; i < t.m; ++i) lp << " + x_" << i << "_" << j;
    lp << " = " << t.b[j] << "\n";
  }
  lp << "Bounds\n";
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      const std::int64_t lim = t.limit[static_cast<std::size_t>(i) * t.n + j];
      if (lim != optimality::kNoLimit) lp << " 0 <= x_" << i << "_" << j << " <= " << lim << "\n";
    }
  }
  lp << "End\n";
  lp.close();
  const std::string command =
      "glpsol --lp " + dir + "/task.lp --ranges " + dir + "/ranges.txt >" + dir + "/glpsol.log 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  // Two lines a column: the first ends "... obj_lower value_at_break [var]",
  // the second "marginal upper activity obj_upper [value [var]]".
  std::ifstream report(dir + "/ranges.txt");
  std::vector<GlpsolColumn> ranges;
  std::string line;
  bool columns = false;
  while (std::getline(report, line)) {
    if (line.find("Column name") != std::string::npos) columns = true;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (!columns || w.size() < 8 || w[1].rfind("x_", 0) != 0) continue;
    std::string second;
    std::getline(report, second);
    std::istringstream words2(second);
    std::vector<std::string> w2;
    for (std::string s; words2 >> s;) w2.push_back(s);
    ranges.push_back({w[7], w2.size() > 3 ? w2[3] : "?", w2.empty() ? "?" : w2[0]});
  }
  return ranges;
}

std::string GlpkNumber(std::int64_t v) { return v == 0 ? "." : std::to_string(v) + ".00000"; }
std::string GlpkNumber(const std::optional<Bound>& end, bool lower) {
  if (!end) return lower ? "-Inf" : "+Inf";
  return GlpkNumber(end->value);
}

// Where the optimal basis is the only one (no basic cell at a bound, no
// non-basic reduced cost 0), glpsol's basis is ours and so are its ranges.
TEST(Ranges, AgreeWithGlpsolWhereTheOptimalBasisIsUnique) {
  if (std::system("command -v glpsol >/dev/null 2>&1") != 0) {
    if (const char* ci = std::getenv("CI"); ci != nullptr && std::string(ci) == "true") {
      FAIL() << "glpsol is missing (glpk-utils; scripts/install-deps.sh test installs it)";
    }
    GTEST_SKIP() << "glpsol is missing";
  }
  const std::filesystem::path dir = std::filesystem::path(VESTRIN_TEST_ARTIFACTS) / "ranges-glpsol";
  std::filesystem::create_directories(dir);
  std::mt19937 rng(7);
  int compared = 0;
  for (int c = 0; c < 200 && compared < 6; ++c) {
    auto task = cli_test::RandomTask(rng, 5, 30);
    task->options[MezniZpusobilost] = static_cast<std::int8_t>(c % 2);
    const StepsTask t = optimality::StepsTaskOf(task->table, task->options);
    const Ranges r = optimality::SolveRanges(t, std::vector<std::int64_t>(t.rate.size(), 0));
    if (r.status != optimality::RangesStatus::Optimal || r.degenerate) continue;
    bool unique = true;
    for (const auto& cell : r.cells) unique = unique && (cell.basic || cell.fixed || cell.reduced_cost != 0);
    if (!unique) continue;
    SCOPED_TRACE("task " + std::to_string(c));
    const auto glpk = GlpsolCoefRanges(t, dir.string());
    ASSERT_EQ(glpk.size(), r.cells.size());
    for (std::size_t k = 0; k < r.cells.size(); ++k) {
      if (r.cells[k].fixed) continue;  // a column fixed at 0 is ranged by glpsol, though nothing moves
      EXPECT_EQ(glpk[k].from, GlpkNumber(r.cells[k].from, true)) << "cell " << k;
      EXPECT_EQ(glpk[k].to, GlpkNumber(r.cells[k].to, false)) << "cell " << k;
      EXPECT_EQ(glpk[k].marginal, GlpkNumber(r.cells[k].reduced_cost)) << "cell " << k;
    }
    ++compared;
  }
  EXPECT_EQ(compared, 6);
}

}  // namespace
