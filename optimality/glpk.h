// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// GLPK, opened the first time the tool needs it. Only the fixed-charge
// problem ("Sek. nakl. char.") uses it, and loading the library with its six
// dependencies at every start of the tool would take a quarter of a short
// run. Glpk holds the functions the optimum calls, named without "glp_".
#pragma once

#include <glpk.h>

#include <string>

namespace optimality {

// The names stay in lines of their own making, which clang-format would break up.
// clang-format off
#define VESTRIN_GLPK_FUNCTIONS(X)                                                              \
  X(create_prob) X(delete_prob) X(set_obj_dir) X(add_rows) X(add_cols) X(set_row_bnds)      \
  X(set_col_bnds) X(set_col_kind) X(set_obj_coef) X(load_matrix) X(term_out) X(init_smcp)   \
  X(simplex) X(init_iocp) X(intopt) X(mip_status) X(mip_col_val) X(mip_obj_val) X(ios_reason)     \
  X(ios_heur_sol)
// clang-format on

struct Glpk {
// The argument is the field's name, which takes no parentheses.
#define VESTRIN_GLPK_FIELD(name) decltype(&glp_##name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
  VESTRIN_GLPK_FUNCTIONS(VESTRIN_GLPK_FIELD)
#undef VESTRIN_GLPK_FIELD
};

// The library, loaded once for the whole run; nullptr when it cannot be, with
// the reason in error ("libglpk.so.40: cannot open shared object file ...").
const Glpk* OpenGlpk(std::string& error);

}  // namespace optimality
