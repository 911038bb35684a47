// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The exact optimum against independent checks: GLPK's linear programme for
// the plain task, a full enumeration for small fixed-charge tasks.
#include <glpk.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>

#include "cli/cli.h"
#include "tests/cli_support.h"

namespace {

using optimality::OptimumStatus;

// The transportation LP written out row by row for GLPK; with place_most it
// maximises the amount placed under "at most the margin" in place of the
// objective. Empty when the LP has no feasible point.
std::optional<double> GlpkLp(const CTabulka& t, const std::int8_t (&o)[kOptions], bool place_most = false) {
  // Each cell is one LP column and each margin one LP row, so cell (i, j) appears in exactly two
  // rows: its supplier's and its consumer's. Route limits are bounds on the columns and need no
  // rows of their own.
  const int m = t.DimY, n = t.DimX;
  glp_prob* lp = glp_create_prob();
  // Placing the most is a maximisation whatever direction the task asks for, so place_most
  // overrides the task's own choice here.
  glp_set_obj_dir(lp, (o[0] != 0 || place_most) ? GLP_MAX : GLP_MIN);
  glp_add_cols(lp, m * n);
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      // GLPK counts columns from 1. With n = 3, cell (1, 2) becomes column 1 + 3 + 2 = 6; the
      // matrix entries below must use the same formula.
      const int col = 1 + i * n + j;
      if (o[2] != 0) {
        // GLPK wants a double-bounded column to have distinct bounds, so a limit of 0 is given as
        // a column fixed at 0.
        glp_set_col_bnds(lp, col, t.Tab[i][j].M > 0 ? GLP_DB : GLP_FX, 0.0, t.Tab[i][j].M);
      } else {
        glp_set_col_bnds(lp, col, GLP_LO, 0.0, 0.0);
      }
      glp_set_obj_coef(lp, col, place_most ? 1.0 : t.Tab[i][j].C);
    }
  }
  glp_add_rows(lp, m + n);
  // GLPK reads these arrays from index 1. The leading zeros fill the unused index 0, which is why
  // the entry count passed later is the size less one.
  std::vector<int> ia{0}, ja{0};
  std::vector<double> ar{0};
  for (int i = 0; i < m; ++i) {
    const double a = t.Tab[i][kMargin].X;
    // A GLP_UP row ignores its lower bound, so place_most only caps the sum at the margin;
    // otherwise the row must equal it.
    glp_set_row_bnds(lp, 1 + i, place_most ? GLP_UP : GLP_FX, place_most ? 0.0 : a, a);
    for (int j = 0; j < n; ++j) {
      ia.push_back(1 + i);
      ja.push_back(1 + i * n + j);
      ar.push_back(1);
    }
  }
  for (int j = 0; j < n; ++j) {
    const double b = t.Tab[kMargin][j].X;
    // Consumer rows follow the m supplier rows, hence the offset by m.
    glp_set_row_bnds(lp, 1 + m + j, place_most ? GLP_UP : GLP_FX, place_most ? 0.0 : b, b);
    for (int i = 0; i < m; ++i) {
      ia.push_back(1 + m + j);
      ja.push_back(1 + i * n + j);
      ar.push_back(1);
    }
  }
  glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.presolve = GLP_ON;
  std::optional<double> value;
  // With the presolver on, an infeasible LP already shows in the return code, while the status
  // tells whether a completed run reached an optimum. Both are needed before the value is read.
  if (glp_simplex(lp, &parm) == 0 && glp_get_status(lp) == GLP_OPT) value = glp_get_obj_val(lp);
  glp_delete_prob(lp);
  return value;
}

// Puts the optimum's amounts into a copy of the table.
std::unique_ptr<cli::Task> WithAmounts(const cli::Task& task, const optimality::Optimum& opt) {
  auto out = std::make_unique<cli::Task>(task);
  CTabulka& t = out->table;
  for (int i = 0; i < t.DimY; ++i) {
    // The amounts lie row by row, DimX to a row, without the margins; a different stride would
    // scatter them over wrong cells.
    for (int j = 0; j < t.DimX; ++j) t.Tab[i][j].X = opt.amounts[static_cast<std::size_t>(i) * t.DimX + j];
  }
  for (int i = 0; i < t.DimY; ++i) t.Tab[i][kMargin].Color = 0;
  for (int j = 0; j < t.DimX; ++j) t.Tab[kMargin][j].Color = 0;
  return out;
}

