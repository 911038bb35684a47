// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The Hungarian method by certificate: random unit-margin tasks of 1 to 50
// suppliers and consumers, minimised and maximised, some with forbidden
// cells, each against LEMON's optimum of the same task made square, and each
// with its proof checked on its own, by the rounds and by the answer alone;
// the grade of a student's assignment with its pair exchange.
#include <gtest/gtest.h>

#include <random>

#include "optimality/assignment.h"
#include "optimality/optimum.h"

namespace {

using optimality::AssignmentResult;
using optimality::AssignmentStatus;
using optimality::Cell;
using optimality::kForbidden;
using optimality::StepsTask;

// A unit-margin task; about `forbid` per cent of its cells have the limit 0.
StepsTask RandomAssignment(std::mt19937& rng, int m, int n, int max_rate, int forbid) {
  StepsTask t;
  t.m = m;
  t.n = n;
  t.a.assign(m, 1);
  t.b.assign(n, 1);
  t.maximise = rng() % 2 == 0;
  for (int c = 0; c < m * n; ++c) {
    t.rate.push_back(std::uniform_int_distribution<int>(0, max_rate)(rng));
    t.limit.push_back(static_cast<int>(rng() % 100) < forbid ? 0 : optimality::kNoLimit);
  }
  return t;
}

// LEMON's optimum of the square task: dummy lines at the rate 0, forbidden
// cells closed by the route limit 0.
optimality::Optimum LemonOptimum(const StepsTask& t) {
  const int k = std::max(t.m, t.n);
  CTabulka tab;
  tab.SetDim(k, k);
  for (int i = 0; i < k; ++i) {
    tab.Tab[i][kMargin].X = 1;
    tab.Tab[kMargin][i].X = 1;
    for (int j = 0; j < k; ++j) {
      const bool real = i < t.m && j < t.n;
      const std::size_t c = static_cast<std::size_t>(i) * t.n + j;
      tab.Tab[i][j].C = real ? static_cast<std::uint16_t>(t.rate[c]) : 0;
      tab.Tab[i][j].M = real && t.limit[c] == 0 ? 0 : 1;
    }
  }
  std::int8_t options[kOptions] = {
      static_cast<std::int8_t>(t.maximise), static_cast<std::int8_t>(!t.maximise), 1, 0, 0, 0};
  return optimality::SolveOptimum(tab, options, 10);
}

// The proof on its own: a perfect matching of the square over allowed cells,
// u + v on the right side of every allowed rate (dummy cells 0), equal on the
// matching, and the sums giving the objective of the real pairs.
void ExpectProof(const StepsTask& t, const AssignmentResult& r) {
  const int k = std::max(t.m, t.n);
  ASSERT_EQ(r.k, k);
  ASSERT_EQ(static_cast<int>(r.column_of.size()), k);
  ASSERT_EQ(static_cast<int>(r.u.size()), k);
  ASSERT_EQ(static_cast<int>(r.v.size()), k);
  auto rate = [&](int i, int j) -> std::int64_t {
    if (i >= t.m || j >= t.n) return 0;
    const std::size_t c = static_cast<std::size_t>(i) * t.n + j;
    return t.limit[c] == 0 ? kForbidden : t.rate[c];
  };
  std::vector<char> used(static_cast<std::size_t>(k), 0);
  std::int64_t objective = 0, duals = 0;
  std::vector<Cell> real;
  for (int i = 0; i < k; ++i) {
    const int j = r.column_of[i];
    ASSERT_TRUE(j >= 0 && j < k && !used[j]) << "row " << i;
    used[j] = 1;
    ASSERT_NE(rate(i, j), kForbidden) << "row " << i << " on a forbidden cell";
    EXPECT_EQ(r.u[i] + r.v[j], rate(i, j)) << "pair " << i << "," << j;
    if (i < t.m && j < t.n) {
      objective += rate(i, j);
      real.push_back({i, j});
    }
    duals += r.u[i] + r.v[i];
  }
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      if (rate(i, j) == kForbidden) continue;
      if (t.maximise) {
        EXPECT_GE(r.u[i] + r.v[j], rate(i, j)) << i << "," << j;
      } else {
        EXPECT_LE(r.u[i] + r.v[j], rate(i, j)) << i << "," << j;
      }
    }
  }
  EXPECT_EQ(r.objective, objective);
  EXPECT_EQ(duals, objective);
  EXPECT_EQ(r.assignment, real);
}

