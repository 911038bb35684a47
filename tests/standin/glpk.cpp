// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// A stand-in for GLPK that vestrin-cli opens in place of the real library
// (its folder first on LD_LIBRARY_PATH), to show what the tool makes of a
// library that claims an optimum it does not have. VESTRIN_STANDIN_GLPK says
// what it answers, always "optimal": "zeros" every amount 0 and the objective
// 0; "halves" every amount 0.5. Built without glp_intopt
// (VESTRIN_STANDIN_INCOMPLETE), it is a library that lacks a function.
#include <glpk.h>

#include <cstdlib>
#include <cstring>

namespace {

char problem[1];

bool Halves() {
  const char* mode = std::getenv("VESTRIN_STANDIN_GLPK");
  return mode != nullptr && std::strcmp(mode, "halves") == 0;
}

}  // namespace

extern "C" {

glp_prob* glp_create_prob(void) { return reinterpret_cast<glp_prob*>(problem); }
void glp_delete_prob(glp_prob*) {}
void glp_set_obj_dir(glp_prob*, int) {}
int glp_add_rows(glp_prob*, int) { return 1; }
int glp_add_cols(glp_prob*, int) { return 1; }
void glp_set_row_bnds(glp_prob*, int, int, double, double) {}
void glp_set_col_bnds(glp_prob*, int, int, double, double) {}
void glp_set_col_kind(glp_prob*, int, int) {}
void glp_set_obj_coef(glp_prob*, int, double) {}
void glp_load_matrix(glp_prob*, int, const int[], const int[], const double[]) {}
int glp_term_out(int) { return 0; }
void glp_init_smcp(glp_smcp* parm) { std::memset(parm, 0, sizeof *parm); }
int glp_simplex(glp_prob*, const glp_smcp*) { return 0; }
void glp_init_iocp(glp_iocp* parm) { std::memset(parm, 0, sizeof *parm); }
#ifndef VESTRIN_STANDIN_INCOMPLETE
int glp_intopt(glp_prob*, const glp_iocp*) { return 0; }
#endif
int glp_mip_status(glp_prob*) { return GLP_OPT; }
double glp_mip_col_val(glp_prob*, int) { return Halves() ? 0.5 : 0.0; }
double glp_mip_obj_val(glp_prob*) { return 0.0; }
int glp_ios_reason(glp_tree*) { return 0; }
int glp_ios_heur_sol(glp_tree*, const double[]) { return 0; }

}  // extern "C"
