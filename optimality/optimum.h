// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// The exact optimum of a task: LEMON's network simplex in integers, and with
// fixed secondary costs the fixed-charge programme through GLPK; and the gap
// of a value to the optimum. Pure computations on the model, without output:
// vestrin-cli reports them, and every other front door may call them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "table/table.h"

namespace optimality {

enum class OptimumStatus {
  Optimal,     // proven optimal
  Feasible,    // a distribution was found, but the time ran out before the proof
  Infeasible,  // no distribution meets every margin within the limits
  Refused,  // fixed charges without a usable GLPK (solver_error), or its answer failed the check (disbelief)
};

// Why GLPK's answer for a fixed-charge task was not believed, with the cell
// or line and the numbers that show it; rows and columns count from 0.
enum class DisbeliefCode {
  None,
  NotWhole,      // amount of cell (row, column) is no whole number
  OutsideBound,  // whole amount of cell (row, column) outside 0 to bound
  RowSum,        // the amounts of row add up to sum, not to its availability bound
  ColumnSum,     // the amounts of column add up to sum, not to its capacity bound
  Objective,     // GLPK reports objective where the amounts give sum
};

struct Disbelief {
  DisbeliefCode code = DisbeliefCode::None;
  int row = -1, column = -1;
  double amount = 0;       // NotWhole: the amount as GLPK gave it
  double objective = 0;    // Objective: the objective GLPK reports
  std::int64_t sum = 0;    // OutsideBound: the amount; RowSum, ColumnSum, Objective: what the amounts give
  std::int64_t bound = 0;  // OutsideBound: the route's bound; RowSum, ColumnSum: the margin
};

struct Optimum {
  OptimumStatus status = OptimumStatus::Infeasible;
  bool fixed_charge = false;          // solved as the mixed-integer programme
  std::int64_t objective = 0;         // the program's objective value of amounts
  std::int64_t total = 0;             // the total availability
  std::int64_t placeable = 0;         // the largest amount the limits let through
  std::vector<std::int32_t> amounts;  // DimY rows of DimX amounts, when found
  std::string solver_error;           // why GLPK could not be loaded, as the loader says it
  bool result_refused = false;        // GLPK ran, but its answer failed the check: disbelief says why
  Disbelief disbelief;
};

// The exact optimum of the used area of t under the options: the network
// simplex of LEMON in integers, route limits as arc capacities with "Mezni
// zpusobilost", maximised or minimised as the options say. With "Sek. nakl.
// char." it is the fixed-charge problem, solved by GLPK within time_limit_s;
// GLPK's answer is believed only once the amounts meet every margin and
// limit in whole numbers and the objective recomputed from them is the one
// GLPK reports. Without GLPK, or with an answer that fails the check, it is
// Refused: the rate optimum alone may be worse than a method's distribution.
// Margins must be at least 0; an unbalanced task is Infeasible.
Optimum SolveOptimum(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions], double time_limit_s);

// The gap of a value to the optimum in per cent, positive when it is worse;
// empty when the optimum is 0 and the value is not.
std::optional<double> GapPercent(std::int64_t value, std::int64_t optimum, bool maximise);

}  // namespace optimality