// Every round's lines cover every zero, are as many as the stars, and the
// stars are zeros on distinct lines; the last round has k of them.
void ExpectRounds(const AssignmentResult& r) {
  ASSERT_FALSE(r.iterations.empty());
  const std::vector<std::int64_t>* before = &r.reduced;
  for (const auto& it : r.iterations) {
    EXPECT_EQ(it.rows.size() + it.columns.size(), it.starred.size());
    std::vector<char> row_line(static_cast<std::size_t>(r.k), 0),
        column_line(static_cast<std::size_t>(r.k), 0);
    for (const int i : it.rows) row_line[i] = 1;
    for (const int j : it.columns) column_line[j] = 1;
    for (int i = 0; i < r.k; ++i) {
      for (int j = 0; j < r.k; ++j) {
        const std::int64_t w = r.At(*before, i, j);
        EXPECT_TRUE(w == kForbidden || w >= 0);
        if (w == 0) {
          EXPECT_TRUE(row_line[i] || column_line[j]) << "zero " << i << "," << j << " uncovered";
        }
      }
    }
    for (const Cell s : it.starred) EXPECT_EQ(r.At(*before, s.i, s.j), 0);
    EXPECT_EQ(it.smallest.has_value(), static_cast<int>(it.starred.size()) < r.k);
    before = &it.matrix;
  }
  EXPECT_EQ(static_cast<int>(r.iterations.back().starred.size()), r.k);
}

