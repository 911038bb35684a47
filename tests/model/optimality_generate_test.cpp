// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The generator of exercises: every task it keeps is checked again here by
// other means than the ones it used: the optimum and its uniqueness by a
// network simplex of the test's own (the least and the most each cell can
// carry over all optimal tables), degeneracy counted on the tables, the
// improvements counted from the steps.
#include <gtest/gtest.h>
#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

#include "files/files.h"
#include "methods/methods.h"
#include "optimality/assignment.h"
#include "optimality/generate.h"
#include "optimality/steps.h"

namespace {

using namespace optimality;

// Costs and limits are stored row by row, so cell (i, j) sits at i * n + j in both; m and n
// already count the balancing line when there is one.
struct Plain {
  int m = 0, n = 0;
  std::vector<std::int64_t> a, b, cost, cap;  // cost already in the sense of a minimum
};

// The balanced task as plain numbers: the written task and, when its totals
// differ, a last line taking the difference at the rate 0.
Plain PlainBalanced(const CTabulka& t, const std::int8_t (&options)[kOptions]) {
  Plain p;
  std::int64_t sa = 0, sb = 0;
  for (int i = 0; i < t.DimY; ++i) sa += t.Tab[i][kMargin].X;
  for (int j = 0; j < t.DimX; ++j) sb += t.Tab[kMargin][j].X;
  // One comparison at most holds, so a table gains either a row or a column, and equal totals gain
  // neither. Supplies of 20 against demands of 26 give an extra row that offers 6.
  p.m = t.DimY + (sb > sa ? 1 : 0);
  p.n = t.DimX + (sa > sb ? 1 : 0);
  // A maximum is found as the minimum of the negated rates, so a caller must turn the total's sign
  // back before comparing it with an optimum.
  const int sign = options[Maximalizovat] ? -1 : 1;
  for (int i = 0; i < p.m; ++i) p.a.push_back(i < t.DimY ? t.Tab[i][kMargin].X : sb - sa);
  for (int j = 0; j < p.n; ++j) p.b.push_back(j < t.DimX ? t.Tab[kMargin][j].X : sa - sb);
  for (int i = 0; i < p.m; ++i) {
    for (int j = 0; j < p.n; ++j) {
      const bool real = i < t.DimY && j < t.DimX;
      p.cost.push_back(real ? sign * static_cast<std::int64_t>(t.Tab[i][j].C) : 0);
      // The limits in M count only when the option switches them on. Otherwise, and on the
      // balancing line, 1,000,000,000 stands for no limit, which works while no cell has to carry
      // more than that.
      p.cap.push_back(real && options[MezniZpusobilost] ? t.Tab[i][j].M : 1'000'000'000);
    }
  }
  return p;
}

// The least total of cost over the distributions, or nullopt.
std::optional<std::int64_t> MinCost(const Plain& p, const std::vector<std::int64_t>& cost, bool capacities) {
  lemon::SmartDigraph g;
  lemon::SmartDigraph::NodeMap<std::int64_t> supply(g);
  lemon::SmartDigraph::ArcMap<std::int64_t> c(g), u(g);
  std::vector<lemon::SmartDigraph::Node> s, d;
  // Suppliers have a positive supply and consumers a negative one. The sums cancel because the
  // task is balanced, and this makes the simplex meet every margin exactly.
  for (int i = 0; i < p.m; ++i) supply[s.emplace_back(g.addNode())] = p.a[i];
  for (int j = 0; j < p.n; ++j) supply[d.emplace_back(g.addNode())] = -p.b[j];
  for (int i = 0; i < p.m; ++i) {
    for (int j = 0; j < p.n; ++j) {
      const auto arc = g.addArc(s[i], d[j]);
      c[arc] = cost[static_cast<std::size_t>(i) * p.n + j];
      // With capacities off, the same task is solved as if no cell had a limit, which shows what
      // the limits cost.
      u[arc] = capacities ? p.cap[static_cast<std::size_t>(i) * p.n + j] : 1'000'000'000;
    }
  }
  lemon::NetworkSimplex<lemon::SmartDigraph, std::int64_t, std::int64_t> ns(g);
  ns.supplyMap(supply).costMap(c).upperMap(u);
  // Every arc has a finite upper bound, so the total cannot fall without end; an empty answer
  // means that no distribution fits the margins and limits.
  if (ns.run() != ns.OPTIMAL) return std::nullopt;
  return ns.totalCost();
}

// Unique when every cell carries the same amount in every optimal table: the
// optimum weighted far above the cell's own amount, pushed down and up.
bool UniqueOptimum(const Plain& p) {
  const std::int64_t total = std::accumulate(p.a.begin(), p.a.end(), std::int64_t{0});
  // No cell can carry more than the total, and costs are whole numbers, so a table dearer by 1
  // loses more through the weight than it can win in one cell. With a total of 20 the weight is 21
  // and the gain at most 20.
  const std::int64_t big = total + 1;
  // The answer is dereferenced unchecked, so the task must be known to have a distribution before
  // this function is called.
  const std::int64_t best = *MinCost(p, p.cost, true);
  for (std::size_t e = 0; e < p.cost.size(); ++e) {
    std::vector<std::int64_t> low(p.cost.size()), high(p.cost.size());
    for (std::size_t k = 0; k < p.cost.size(); ++k) low[k] = high[k] = p.cost[k] * big;
    low[e] += 1;
    high[e] -= 1;
    // The weighted optimum is best * big plus the least amount in cell e. Two suppliers and two
    // consumers of 1 at equal rates 5 have total 2 and weight 3: best is 10, the low solve gives
    // 30, so the least is 0.
    const std::int64_t least = *MinCost(p, low, true) - best * big;
    // Here the solve gives best * big minus the largest amount, hence the outer minus. In the same
    // 2 x 2 example it gives 29, so the most is 1; this differs from the least 0 and the optimum
    // is not unique.
    const std::int64_t most = -(*MinCost(p, high, true) - best * big);
    if (least != most) return false;
  }
  return true;
}

// Counts the cells strictly between 0 and their limit; a cell filled to its limit does not count.
// Amounts 0, 4, 6 under limits 9, 4, 9 give 1. Callers call a table degenerate when the count is
// below rows + columns - 1.
int Inside(const std::vector<std::int64_t>& x, const std::vector<std::int64_t>& lim) {
  int k = 0;
  for (std::size_t c = 0; c < x.size(); ++c) k += x[c] > 0 && x[c] < lim[c];
  return k;
}

using MethodFn = bool (*)(CTabulka&, const std::int8_t (&)[kOptions]);
MethodFn MethodOf(StartMethod s) {
  switch (s) {
    case StartMethod::Corner:
      return SeverDistribution;
    case StartMethod::Best:
      return NejlepsiDistribution;
    case StartMethod::Centres:
      return CentraDistribution;
    case StartMethod::Vogel:
      // Vogel leaves the switch for the return below it, so every path returns a method.
      break;
  }
  return VogelDistribution;
}

// The name also becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct Case {
  const char* name;
  ExerciseRequest request;
  int count;
};

// Starts from the default request and lets f change it, so each case spells out only the fields it
// cares about.
ExerciseRequest Request(std::function<void(ExerciseRequest&)> f) {
  ExerciseRequest s;
  f(s);
  return s;
}

const Case kCases[] = {
    {"vogel_2_3_during_unique", Request([](ExerciseRequest& s) {
       s.rows = {4, 4};
       s.columns = {5, 5};
       s.start = StartMethod::Vogel;
       s.iterations = Range{2, 3};
       s.degenerate = Degeneracy::During;
       s.unique = true;
     }),
     6},
    {"corner_start_degenerate_round10", Request([](ExerciseRequest& s) {
       s.rows = {3, 4};
       s.columns = {3, 5};
       s.degenerate = Degeneracy::Start;
       s.round = 10;
     }),
     5},
    {"best_none_not_degenerate_max", Request([](ExerciseRequest& s) {
       s.start = StartMethod::Best;
       s.degenerate = Degeneracy::None;
       s.maximise = true;
       s.iterations = Range{1, 4};
     }),
     5},
    {"centres_unbalanced_consumer", Request([](ExerciseRequest& s) {
       s.start = StartMethod::Centres;
       s.unbalanced = Unbalanced::Consumer;
       s.unique = true;
       s.rates = {5, 40};
     }),
     4},
    {"unbalanced_supplier_round5_any", Request([](ExerciseRequest& s) {
       s.unbalanced = Unbalanced::Supplier;
       s.round = 5;
       s.degenerate = Degeneracy::Any;
     }),
     4},
    {"limits_bind_vogel", Request([](ExerciseRequest& s) {
       s.start = StartMethod::Vogel;
       s.limits = true;
       s.iterations = Range{1, 6};
     }),
     5},
    {"limits_maximise_unique", Request([](ExerciseRequest& s) {
       s.limits = true;
       s.maximise = true;
       s.unique = true;
     }),
     4},
    {"unbalanced_any_ranges", Request([](ExerciseRequest& s) {
       s.rows = {2, 5};
       s.columns = {2, 6};
       s.unbalanced = Unbalanced::Any;
       s.iterations = Range{0, 2};
     }),
     6},
};

// GoogleTest finds this by the argument's namespace, so it must stay beside Case; failures then
// show the case's name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GenerateCases : public ::testing::TestWithParam<Case> {};

TEST_P(GenerateCases, EveryTaskKeepsItsPromisesCheckedAgain) {
  const Case& c = GetParam();
  const ExerciseRequest& request = c.request;
  // The last argument is the time limit of the search. A search that runs out of it returns fewer
  // tasks, which the next assertion reports.
  const GenerateResult r = Generate(request, 12345, c.count, 60.0);
  ASSERT_EQ(static_cast<int>(r.tasks.size()), c.count);
  for (const GeneratedTask& g : r.tasks) {
    SCOPED_TRACE("seed " + std::to_string(g.seed));
    const CTabulka& t = *g.table;
    // The written task: its size, rates, margins and sense as asked.
    EXPECT_TRUE(request.rows.Holds(t.DimY));
    EXPECT_TRUE(request.columns.Holds(t.DimX));
    EXPECT_EQ(g.options[Maximalizovat] != 0, request.maximise);
    EXPECT_EQ(g.options[Minimalizovat] != 0, !request.maximise);
    EXPECT_EQ(g.options[MezniZpusobilost] != 0, request.limits);
    EXPECT_EQ(g.options[Prirazovaci], 0);
    std::int64_t sa = 0, sb = 0;
    for (int i = 0; i < t.DimY; ++i) {
      sa += t.Tab[i][kMargin].X;
      EXPECT_EQ(t.Tab[i][kMargin].X % request.round, 0);
      EXPECT_GE(t.Tab[i][kMargin].X, 1);
      for (int j = 0; j < t.DimX; ++j) {
        EXPECT_TRUE(request.rates.Holds(t.Tab[i][j].C));
      }
    }
    for (int j = 0; j < t.DimX; ++j) {
      sb += t.Tab[kMargin][j].X;
      EXPECT_EQ(t.Tab[kMargin][j].X % request.round, 0);
      EXPECT_GE(t.Tab[kMargin][j].X, 1);
    }
    if (request.unbalanced == Unbalanced::No) {
      EXPECT_EQ(sa, sb);
    }
    // The side named is the one the balancing line joins: supplies above demands call for an added
    // consumer, demands above supplies for an added supplier.
    if (request.unbalanced == Unbalanced::Consumer) {
      EXPECT_GT(sa, sb);
    }
    if (request.unbalanced == Unbalanced::Supplier) {
      EXPECT_LT(sa, sb);
    }
    if (request.unbalanced == Unbalanced::Any) {
      EXPECT_NE(sa, sb);
    }

    // The optimum, its uniqueness and the binding limit by the test's own solves.
    const Plain p = PlainBalanced(t, g.options);
    const int sign = request.maximise ? -1 : 1;
    const auto best = MinCost(p, p.cost, true);
    // Stops here when there is no distribution, because the lines below and UniqueOptimum
    // dereference such answers.
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(sign * *best, g.optimum);
    EXPECT_EQ(UniqueOptimum(p), g.unique);
    if (request.unique) {
      EXPECT_TRUE(g.unique);
    }
    // Dropping the limits can only keep or lower the least total, so a strictly lower one shows
    // that they bind. Without the limits option both solves see the same capacities, and the flag
    // has to be false.
    const std::int64_t free = *MinCost(p, p.cost, false);
    EXPECT_EQ(free < *best, g.limit_binds);
    if (request.limits) {
      EXPECT_TRUE(g.limit_binds);
    }

    // The start, balanced as vestrin-cli balances it, and the steps from it.
    CTabulka balanced = t;
    if (sa != sb) {
      ASSERT_TRUE(
          AddFictitiousLine(balanced, sa > sb ? 0 : 1, static_cast<std::int32_t>(std::abs(sa - sb)), 0));
    }
    MethodOf(request.start)(balanced, g.options);
    const StepsTask task = StepsTaskOf(balanced, g.options);
    // Read only after the method has filled the table, since these amounts are the start that the
    // steps continue from.
    const std::vector<std::int64_t> start = AmountsOf(balanced);
    std::int64_t hkf = 0;
    for (std::size_t k = 0; k < start.size(); ++k) hkf += task.rate[k] * start[k];
    EXPECT_EQ(hkf, g.start_hkf);
    // A 4 x 5 task needs 8 cells strictly inside their limits; with 7 or fewer the start is
    // degenerate.
    EXPECT_EQ(Inside(start, task.limit) < task.m + task.n - 1, g.degenerate_start);
    const StepsResult s = SolveSteps(task, start);
    ASSERT_EQ(s.status, StepsStatus::Optimal);
    // Only an iteration with an entering cell is an improvement, so the number of iterations
    // itself would be the wrong measure.
    const auto entered = std::count_if(s.iterations.begin(), s.iterations.end(),
                                       [](const Iteration& it) { return it.entering.has_value(); });
    EXPECT_EQ(entered, g.improvements);
    if (request.iterations) {
      EXPECT_TRUE(request.iterations->Holds(g.improvements));
    }
    bool during = false;
    // Index 0 is left out because the start has its own flag, checked above.
    for (std::size_t k = 1; k < s.iterations.size(); ++k) {
      const Iteration& it = s.iterations[k];
      // Artificial lines add one row and one column, which raises the count needed: a 3 x 4 task
      // needs 6 cells inside, and 8 while the artificial lines are there.
      const int rows = it.m + (it.artificial_lines ? 1 : 0), columns = it.n + (it.artificial_lines ? 1 : 0);
      std::vector<std::int64_t> x, lim;
      for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
          x.push_back(it.X(i, j));
          // The task's limits cover only its own m * n cells, so an artificial cell must not index
          // them and counts as unlimited.
          lim.push_back(i < it.m && j < it.n ? task.limit[static_cast<std::size_t>(i) * it.n + j] : kNoLimit);
        }
      }
      during = during || Inside(x, lim) < rows + columns - 1;
    }
    EXPECT_EQ(during, g.degenerate_during);
    // The flags were compared with the recount above, whatever was asked; this switch only checks
    // that they satisfy the request.
    switch (request.degenerate) {
      case Degeneracy::Unasked:
        break;
      case Degeneracy::None:
        EXPECT_FALSE(g.degenerate_start || g.degenerate_during);
        break;
      case Degeneracy::Start:
        EXPECT_TRUE(g.degenerate_start);
        break;
      case Degeneracy::During:
        EXPECT_TRUE(g.degenerate_during);
        break;
      case Degeneracy::Any:
        EXPECT_TRUE(g.degenerate_start || g.degenerate_during);
        break;
    }

