// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The program's three methods and Vogel's against the exact optimum on random
// tasks: every distribution is feasible, and a complete one never beats the
// optimum, with or without route limits, fixed costs and "Reprezentant".
#include <gtest/gtest.h>

#include <random>

#include "cli/cli.h"
#include "methods/methods.h"
#include "tests/cli_support.h"

namespace {

struct Method {
  const char* name;
  bool (*run)(CTabulka&, const std::int8_t (&)[kOptions]);
};

const Method kMethods[] = {{"nw", SeverDistribution},
                           {"best", NejlepsiDistribution},
                           {"centres", CentraDistribution},
                           {"vogel", VogelDistribution}};

TEST(CliMethods, NoMethodBeatsTheOptimum) {
  std::mt19937 rng(31337);
  int compared = 0;
  for (int k = 0; k < 300; ++k) {
    auto task = cli_test::RandomTask(rng, k < 250 ? 9 : 50);
    task->options[MezniZpusobilost] = static_cast<std::int8_t>(k % 3 == 1);
    task->options[SekNaklChar] =
        static_cast<std::int8_t>(k % 5 == 2 && task->table.DimX * task->table.DimY <= 12);
    task->options[Reprezentant] = static_cast<std::int8_t>(k % 4 == 3);
    CountC2(task->table, task->options);
    SCOPED_TRACE("task " + std::to_string(k));
    const optimality::Optimum opt = optimality::SolveOptimum(task->table, task->options, 10);
    for (const Method& m : kMethods) {
      SCOPED_TRACE(m.name);
      auto solved = std::make_unique<cli::Task>(*task);
      const bool complete = m.run(solved->table, solved->options);
      cli_test::ExpectFeasible(solved->table, solved->options, complete);
      if (!complete) continue;
      // A complete distribution proves the task feasible.
      ASSERT_NE(opt.status, optimality::OptimumStatus::Infeasible);
      ASSERT_EQ(opt.status, optimality::OptimumStatus::Optimal);
      const std::int64_t v = ComputeProperties(solved->table, solved->options).objective;
      if (task->options[Maximalizovat] != 0) {
        EXPECT_LE(v, opt.objective);
      } else {
        EXPECT_GE(v, opt.objective);
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, 600);
}

}  // namespace