TEST(CliOptimum, EqualsTheLinearProgrammeOnRandomTasks) {
  // The fixed seed repeats the same draws, so a task named in a failure can be met again and the
  // counts checked at the end do not vary from run to run.
  std::mt19937 rng(20240611);
  int infeasible = 0, optimal = 0;
  for (int k = 0; k < 400; ++k) {
    auto task = cli_test::RandomTask(rng, k < 300 ? 8 : 30);
    task->options[MezniZpusobilost] = static_cast<std::int8_t>(k % 3 == 0);  // every third with route limits
    SCOPED_TRACE("task " + std::to_string(k));
    const optimality::Optimum opt = optimality::SolveOptimum(task->table, task->options, 10);
    const auto lp = GlpkLp(task->table, task->options);
    ASSERT_EQ(lp.has_value(), opt.status == OptimumStatus::Optimal);
    if (lp) {
      ++optimal;
      // Integer margins and limits give the transportation LP an integral optimal plan, so with
      // integer rates its value is whole; rounding removes only GLPK's floating-point noise.
      EXPECT_EQ(opt.objective, std::llround(*lp));
      EXPECT_EQ(opt.placeable, opt.total);
      auto solved = WithAmounts(*task, opt);
      cli_test::ExpectFeasible(solved->table, solved->options, true);
      // The objective is computed again from the amounts, which ties the reported value to the
      // reported plan and not just to the LP.
      EXPECT_EQ(ComputeProperties(solved->table, solved->options).objective, opt.objective);
    } else {
      ++infeasible;
      EXPECT_TRUE(opt.amounts.empty());
      // Placing nothing satisfies every "at most" row, so this second LP has a feasible point even
      // where the first has none.
      const auto most = GlpkLp(task->table, task->options, true);
      ASSERT_TRUE(most.has_value());
      EXPECT_EQ(opt.placeable, std::llround(*most));
      EXPECT_LT(opt.placeable, opt.total);
    }
  }
  // Both branches must have been exercised for the comparison to mean anything.
  EXPECT_GT(infeasible, 10);
  EXPECT_GT(optimal, 200);
}

// The fixed-charge optimum against every distribution of a two-supplier task:
// the first row decides the second.
std::optional<std::int64_t> Enumerate(const CTabulka& t, const std::int8_t (&o)[kOptions]) {
  const int n = t.DimX;
  std::optional<std::int64_t> best;
  std::vector<int> x(n, 0);
  auto cell_ok = [&](int i, int j, int v) { return v >= 0 && (o[2] == 0 || v <= t.Tab[i][j].M); };
  auto cost = [&](int i, int j, int v) {
    // The charge P is paid once for a used route, whatever the amount: with C = 3 and P = 10, 4
    // units cost 22 and 0 units cost 0. Widening C first keeps the product in 64 bits.
    return static_cast<std::int64_t>(t.Tab[i][j].C) * v + ((o[3] != 0 && v > 0) ? t.Tab[i][j].P : 0);
  };
  std::function<void(int, int)> go = [&](int j, int left) {
    if (j == n) {
      if (left != 0) return;
      std::int64_t v = 0;
      for (int c = 0; c < n; ++c) {
        // The second supplier gets what each column still lacks. Its own margin is not checked
        // here: it is met only because the totals are equal, so callers must balance the task
        // first.
        const int second = t.Tab[kMargin][c].X - x[c];
        if (!cell_ok(0, c, x[c]) || !cell_ok(1, c, second)) return;
        v += cost(0, c, x[c]) + cost(1, c, second);
      }
      if (!best || (o[0] != 0 ? v > *best : v < *best)) best = v;
      return;
    }
    // Route limits are left to the check at the end; this bound keeps the first row within its
    // margin and the second row from going negative.
    for (int v = 0; v <= std::min(left, t.Tab[kMargin][j].X); ++v) {
      x[j] = v;
      go(j + 1, left - v);
    }
  };
  go(0, t.Tab[0][kMargin].X);
  return best;
}

TEST(CliOptimum, FixedChargeEqualsFullEnumeration) {
  std::mt19937 rng(77);
  for (int k = 0; k < 150; ++k) {
    auto task = cli_test::RandomTask(rng, 4);
    CTabulka& t = task->table;
    // SetDim takes the columns first. Enumerate reads just rows 0 and 1, so the task must have
    // exactly two suppliers.
    if (t.DimY != 2) t.SetDim(t.DimX, 2);
    // Small margins keep the enumeration short; the totals are evened again.
    std::int64_t sa = 0, sb = 0;
    for (int i = 0; i < 2; ++i) sa += t.Tab[i][kMargin].X = 1 + static_cast<int>(rng() % 6);
    for (int j = 0; j < t.DimX; ++j) sb += t.Tab[kMargin][j].X = 1 + static_cast<int>(rng() % 6);
    // With sums 5 and 9, the first supplier rises by 4. The sums are not updated, but at most one
    // of the two conditions can hold.
    if (sa < sb) t.Tab[0][kMargin].X += static_cast<std::int32_t>(sb - sa);
    if (sb < sa) t.Tab[kMargin][0].X += static_cast<std::int32_t>(sa - sb);
    task->options[MezniZpusobilost] = static_cast<std::int8_t>(k % 2);
    task->options[SekNaklChar] = 1;
    SCOPED_TRACE("task " + std::to_string(k));
    const optimality::Optimum opt = optimality::SolveOptimum(t, task->options, 10);
    const auto best = Enumerate(t, task->options);
    // A run that ended without proving its optimum would pass this line; the status check below
    // catches it.
    ASSERT_EQ(best.has_value(), opt.status != OptimumStatus::Infeasible);
    if (!best) continue;
    EXPECT_TRUE(opt.fixed_charge);
    EXPECT_EQ(opt.status, OptimumStatus::Optimal);
    EXPECT_EQ(opt.objective, *best);
    auto solved = WithAmounts(*task, opt);
    cli_test::ExpectFeasible(solved->table, solved->options, true);
    EXPECT_EQ(ComputeProperties(solved->table, solved->options).objective, opt.objective);
  }
}

