// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Vogel's approximation method: worked examples, its tie rules, and its
// distributions checked for feasibility against the exact optimum.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cli/cli.h"
#include "methods/methods.h"
#include "tests/cli_support.h"

namespace {

std::vector<std::int32_t> Amounts(const CTabulka& t) {
  std::vector<std::int32_t> x;
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j) x.push_back(t.Tab[i][j].X);
  }
  return x;
}

TEST(CliVogel, WorkedExamples) {
  struct Case {
    const char* what;
    bool maximise;
    std::vector<std::int32_t> amounts;
  };
  // The textbook task of three suppliers (7, 9, 18) and four consumers
  // (5, 8, 7, 14): minimised it costs 779; the steps serve O2, O1, D3, O4, D2, D2.
  const Case cases[] = {
      {"minimise", false, {5, 0, 0, 2, 0, 0, 7, 2, 0, 8, 0, 10}},
      // Maximised: O4 has the largest penalty (60 - 20) and serves D2 first;
      // then D3 at O3, O2 at D1, and D3 takes the rest.
      {"maximise", true, {0, 7, 0, 0, 0, 0, 0, 9, 5, 1, 7, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cli::Task task;
    cli_test::SetTask(task, {{19, 30, 50, 10}, {70, 30, 40, 60}, {40, 8, 70, 20}}, {7, 9, 18}, {5, 8, 7, 14});
    task.options[Maximalizovat] = c.maximise ? 1 : 0;
    task.options[Minimalizovat] = c.maximise ? 0 : 1;
    EXPECT_TRUE(VogelDistribution(task.table, task.options));
    EXPECT_EQ(Amounts(task.table), c.amounts);
    cli_test::ExpectFeasible(task.table, task.options, true);
  }
}

TEST(CliVogel, TiesGoToTheFirstLineAndTheFirstCell) {
  struct Case {
    const char* what;
    int rates[2][2];
    std::vector<std::int32_t> amounts;
  };
  const Case cases[] = {
      // Both rows have penalty 2, the columns 0: row D1 first, in its cell O1.
      {"rows tie", {{1, 3}, {1, 3}}, {4, 0, 1, 5}},
      // Column O2 has the largest penalty (9 - 2) and takes D1 first.
      {"largest penalty", {{1, 2}, {5, 9}}, {0, 4, 5, 1}},
      // All equal: every penalty 0, D1 first, and within it O1.
      {"all equal", {{5, 5}, {5, 5}}, {4, 0, 1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cli::Task task;
    cli_test::SetTask(task, c.rates, {4, 6}, {5, 5});
    EXPECT_TRUE(VogelDistribution(task.table, task.options));
    EXPECT_EQ(Amounts(task.table), c.amounts);
  }
}

TEST(CliVogel, LimitsCloseACellAndLeaveRests) {
  // Availabilities 10, 10, capacities 10, 10, limits 5, 3 / 10, 10: D1 can
  // send only 8, so D1 and O2 keep 2 each and their margins turn red.
  cli::Task task;
  cli_test::SetTask(task, {{1, 2}, {3, 4}}, {10, 10}, {10, 10});
  const int limits[2][2] = {{5, 3}, {10, 10}};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) task.table.Tab[i][j].M = static_cast<std::uint16_t>(limits[i][j]);
  }
  task.options[MezniZpusobilost] = 1;
  EXPECT_FALSE(VogelDistribution(task.table, task.options));
  EXPECT_EQ(Amounts(task.table), (std::vector<std::int32_t>{5, 3, 5, 5}));
  EXPECT_EQ(task.table.Tab[0][kMargin].Color, kRestColour);
  EXPECT_EQ(task.table.Tab[1][kMargin].Color, kMetColour);
  EXPECT_EQ(task.table.Tab[kMargin][0].Color, kMetColour);
  EXPECT_EQ(task.table.Tab[kMargin][1].Color, kRestColour);
}

TEST(CliVogel, ClearsAmountsOutsideTheUsedArea) {
  cli::Task task;
  task.table.SetDim(10, 10);
  task.table.Tab[8][8].X = 77;
  task.table.Tab[0][9].X = 5;
  cli_test::SetTask(task, {{1}}, {3}, {3});
  EXPECT_TRUE(VogelDistribution(task.table, task.options));
  EXPECT_EQ(task.table.Tab[0][0].X, 3);
  EXPECT_EQ(task.table.Tab[8][8].X, 0);
  EXPECT_EQ(task.table.Tab[0][9].X, 0);
}

TEST(CliVogel, FeasibleAndNeverBetterThanTheOptimum) {
  std::mt19937 rng(4242);
  for (int k = 0; k < 300; ++k) {
    auto task = cli_test::RandomTask(rng, 12);
    task->options[MezniZpusobilost] = static_cast<std::int8_t>(k % 4 == 0);
    SCOPED_TRACE("task " + std::to_string(k));
    const bool complete = VogelDistribution(task->table, task->options);
    cli_test::ExpectFeasible(task->table, task->options, complete);
    if (task->options[MezniZpusobilost] == 0) {
      EXPECT_TRUE(complete);
    }
    const optimality::Optimum opt = optimality::SolveOptimum(task->table, task->options, 5);
    if (!complete) continue;
    ASSERT_EQ(opt.status, optimality::OptimumStatus::Optimal);
    const std::int64_t v = ComputeProperties(task->table, task->options).objective;
    if (task->options[Maximalizovat] != 0) {
      EXPECT_LE(v, opt.objective);
    } else {
      EXPECT_GE(v, opt.objective);
    }
  }
}

}  // namespace