    // The task's seed alone draws it again.
    const Certified again = Certify(request, g.seed);
    EXPECT_TRUE(again.Keeps());
    // Comparing the encoded forms covers the table and its options in one step.
    EXPECT_EQ(EncodeTask(*again.task.table, again.task.options), EncodeTask(t, g.options));
  }
}

INSTANTIATE_TEST_SUITE_P(Promises, GenerateCases, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Generate, AssignmentTasksHaveUnitMarginsACheckedOptimumAndTheirRounds) {
  ExerciseRequest request;
  request.assignment = 5;
  request.unique = true;
  request.rates = {1, 30};
  request.rounds = Range{2, 3};
  request.maximise = true;
  const GenerateResult r = Generate(request, 99, 5, 60.0);
  ASSERT_EQ(r.tasks.size(), 5u);
  for (const GeneratedTask& g : r.tasks) {
    SCOPED_TRACE("seed " + std::to_string(g.seed));
    const AssignmentResult h = SolveAssignment(StepsTaskOf(*g.table, g.options));
    ASSERT_EQ(h.status, AssignmentStatus::Optimal);
    EXPECT_EQ(static_cast<int>(h.iterations.size()), g.rounds);
    EXPECT_TRUE(request.rounds->Holds(g.rounds));
    EXPECT_EQ(h.objective, g.optimum);
    const CTabulka& t = *g.table;
    ASSERT_EQ(t.DimX, 5);
    ASSERT_EQ(t.DimY, 5);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(t.Tab[k][kMargin].X, 1);
      EXPECT_EQ(t.Tab[kMargin][k].X, 1);
    }
    // The task is an assignment through its unit margins alone; this option stays off.
    EXPECT_EQ(g.options[Prirazovaci], 0);
    const Plain p = PlainBalanced(t, g.options);
    // The request maximises, so the plain costs are negated and the minus restores the sign.
    EXPECT_EQ(-*MinCost(p, p.cost, true), g.optimum);
    EXPECT_TRUE(UniqueOptimum(p));
    EXPECT_TRUE(g.unique);
  }
}