TEST(CliOptimum, ReportsTheLargestAmountTheLimitsLetThrough) {
  struct Case {
    const char* what;
    int limits[2][2];
    int a[2];
    int b[2];
    std::int64_t placeable;
  };
  // In the last case consumer 2 can get 1 at most and consumer 1 takes its full 5, which makes 6.
  const Case cases[] = {
      // Supplier 1 can send only 5 + 3 of its 10.
      {"limits of the first row", {{5, 3}, {10, 10}}, {10, 10}, {10, 10}, 18},
      {"every limit 0", {{0, 0}, {0, 0}}, {4, 6}, {5, 5}, 0},
      {"consumer 2 reachable only by 1", {{9, 1}, {9, 0}}, {5, 5}, {5, 5}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cli::Task task;
    const int rates[2][2] = {{1, 2}, {3, 4}};
    cli_test::SetTask(task, rates, c.a, c.b);
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) task.table.Tab[i][j].M = static_cast<std::uint16_t>(c.limits[i][j]);
    }
    task.options[MezniZpusobilost] = 1;
    // A fixed charge alters what a plan costs, not what fits, so both kinds of task must report
    // the same placeable amount.
    for (const std::int8_t fixed : {std::int8_t{0}, std::int8_t{1}}) {
      task.options[SekNaklChar] = fixed;
      const optimality::Optimum opt = optimality::SolveOptimum(task.table, task.options, 5);
      EXPECT_EQ(opt.status, OptimumStatus::Infeasible);
      EXPECT_EQ(opt.total, c.a[0] + c.a[1]);
      EXPECT_EQ(opt.placeable, c.placeable);
    }
  }
}

TEST(CliOptimum, KnownOptimaBothWays) {
  // Availabilities 20, 30, capacities 25, 25, rates 4, 1 / 2, 3: the cheapest
  // is 0, 20 / 25, 5 (20 + 50 + 15), the dearest 20, 0 / 5, 25 (80 + 10 + 75).
  cli::Task task;
  // One amount decides the whole plan: with x in the first cell the cost is 85 + 4x for x from 0
  // to 20. Both ends are therefore unique optima, and the amounts can be compared exactly.
  cli_test::SetTask(task, {{4, 1}, {2, 3}}, {20, 30}, {25, 25});
  optimality::Optimum cheap = optimality::SolveOptimum(task.table, task.options, 5);
  EXPECT_EQ(cheap.status, OptimumStatus::Optimal);
  EXPECT_EQ(cheap.objective, 85);
  EXPECT_EQ(cheap.amounts, (std::vector<std::int32_t>{0, 20, 25, 5}));
  task.options[Maximalizovat] = 1;
  task.options[Minimalizovat] = 0;
  optimality::Optimum dear = optimality::SolveOptimum(task.table, task.options, 5);
  EXPECT_EQ(dear.objective, 165);
  EXPECT_EQ(dear.amounts, (std::vector<std::int32_t>{20, 0, 5, 25}));
}

TEST(CliOptimum, UnbalancedTaskIsInfeasibleWithTheSmallerTotalPlaceable) {
  cli::Task task;
  // The suppliers offer 70 and the consumers take 30; with no route limits, the smaller side alone
  // decides what can be placed.
  cli_test::SetTask(task, {{1, 1}, {1, 1}}, {30, 40}, {10, 20});
  const optimality::Optimum opt = optimality::SolveOptimum(task.table, task.options, 5);
  EXPECT_EQ(opt.status, OptimumStatus::Infeasible);
  EXPECT_EQ(opt.total, 70);
  EXPECT_EQ(opt.placeable, 30);
}

TEST(CliOptimum, LargeMarginsStayExact) {
  // 50 x 50 with margins near the top of 32 bits: the totals pass 2^31 and the
  // objective 2^40, which only 64-bit arithmetic carries.
  cli::Task task;
  CTabulka& t = task.table;
  t.SetDim(50, 50);
  for (int i = 0; i < 50; ++i) {
    t.Tab[i][kMargin].X = 2000000000;
    t.Tab[kMargin][i].X = 2000000000;
    // Any unit off the diagonal costs 60 times as much, so the optimum ships each margin along the
    // diagonal: 50 times 2000000000 units at rate 1000.
    for (int j = 0; j < 50; ++j) t.Tab[i][j].C = static_cast<std::uint16_t>(i == j ? 1000 : 60000);
  }
  const optimality::Optimum opt = optimality::SolveOptimum(t, task.options, 5);
  ASSERT_EQ(opt.status, OptimumStatus::Optimal);
  EXPECT_EQ(opt.total, 100000000000LL);
  EXPECT_EQ(opt.objective, 100000000000000LL);
}

}  // namespace
