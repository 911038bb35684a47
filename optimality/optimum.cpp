// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The exact optimum of a task. The plain task is a minimum-cost flow from the
// suppliers to the consumers, which LEMON's network simplex solves exactly in
// integers; a yield to maximise is a negated cost. With "Sek. nakl. char." the
// fixed charge of a route makes it a mixed-integer programme for GLPK, started
// from the network simplex's distribution so that a time limit still leaves a
// feasible answer. A task that the limits cannot carry is measured by a maximum
// flow: the largest amount that can be placed at all.
#include <lemon/network_simplex.h>
#include <lemon/preflow.h>
#include <lemon/smart_graph.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "optimality/optimum.h"

#include "optimality/glpk.h"

namespace optimality {
namespace {

using Graph = lemon::SmartDigraph;

bool Maximise(const std::int8_t (&nastaveni)[kOptions]) { return nastaveni[Maximalizovat] != 0; }
bool Limits(const std::int8_t (&nastaveni)[kOptions]) { return nastaveni[MezniZpusobilost] != 0; }
bool FixedCosts(const std::int8_t (&nastaveni)[kOptions]) { return nastaveni[SekNaklChar] != 0; }

// The most route (i, j) can carry: its limit with "Mezni zpusobilost", else
// the smaller margin, which no distribution can exceed anyway.
std::int64_t RouteBound(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions], int i, int j) {
  std::int64_t u = std::min<std::int64_t>(t.Tab[i][kMargin].X, t.Tab[kMargin][j].X);
  if (Limits(nastaveni)) u = std::min<std::int64_t>(u, t.Tab[i][j].M);
  return std::max<std::int64_t>(u, 0);
}

// The largest amount that can flow from the suppliers to the consumers.
std::int64_t MaxPlaceable(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  Graph g;
  Graph::ArcMap<std::int64_t> cap(g);
  const Graph::Node source = g.addNode();
  const Graph::Node sink = g.addNode();
  std::vector<Graph::Node> sup(t.DimY), con(t.DimX);
  for (auto& n : sup) n = g.addNode();
  for (auto& n : con) n = g.addNode();
  for (int i = 0; i < t.DimY; ++i) cap[g.addArc(source, sup[i])] = t.Tab[i][kMargin].X;
  for (int j = 0; j < t.DimX; ++j) cap[g.addArc(con[j], sink)] = t.Tab[kMargin][j].X;
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j) cap[g.addArc(sup[i], con[j])] = RouteBound(t, nastaveni, i, j);
  }
  lemon::Preflow<Graph, Graph::ArcMap<std::int64_t>> flow(g, cap, source, sink);
  flow.runMinCut();
  return flow.flowValue();
}

// The network simplex on the rates alone; true when every margin can be met.
bool RateOptimum(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions],
                 std::vector<std::int32_t>& amounts) {
  // The graph whole before its maps: a map made first grows with every node
  // and arc added, three maps at a time.
  Graph g;
  g.reserveNode(t.DimY + t.DimX);
  g.reserveArc(t.DimY * t.DimX);
  std::vector<Graph::Node> sup(t.DimY), con(t.DimX);
  for (int i = 0; i < t.DimY; ++i) sup[i] = g.addNode();
  for (int j = 0; j < t.DimX; ++j) con[j] = g.addNode();
  std::vector<Graph::Arc> arcs;
  arcs.reserve(static_cast<std::size_t>(t.DimY) * t.DimX);
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j) arcs.push_back(g.addArc(sup[i], con[j]));
  }
  Graph::NodeMap<std::int64_t> supply(g);
  Graph::ArcMap<std::int64_t> cost(g), upper(g);
  for (int i = 0; i < t.DimY; ++i) supply[sup[i]] = t.Tab[i][kMargin].X;
  for (int j = 0; j < t.DimX; ++j) supply[con[j]] = -static_cast<std::int64_t>(t.Tab[kMargin][j].X);
  std::size_t next = 0;
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j, ++next) {
      const Graph::Arc a = arcs[next];
      cost[a] = Maximise(nastaveni) ? -static_cast<std::int64_t>(t.Tab[i][j].C) : t.Tab[i][j].C;
      upper[a] = RouteBound(t, nastaveni, i, j);
    }
  }
  lemon::NetworkSimplex<Graph, std::int64_t, std::int64_t> simplex(g);
  simplex.supplyMap(supply).costMap(cost).upperMap(upper);
  if (simplex.run() != lemon::NetworkSimplex<Graph, std::int64_t, std::int64_t>::OPTIMAL) return false;
  amounts.resize(arcs.size());
  for (std::size_t k = 0; k < arcs.size(); ++k) amounts[k] = static_cast<std::int32_t>(simplex.flow(arcs[k]));
  return true;
}