TEST(Generate, TheSameSeedDrawsTheSameTasksAndTheFirstIsTheSeedsOwn) {
  ExerciseRequest request;
  request.iterations = Range{1, 2};
  const GenerateResult a = Generate(request, 777, 4, 60.0), b = Generate(request, 777, 4, 60.0);
  ASSERT_EQ(a.tasks.size(), 4u);
  ASSERT_EQ(b.tasks.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(a.tasks[k].seed, b.tasks[k].seed);
    EXPECT_EQ(EncodeTask(*a.tasks[k].table, a.tasks[k].options),
              EncodeTask(*b.tasks[k].table, b.tasks[k].options));
    EXPECT_LE(a.tasks[k].seed, kMaxSeed);
  }
  // Started from a kept task's seed, the search keeps that task first.
  const GenerateResult c = Generate(request, a.tasks[2].seed, 1, 60.0);
  ASSERT_EQ(c.tasks.size(), 1u);
  // A single candidate shows that the search tries the given seed itself before any other.
  EXPECT_EQ(c.candidates, 1u);
  EXPECT_EQ(EncodeTask(*c.tasks[0].table, c.tasks[0].options),
            EncodeTask(*a.tasks[2].table, a.tasks[2].options));
}

TEST(Generate, ImpossiblePromisesAreRefusedOnTheirFace) {
  struct Face {
    const char* name;
    ExerciseRequest request;
    std::optional<Promise> refused;
  };
  // An empty refusal means only that the request cannot be ruled out without drawing, not that a
  // matching task exists.
  const Face faces[] = {
      {"2x2 nine steps", Request([](ExerciseRequest& s) {
         // The margins of a 2 x 2 table leave one cell free, and the total is linear in it, so one
         // improvement already reaches the end of its range.
         s.rows = s.columns = {2, 2};
         s.iterations = Range{9, 9};
       }),
       Promise::Iterations},
      {"2x2 one step", Request([](ExerciseRequest& s) {
         s.rows = s.columns = {2, 2};
         s.iterations = Range{1, 1};
       }),
       std::nullopt},
      {"2x2 to 2x3 two steps", Request([](ExerciseRequest& s) {
         s.rows = {2, 2};
         // The range also admits 2 x 3, where two cells are free, so two steps cannot be excluded.
         s.columns = {2, 3};
         s.iterations = Range{2, 2};
       }),
       std::nullopt},
      {"2x2 unbalanced two steps", Request([](ExerciseRequest& s) {
         s.rows = s.columns = {2, 2};
         // The added consumer turns the table into 2 x 3, which again leaves room for a second
         // step.
         s.unbalanced = Unbalanced::Consumer;
         s.iterations = Range{2, 2};
       }),
       std::nullopt},
      {"one row, one step", Request([](ExerciseRequest& s) {
         // With one row the margins fix every cell, so there is nothing to improve.
         s.rows = {1, 1};
         s.columns = {2, 6};
         s.iterations = Range{1, 3};
       }),
       Promise::Iterations},
      {"one column degenerate", Request([](ExerciseRequest& s) {
         // With one column each cell equals its row's supply, which is at least 1. Six rows give 6
         // positive cells and need 6 + 1 - 1 = 6, so the table is never degenerate.
         s.rows = {2, 6};
         s.columns = {1, 1};
         s.degenerate = Degeneracy::Any;
       }),
       Promise::Degenerate},
      {"equal rates unique", Request([](ExerciseRequest& s) {
         // At equal rates every table costs 7 times the total, so any two tables tie. For the same
         // reason limits cannot raise the optimum and the start needs no improvement, as the next
         // two cases expect.
         s.rates = {7, 7};
         s.unique = true;
       }),
       Promise::Unique},
      {"equal rates limits", Request([](ExerciseRequest& s) {
         s.rates = {7, 7};
         s.limits = true;
       }),
       Promise::LimitBinds},
      {"equal rates steps", Request([](ExerciseRequest& s) {
         s.rates = {7, 7};
         s.iterations = Range{1, 9};
       }),
       Promise::Iterations},
      {"1 x 1 assignment in two rounds", Request([](ExerciseRequest& s) {
         s.assignment = 1;
         s.rounds = Range{2, 4};
       }),
       Promise::Rounds},
      {"equal rates assigned in one round", Request([](ExerciseRequest& s) {
         // Equal rates reduce to zeros everywhere, so the first round already finds a full
         // assignment, and the range asked for includes 1.
         s.assignment = 6;
         s.rates = {3, 3};
         s.rounds = Range{1, 4};
       }),
       std::nullopt},
      {"with limits the artificial phase may step", Request([](ExerciseRequest& s) {
         // The same single row is refused above without limits; here the artificial row and column
         // give the steps cells to move through.
         s.rows = {1, 1};
         s.limits = true;
         s.iterations = Range{1, 3};
       }),
       std::nullopt},
  };
  for (const Face& f : faces) EXPECT_EQ(ImpossibleOnItsFace(f.request), f.refused) << f.name;
}