TEST(Assignment, RandomTasksMeetLemonsOptimumWithTheirProof) {
  std::mt19937 rng(20261226);
  int infeasible = 0, rounds = 0, rectangular = 0;
  for (int c = 0; c < 300; ++c) {
    const bool small = c % 3 != 0;
    std::uniform_int_distribution<int> dim(1, small ? 7 : 50);
    const int forbid[] = {0, 0, 0, 30, 75};
    const StepsTask t = RandomAssignment(rng, dim(rng), dim(rng), c % 4 == 0 ? 3 : 999, forbid[c % 5]);
    SCOPED_TRACE("task " + std::to_string(c) + ": " + std::to_string(t.m) + " x " + std::to_string(t.n));
    const AssignmentResult r = optimality::SolveAssignment(t);
    // The answer alone, by shortest paths, with a proof of its own.
    const AssignmentResult answer = optimality::SolveAssignment(t, optimality::AssignmentDetail::Answer);
    const optimality::Optimum lemon = LemonOptimum(t);
    if (lemon.status == optimality::OptimumStatus::Infeasible) {
      ++infeasible;
      EXPECT_EQ(r.status, AssignmentStatus::Infeasible);
      EXPECT_EQ(r.assignable, lemon.placeable);
      EXPECT_EQ(answer.status, AssignmentStatus::Infeasible);
      EXPECT_EQ(answer.assignable, lemon.placeable);
      continue;
    }
    ASSERT_EQ(r.status, AssignmentStatus::Optimal);
    EXPECT_EQ(r.objective, lemon.objective);
    ExpectProof(t, r);
    ASSERT_EQ(answer.status, AssignmentStatus::Optimal);
    EXPECT_EQ(answer.objective, lemon.objective);
    ExpectProof(t, answer);
    EXPECT_TRUE(answer.iterations.empty());
    ExpectRounds(r);
    rounds += static_cast<int>(r.iterations.size());
    rectangular += t.m != t.n;
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_GT(infeasible, 10);
  EXPECT_GT(rectangular, 200);
  EXPECT_GT(rounds, 600);
}

TEST(Assignment, MarginOtherThanOneIsNotAnAssignmentTask) {
  StepsTask t{2, 2, {1, 1}, {2, 0}, {1, 2, 3, 4}, std::vector<std::int64_t>(4, optimality::kNoLimit), false};
  const AssignmentResult r = optimality::SolveAssignment(t);
  EXPECT_EQ(r.status, AssignmentStatus::NotAssignment);
  ASSERT_TRUE(r.not_unit);
  EXPECT_EQ(*r.not_unit, (Cell{-1, 0}));
  EXPECT_EQ(r.margin, 2);
}

// A student's assignment: what keeps it from being one, or how good it is
// and the best exchange of two pairs; in a rectangular task a row may move
// to a free column (a dummy row's pair).
TEST(Assignment, GradeFindsTheBestPairExchange) {
  struct Case {
    const char* name;
    int m, n;
    std::vector<std::int64_t> rate, limit, x;
    bool maximise;
    bool perfect;
    std::int64_t objective, optimum;
    std::optional<optimality::PairExchange> exchange;
    std::vector<Cell> bad_cells;
    std::vector<int> bad_rows, bad_columns;
  };
  constexpr std::int64_t N = optimality::kNoLimit;
  const Case cases[] = {
      {"optimal",
       3,
       3,
       {15, 10, 9, 9, 15, 10, 10, 12, 8},
       {N, N, N, N, N, N, N, N, N},
       {0, 1, 0, 1, 0, 0, 0, 0, 1},
       false,
       true,
       27,
       27,
       std::nullopt,
       {},
       {},
       {}},
      {"diagonal",
       3,
       3,
       {15, 10, 9, 9, 15, 10, 10, 12, 8},
       {N, N, N, N, N, N, N, N, N},
       {1, 0, 0, 0, 1, 0, 0, 0, 1},
       false,
       true,
       38,
       27,
       optimality::PairExchange{{0, 0}, {1, 1}, 11},
       {},
       {},
       {}},
      {"maximised",
       2,
       2,
       {5, 1, 2, 7},
       {N, N, N, N},
       {0, 1, 1, 0},
       true,
       true,
       3,
       12,
       optimality::PairExchange{{0, 1}, {1, 0}, 9},
       {},
       {},
       {}},
      {"free column",
       2,
       3,
       {4, 9, 1, 2, 3, 8},
       {N, N, N, N, N, N},
       {0, 1, 0, 1, 0, 0},
       false,
       true,
       11,
       3,
       optimality::PairExchange{{0, 1}, {2, 2}, 8},
       {},
       {},
       {}},
      {"forbidden swap",
       2,
       2,
       {1, 2, 3, 1},
       {N, 0, N, N},
       {1, 0, 0, 1},
       false,
       true,
       2,
       2,
       std::nullopt,
       {},
       {},
       {}},
      {"broken",
       2,
       2,
       {1, 2, 3, 4},
       {N, 0, N, N},
       {1, 1, 0, 2},
       false,
       false,
       11,
       5,
       std::nullopt,
       {{0, 1}, {1, 1}},
       {0, 1},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StepsTask t{
        c.m,     c.n,       std::vector<std::int64_t>(c.m, 1), std::vector<std::int64_t>(c.n, 1), c.rate,
        c.limit, c.maximise};
    const optimality::AssignmentGrade g = optimality::GradeAssignment(t, c.x);
    EXPECT_EQ(g.perfect, c.perfect);
    EXPECT_EQ(g.objective, c.objective);
    EXPECT_EQ(g.optimum, c.optimum);
    EXPECT_EQ(g.optimal, c.perfect && c.objective == c.optimum);
    EXPECT_EQ(g.exchange.has_value(), c.exchange.has_value());
    if (g.exchange && c.exchange) {
      EXPECT_EQ(g.exchange->first, c.exchange->first);
      EXPECT_EQ(g.exchange->second, c.exchange->second);
      EXPECT_EQ(g.exchange->gain, c.exchange->gain);
    }
    EXPECT_EQ(g.bad_cells, c.bad_cells);
    EXPECT_EQ(g.bad_rows, c.bad_rows);
    EXPECT_EQ(g.bad_columns, c.bad_columns);
  }
}

}  // namespace