// GLPK's branch and cut takes the rate optimum as its first incumbent.
struct MipStart {
  const Glpk* glp;
  const std::vector<double>* x;  // column values, index 1..
};

void OfferStart(glp_tree* tree, void* info) {
  auto* start = static_cast<MipStart*>(info);
  if (start->glp->ios_reason(tree) == GLP_IHEUR && start->x != nullptr) {
    start->glp->ios_heur_sol(tree, start->x->data());
    start->x = nullptr;
  }
}

// Columns 1..mn are the amounts x, mn+1..2mn the indicators y of "x above 0",
// bound by y <= x <= U y so that the charge is paid exactly when x is above 0,
// whether the objective is maximised or minimised.
// The amounts GLPK gives back, held against the task before they are
// believed: whole numbers within each route's bound that meet every margin,
// and an objective that is GLPK's own. The first reason when they are not.
Disbelief Believe(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions], const std::vector<double>& x,
                  double reported) {
  const int m = t.DimY, n = t.DimX;
  std::vector<std::int64_t> rows(m, 0), columns(n, 0);
  double objective = 0;
  Disbelief d;
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      const double v = x[static_cast<std::size_t>(i) * n + j];
      d.row = i;
      d.column = j;
      if (!std::isfinite(v) || std::fabs(v - std::round(v)) > 1e-6) {
        d.code = DisbeliefCode::NotWhole;
        d.amount = v;
        return d;
      }
      const auto whole = static_cast<std::int64_t>(std::llround(v));
      if (whole < 0 || whole > RouteBound(t, nastaveni, i, j)) {
        d.code = DisbeliefCode::OutsideBound;
        d.sum = whole;
        d.bound = RouteBound(t, nastaveni, i, j);
        return d;
      }
      rows[i] += whole;
      columns[j] += whole;
      objective +=
          static_cast<double>(t.Tab[i][j].C) * static_cast<double>(whole) + (whole > 0 ? t.Tab[i][j].P : 0);
    }
  }
  d = Disbelief{};
  for (int i = 0; i < m; ++i) {
    if (rows[i] != t.Tab[i][kMargin].X) {
      d.code = DisbeliefCode::RowSum;
      d.row = i;
      d.sum = rows[i];
      d.bound = t.Tab[i][kMargin].X;
      return d;
    }
  }
  for (int j = 0; j < n; ++j) {
    if (columns[j] != t.Tab[kMargin][j].X) {
      d.code = DisbeliefCode::ColumnSum;
      d.column = j;
      d.sum = columns[j];
      d.bound = t.Tab[kMargin][j].X;
      return d;
    }
  }
  if (!std::isfinite(reported) ||
      std::fabs(objective - reported) > 1e-6 * std::max(1.0, std::fabs(objective))) {
    d.code = DisbeliefCode::Objective;
    d.objective = reported;
    d.sum = static_cast<std::int64_t>(std::llround(objective));
  }
  return d;
}