// What the face rule claims for 2 x 2 holds on every task drawn.
TEST(Generate, TwoByTwoTasksNeverTakeMoreThanOneImprovement) {
  // No range of improvements is requested, so the generator does not filter out the very tasks
  // that would break the claim.
  ExerciseRequest request;
  request.rows = request.columns = {2, 2};
  request.rates = {0, 999};
  for (StartMethod m : {StartMethod::Corner, StartMethod::Best, StartMethod::Centres, StartMethod::Vogel}) {
    request.start = m;
    const GenerateResult r = Generate(request, 5, 300, 60.0);
    for (const GeneratedTask& g : r.tasks) {
      EXPECT_LE(g.improvements, 1);
    }
  }
}

TEST(Generate, TheTimeLimitEndsAHopelessSearchAndNamesItsHardestPromise) {
  ExerciseRequest request;
  request.rows = request.columns = {3, 3};
  request.iterations = Range{40, 40};
  request.unique = true;
  const GenerateResult r = Generate(request, 1, 3, 0.3);
  EXPECT_TRUE(r.tasks.empty());
  EXPECT_GT(r.candidates, 0u);
  // Every candidate must have been counted against this promise, so the count equals the number of
  // candidates tried.
  EXPECT_EQ(r.broken[static_cast<int>(Promise::Iterations)], r.candidates);
  EXPECT_EQ(r.Hardest(), Promise::Iterations);
}

TEST(Generate, DrawsAreUniformWithinTheirBounds) {
  Random r(42);
  std::map<std::int64_t, int> seen;
  // Both bounds are included, which gives six values and about 60000 / 6 = 10000 draws each. The
  // standard deviation is about 91, so the tolerance of 500 is wide, and the fixed seed makes the
  // result repeatable.
  for (int k = 0; k < 60000; ++k) ++seen[r.Between(-1, 4)];
  // Six distinct values with -1 the smallest and 4 the largest leave no room for a gap or a draw
  // outside the bounds.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.begin()->first, -1);
  EXPECT_EQ(seen.rbegin()->first, 4);
  for (const auto& [v, n] : seen) EXPECT_NEAR(n, 10000, 500) << v;
}

}  // namespace
