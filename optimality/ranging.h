// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// Sensitivity ranging of the optimum, exact in integers: how far each rate
// may move before the optimal plan stops being optimal, and how far a
// supplier and a consumer may change together before the optimal basis stops
// being feasible, with what each unit of that change does to HKF.
//
// Order of use: StepsTaskOf (optimality/steps.h) takes the used area of a
// balanced table; SolveRanges runs the steps from a start to their optimal
// basis (ties between optimal bases resolved as the steps resolve them) and
// ranges on it; vestrin-cli renders the result (cli/course_report.h).
//
// The rules, as the help and the manual page state them:
// - A rate C_ij moved by t keeps the basis optimal while no reduced cost
//   C - u - v of a non-basic cell takes the wrong sign (below 0 at 0 or above
//   0 at the limit when minimising, the other way when maximising). A
//   non-basic cell's own reduced cost moves by t; a basic cell's move shifts
//   the potentials of one side of its basis tree, and with them the reduced
//   costs of the cells between the two sides. A route whose limit is 0 cannot
//   move, so its rate is free and it bounds nothing.
// - Supplier i and consumer j changed together by δ move the amounts along
//   the path from row i to column j in the basis tree (+δ, -δ, ... +δ); the
//   basis stays feasible while every amount on it stays within 0 and its
//   limit, and HKF changes by u_i + v_j per unit.
// - The basis is degenerate when a basic cell sits at 0 or at its limit;
//   its intervals are then the basis's, and the plan may stay optimal a
//   little further.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "optimality/steps.h"

namespace optimality {

// One end of an interval and why it lies there: the cell whose reduced cost
// reaches 0 (a rate's interval) or the basic cell that reaches 0 or its limit
// (a margin's); none where the interval is unbounded.
struct Bound {
  std::int64_t value = 0;
  Cell cell;
  bool at_limit = false;  // the basic cell reaches its limit, not 0
};

struct CellRange {
  Cell cell;
  bool basic = false;
  bool at_limit = false;  // a non-basic cell at its limit (above 0)
  bool fixed = false;     // the limit 0 holds it at 0
  std::int64_t reduced_cost = 0;
  std::optional<Bound> from, to;  // the rate's interval
};

struct PairRange {
  Cell pair;                      // supplier i and consumer j
  std::optional<Bound> from, to;  // δ's interval
  std::int64_t hkf_per_unit = 0;
};

enum class RangesStatus {
  Optimal,
  Infeasible,  // no distribution meets the margins within the limits
};

struct Ranges {
  RangesStatus status = RangesStatus::Infeasible;
  std::int64_t objective = 0;
  std::vector<std::int64_t> plan;  // m x n
  std::vector<char> basic;         // m x n
  std::vector<std::int64_t> u, v;  // the potentials, u of the first row 0
  bool degenerate = false;
  std::vector<CellRange> cells;  // m x n, row order
  std::vector<PairRange> pairs;  // m x n, row order
};

// start as SolveSteps takes it; the margins must balance.
Ranges SolveRanges(const StepsTask& task, const std::vector<std::int64_t>& start);

}  // namespace optimality