OptimumStatus FixedChargeOptimum(const Glpk& glp, const CTabulka& t, const std::int8_t (&nastaveni)[kOptions],
                                 double time_limit_s, std::vector<std::int32_t>& amounts,
                                 Disbelief& disbelief) {
  const int m = t.DimY, n = t.DimX, mn = m * n;
  glp_prob* lp = glp.create_prob();
  glp.set_obj_dir(lp, Maximise(nastaveni) ? GLP_MAX : GLP_MIN);
  glp.add_cols(lp, 2 * mn);
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      const int x = 1 + i * n + j, y = x + mn;
      const double u = static_cast<double>(RouteBound(t, nastaveni, i, j));
      glp.set_col_kind(lp, x, GLP_IV);
      if (u > 0) {
        glp.set_col_bnds(lp, x, GLP_DB, 0.0, u);
      } else {
        glp.set_col_bnds(lp, x, GLP_FX, 0.0, 0.0);
      }
      glp.set_obj_coef(lp, x, t.Tab[i][j].C);
      glp.set_col_kind(lp, y, GLP_BV);
      glp.set_obj_coef(lp, y, t.Tab[i][j].P);
    }
  }
  std::vector<int> ia{0}, ja{0};
  std::vector<double> ar{0.0};
  auto put = [&](int row, int col, double v) {
    ia.push_back(row);
    ja.push_back(col);
    ar.push_back(v);
  };
  glp.add_rows(lp, m + n + 2 * mn);
  int row = 1;
  for (int i = 0; i < m; ++i, ++row) {
    glp.set_row_bnds(lp, row, GLP_FX, t.Tab[i][kMargin].X, t.Tab[i][kMargin].X);
    for (int j = 0; j < n; ++j) put(row, 1 + i * n + j, 1.0);
  }
  for (int j = 0; j < n; ++j, ++row) {
    glp.set_row_bnds(lp, row, GLP_FX, t.Tab[kMargin][j].X, t.Tab[kMargin][j].X);
    for (int i = 0; i < m; ++i) put(row, 1 + i * n + j, 1.0);
  }
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      const int x = 1 + i * n + j, y = x + mn;
      glp.set_row_bnds(lp, row, GLP_UP, 0.0, 0.0);  // x - U y <= 0
      put(row, x, 1.0);
      put(row, y, -static_cast<double>(RouteBound(t, nastaveni, i, j)));
      ++row;
      glp.set_row_bnds(lp, row, GLP_LO, 0.0, 0.0);  // x - y >= 0
      put(row, x, 1.0);
      put(row, y, -1.0);
      ++row;
    }
  }
  glp.load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());

  std::vector<double> start(1 + 2 * mn, 0.0);
  for (int k = 0; k < mn; ++k) {
    start[1 + k] = amounts[k];
    start[1 + mn + k] = amounts[k] > 0 ? 1.0 : 0.0;
  }
  MipStart info{&glp, &start};
  // The callback offers the start in the columns of this problem, so the MIP
  // presolver, which renumbers them, stays off; the relaxation comes first.
  glp.term_out(GLP_OFF);
  glp_smcp lp_parm;
  glp.init_smcp(&lp_parm);
  lp_parm.msg_lev = GLP_MSG_OFF;
  glp.simplex(lp, &lp_parm);
  glp_iocp parm;
  glp.init_iocp(&parm);
  parm.presolve = GLP_OFF;
  parm.msg_lev = GLP_MSG_OFF;
  parm.cb_func = OfferStart;
  parm.cb_info = &info;
  parm.tm_lim = static_cast<int>(std::clamp(time_limit_s * 1000.0, 1.0, static_cast<double>(INT_MAX)));
  glp.intopt(lp, &parm);
  glp.term_out(GLP_ON);

  // Without an incumbent of its own in time, the start stands, unproven.
  OptimumStatus status = OptimumStatus::Feasible;
  const int mip = glp.mip_status(lp);
  if (mip == GLP_OPT || mip == GLP_FEAS) {
    std::vector<double> x(static_cast<std::size_t>(mn));
    for (int k = 0; k < mn; ++k) x[k] = glp.mip_col_val(lp, 1 + k);
    disbelief = Believe(t, nastaveni, x, glp.mip_obj_val(lp));
    if (disbelief.code != DisbeliefCode::None) {
      status = OptimumStatus::Refused;
    } else {
      if (mip == GLP_OPT) status = OptimumStatus::Optimal;
      for (int k = 0; k < mn; ++k) amounts[k] = static_cast<std::int32_t>(std::llround(x[k]));
    }
  }
  glp.delete_prob(lp);
  return status;
}

}  // namespace

Optimum SolveOptimum(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions], double time_limit_s) {
  Optimum o;
  o.fixed_charge = FixedCosts(nastaveni);
  o.total = AvailabilityTotal(t);
  std::vector<std::int32_t> amounts;
  if (!RateOptimum(t, nastaveni, amounts)) {
    o.status = OptimumStatus::Infeasible;
    o.placeable = MaxPlaceable(t, nastaveni);
    return o;
  }
  o.placeable = o.total;
  o.status = OptimumStatus::Optimal;
  if (o.fixed_charge) {
    // Without GLPK there is no optimum to give: the rate optimum alone may
    // cost more than a method's distribution.
    if (const Glpk* glp = OpenGlpk(o.solver_error)) {
      o.status = FixedChargeOptimum(*glp, t, nastaveni, time_limit_s, amounts, o.disbelief);
      o.result_refused = o.status == OptimumStatus::Refused;
    } else {
      o.status = OptimumStatus::Refused;
    }
    if (o.status == OptimumStatus::Refused) return o;
  }
  o.amounts = amounts;
  const int n = t.DimX;
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < n; ++j) {
      const CBunka& c = t.Tab[i][j];
      const std::int32_t x = amounts[static_cast<std::size_t>(i) * n + j];
      o.objective += static_cast<std::int64_t>(c.C) * x;
      if (o.fixed_charge && x > 0) o.objective += c.P;
    }
  }
  return o;
}

std::optional<double> GapPercent(std::int64_t value, std::int64_t optimum, bool maximise) {
  const std::int64_t worse = maximise ? optimum - value : value - optimum;
  if (optimum == 0) return worse == 0 ? std::optional<double>(0.0) : std::nullopt;
  return 100.0 * static_cast<double>(worse) / static_cast<double>(optimum < 0 ? -optimum : optimum);
}

}  // namespace optimality
