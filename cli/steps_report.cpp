// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The optimality steps and the grade of a stored table as JSON; the text and
// the page are the model's (report/course.h). Suppliers D1.. down, consumers O1.. across as on the
// program's screen; the artificial lines, while in use, are D* and O*.
#include <algorithm>
#include <ostream>
#include <sstream>

#include "cli/steps_report.h"
#include "report/course.h"

namespace cli {

// The engines' data is what this file renders.
using namespace optimality;
namespace {

std::int64_t LimitOf(const StepsTask& t, int i, int j) {
  return (i < t.m && j < t.n) ? t.limit[static_cast<std::size_t>(i) * t.n + j] : kNoLimit;
}

bool AtLimit(const StepsTask& t, const Iteration& it, int i, int j) {
  const std::int64_t lim = LimitOf(t, i, j);
  return !it.Basic(i, j) && lim != kNoLimit && lim > 0 && it.X(i, j) == lim;
}

// A cell as every JSON of the tool names one: supplier and consumer from 1,
// as the assignment's pairs and the ranging's cells count them (the
// artificial line of a course is m + 1 or n + 1).
nlohmann::json CellJson(Cell c) { return nlohmann::json::array({c.i + 1, c.j + 1}); }

nlohmann::json CellsJson(const std::vector<Cell>& cells, const Iteration& it, bool real_only) {
  nlohmann::json a = nlohmann::json::array();
  for (const Cell c : cells) {
    if (!real_only || (c.i < it.m && c.j < it.n)) a.push_back(CellJson(c));
  }
  return a;
}

// One grid of values of lines 0..rows-1 by 0..columns-1.
template <typename F>
nlohmann::json Grid(int rows, int columns, F value) {
  nlohmann::json g = nlohmann::json::array();
  for (int i = 0; i < rows; ++i) {
    nlohmann::json row = nlohmann::json::array();
    for (int j = 0; j < columns; ++j) row.push_back(value(i, j));
    g.push_back(row);
  }
  return g;
}

template <typename F>
nlohmann::json Line(int count, F value) {
  nlohmann::json l = nlohmann::json::array();
  for (int k = 0; k < count; ++k) l.push_back(value(k));
  return l;
}

nlohmann::json IterationJson(const StepsTask& t, const Iteration& it) {
  const int m = it.m, n = it.n;
  nlohmann::json j;
  j["amounts"] = Grid(m, n, [&](int p, int q) { return it.X(p, q); });
  j["basis"] = CellsJson(it.basis, it, true);
  nlohmann::json at = nlohmann::json::array();
  for (int p = 0; p < m; ++p) {
    for (int q = 0; q < n; ++q) {
      if (AtLimit(t, it, p, q)) at.push_back(CellJson({p, q}));
    }
  }
  j["at_limit"] = at;
  j["u"] = Line(m, [&](int k) { return it.u[k].c; });
  j["v"] = Line(n, [&](int k) { return it.v[k].c; });
  j["reduced"] = Grid(m, n, [&](int p, int q) { return it.Reduced(p, q).c; });
  j["objective"] = it.objective;
  j["entering"] = it.entering ? CellJson(*it.entering) : nlohmann::json(nullptr);
  j["loop"] = CellsJson(it.loop, it, false);
  j["theta"] = it.theta;
  j["leaving"] = it.leaving ? CellJson(*it.leaving) : nlohmann::json(nullptr);
  j["artificial"] = it.artificial;
  if (it.artificial_lines) {
    // The whole table with the artificial supplier as row m and the
    // artificial consumer as column n; values are c + M·k, M the prohibitive
    // rate, with the parts c and k apart.
    nlohmann::json e;
    e["amounts"] = Grid(m + 1, n + 1, [&](int p, int q) { return it.X(p, q); });
    e["basis"] = CellsJson(it.basis, it, false);
    e["u"] = Line(m + 1, [&](int k) { return it.u[k].c; });
    e["u_M"] = Line(m + 1, [&](int k) { return it.u[k].k; });
    e["v"] = Line(n + 1, [&](int k) { return it.v[k].c; });
    e["v_M"] = Line(n + 1, [&](int k) { return it.v[k].k; });
    e["reduced"] = Grid(m + 1, n + 1, [&](int p, int q) { return it.Reduced(p, q).c; });
    e["reduced_M"] = Grid(m + 1, n + 1, [&](int p, int q) { return it.Reduced(p, q).k; });
    j["artificial_lines"] = e;
  }
  return j;
}

}  // namespace

void WriteStepsJson(JsonWriter& out, const StepsTask& t, const StepsResult& r, const std::string& start,
                    nlohmann::json head, const Shown& shown) {
  head["status"] = r.status == StepsStatus::Optimal ? "optimal" : "infeasible";
  head["objective"] = r.objective;
  head["alternative_optima"] = r.alternative_optima;
  head["start"] = start;
  head["start_amounts"] =
      Grid(t.m, t.n, [&](int p, int q) { return r.start[static_cast<std::size_t>(p) * t.n + q]; });
  head["loops_moved"] = r.loops_moved;
  if (r.alternative_optima) {
    head["alternative"] =
        Grid(t.m, t.n, [&](int p, int q) { return r.alternative[static_cast<std::size_t>(p) * t.n + q]; });
  }
  const bool some = !shown.ranges.empty();
  if (some) head["tables"] = r.tables;
  // A course of a large task has thousands of tables: they are written one a
  // line as they are made into JSON, never all held at once.
  for (const auto& [key, value] : head.items()) out.Field(key, value);
  out.BeginList("iterations");
  for (std::size_t k = 0; k < r.iterations.size(); ++k) {
    if (!some) {
      out.Item(IterationJson(t, r.iterations[k]));
    } else if (shown.Has(k + 1)) {
      nlohmann::json it = IterationJson(t, r.iterations[k]);
      it["number"] = k + 1;
      out.Item(it);
    }
  }
  out.EndList();
  out.End();
}

namespace {

// The names a reason's values go by in JSON, per code; none where the code
// has no such value.
struct ReasonFields {
  ReasonCode code;
  const char* line;   // the row or column
  bool cell;          // "cell"
  const char* value;  // Reason::value
  const char* bound;  // Reason::bound
  bool loop;          // "loop"
};
// clang-format off
constexpr ReasonFields kReasonFields[] = {
    {ReasonCode::NotBalanced,    nullptr,  false, "availabilities", "capacities",   false},
    {ReasonCode::NegativeAmount, nullptr,  true,  "amount",         nullptr,        false},
    {ReasonCode::AboveLimit,     nullptr,  true,  "amount",         "limit",        false},
    {ReasonCode::RowAmounts,     "row",    false, "sum",            "availability", false},
    {ReasonCode::ColumnAmounts,  "column", false, "sum",            "capacity",     false},
    {ReasonCode::OutsideTable,   nullptr,  true,  "amount",         nullptr,        false},
    {ReasonCode::NoDistribution, nullptr,  false, "placed",         "total",        false},
    {ReasonCode::RowLimits,      "row",    false, "limits",         "availability", false},
    {ReasonCode::ColumnLimits,   "column", false, "limits",         "capacity",     false},
    {ReasonCode::NotBasic,       nullptr,  false, "most_basic",     nullptr,        true},
    {ReasonCode::ImprovingCell,  nullptr,  true,  nullptr,          nullptr,        true},
};
// clang-format on

}  // namespace

nlohmann::json ReasonJson(const Reason& r) {
  nlohmann::json j{{"code", ReasonCodeName(r.code)}};
  for (const ReasonFields& f : kReasonFields) {
    if (f.code != r.code) continue;
    if (f.line != nullptr) j[f.line] = r.line + 1;  // counted from 1, as the cells
    if (f.cell) j["cell"] = CellJson(r.cell);
    if (f.value != nullptr) j[f.value] = r.value;
    if (f.bound != nullptr) j[f.bound] = r.bound;
    if (f.loop) {
      j["loop"] = nlohmann::json::array();
      for (const Cell c : r.loop) j["loop"].push_back(CellJson(c));
    }
  }
  if (r.code == ReasonCode::OutsideTable) j["size"] = {r.rows, r.columns};
  if (r.code == ReasonCode::ImprovingCell) {
    j["reduced"] = r.reduced.c;
    j["reduced_M"] = r.reduced.k;
    j["decreases"] = r.decreases;
  }
  return j;
}

nlohmann::json GradeJson(const StepsTask& t, const Grade& g) {
  nlohmann::json j;
  j["feasible"] = g.feasible;
  j["complete"] = g.complete;
  j["objective"] = g.objective;
  j["basic_cells"] = g.basic_cells;
  j["degenerate"] = g.degenerate;
  j["optimal"] = g.optimal;
  j["gap_percent"] = g.gap_percent ? nlohmann::json(*g.gap_percent) : nlohmann::json(nullptr);
  j["alternative_optima"] = g.alternative_optima;
  j["problems"] = nlohmann::json::array();
  for (const Reason& r : g.problems) j["problems"].push_back(ReasonJson(r));
  j["optimum"] = g.optimum ? nlohmann::json(*g.optimum) : nlohmann::json(nullptr);
  j["basic"] = g.basic;
  j["verdict"] = VerdictCode(VerdictOf(g));
  j["reasons"] = nlohmann::json::array();
  for (const Reason& r : GradeReasons(t, g)) j["reasons"].push_back(ReasonJson(r));
  j["task_feasible"] = g.task_feasible;
  j["improving"] = g.improving ? CellJson(*g.improving) : nlohmann::json(nullptr);
  if (g.improving) {
    j["improving_reduced"] = g.improving_reduced.c;
    j["improving_loop"] = nlohmann::json::array();
    for (const Cell c : g.improving_loop) j["improving_loop"].push_back(CellJson(c));
  }
  j["occupied_loop"] = nlohmann::json::array();
  for (const Cell c : g.occupied_loop) j["occupied_loop"].push_back(CellJson(c));
  if (g.optimal) {
    j["u"] = Line(static_cast<int>(g.u.size()), [&](int k) { return g.u[k].c; });
    j["v"] = Line(static_cast<int>(g.v.size()), [&](int k) { return g.v[k].c; });
  }
  return j;
}

}  // namespace cli
