// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: report (build/include/report); it includes no header of a floor above.
// The exact optimum's refusals told in the current language (i18n/i18n.h):
// why GLPK's answer for a fixed-charge task was not believed, and why the
// optimum of such a task cannot be given without GLPK. SolveOptimum
// (optimality/optimum.h) gives the data; every front door words it here.
#pragma once

#include <string>

#include "optimality/optimum.h"

namespace optimality {

// "GLPK's result was refused: ..." with the cell or line and its numbers;
// empty for DisbeliefCode::None.
std::string DisbeliefText(const Disbelief& d);

// The refusal of a fixed-charge task when GLPK cannot be loaded, with the
// loader's own reason.
std::string GlpkMissingText(const std::string& loader_error);

}  // namespace optimality
