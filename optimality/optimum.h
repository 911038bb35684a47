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
  Refused,     // fixed charges without a usable GLPK, or its result failed the check: solver_error says why
};

struct Optimum {
  OptimumStatus status = OptimumStatus::Infeasible;
  bool fixed_charge = false;          // solved as the mixed-integer programme
  std::int64_t objective = 0;         // the program's objective value of amounts
  std::int64_t total = 0;             // the total availability
  std::int64_t placeable = 0;         // the largest amount the limits let through
  std::vector<std::int32_t> amounts;  // DimY rows of DimX amounts, when found
  std::string solver_error;           // why GLPK could not run or was not believed
  bool result_refused = false;        // GLPK ran, but its answer failed the check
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
