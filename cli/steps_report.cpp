// The optimality steps as text, JSON and a printable HTML page, and the grade
// of a stored table. Suppliers D1.. down, consumers O1.. across as on the
// program's screen; the artificial lines, while in use, are D* and O*.
#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "cli/steps_report.h"

namespace cli {

// The engines' data is what this file renders.
using namespace optimality;
namespace {

std::string RowName(const Iteration& it, int i) { return i == it.m ? "D*" : "D" + std::to_string(i + 1); }
std::string ColumnName(const Iteration& it, int j) { return j == it.n ? "O*" : "O" + std::to_string(j + 1); }
std::string CellText(const Iteration& it, Cell c) { return RowName(it, c.i) + " " + ColumnName(it, c.j); }

// +1, -1 or 0: how the cell moves along the loop of the iteration.
int LoopSign(const Iteration& it, int i, int j) {
  for (std::size_t k = 0; k < it.loop.size(); ++k) {
    if (it.loop[k] == Cell{i, j}) return ((k % 2 == 0) != it.entering_decreases) ? 1 : -1;
  }
  return 0;
}

std::int64_t LimitOf(const StepsTask& t, int i, int j) {
  return (i < t.m && j < t.n) ? t.limit[static_cast<std::size_t>(i) * t.n + j] : kNoLimit;
}

bool AtLimit(const StepsTask& t, const Iteration& it, int i, int j) {
  const std::int64_t lim = LimitOf(t, i, j);
  return !it.Basic(i, j) && lim != kNoLimit && lim > 0 && it.X(i, j) == lim;
}

int Rows(const Iteration& it) { return it.artificial_lines ? it.m + 1 : it.m; }
int Columns(const Iteration& it) { return it.artificial_lines ? it.n + 1 : it.n; }

std::int64_t Margin(const StepsTask& t, const Iteration& it, bool row, int k) {
  if (row) return k < t.m ? t.a[k] : it.artificial + it.X(t.m, t.n);
  return k < t.n ? t.b[k] : it.artificial + it.X(t.m, t.n);
}

// The amount as a table of the course shows it: ε for a basic cell at 0.
std::string AmountText(const Iteration& it, int i, int j) {
  const std::int64_t x = it.X(i, j);
  return (x == 0 && it.Basic(i, j)) ? "ε" : std::to_string(x);
}

// Columns of text aligned to the right; ε counts as one character.
std::size_t Shown(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
  return n;
}

void Cells(std::ostream& out, const std::vector<std::vector<std::string>>& grid) {
  std::size_t w = 0;
  for (const auto& row : grid) {
    for (const auto& s : row) w = std::max(w, Shown(s));
  }
  for (const auto& row : grid) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      out << std::string(w + (k == 0 ? 0 : 2) - Shown(row[k]), ' ') << row[k];
    }
    out << '\n';
  }
}

void PrintIteration(std::ostream& out, const StepsTask& t, const Iteration& it, std::size_t number) {
  out << "Iteration " << number << ": HKF " << it.objective;
  if (it.artificial_lines) out << ", the artificial lines carry " << it.artificial;
  out << "\n";
  std::vector<std::vector<std::string>> amounts, reduced;
  std::vector<std::string> head{""}, rhead{""};
  for (int j = 0; j < Columns(it); ++j) head.push_back(ColumnName(it, j));
  rhead = head;
  head.push_back("a");
  head.push_back("u");
  amounts.push_back(head);
  reduced.push_back(rhead);
  for (int i = 0; i < Rows(it); ++i) {
    std::vector<std::string> row{RowName(it, i)}, rrow{RowName(it, i)};
    for (int j = 0; j < Columns(it); ++j) {
      std::string s = AmountText(it, i, j);
      if (it.Basic(i, j)) s = "[" + s + "]";
      if (AtLimit(t, it, i, j)) s += "*";
      const int sign = LoopSign(it, i, j);
      s += sign > 0 ? "+" : sign < 0 ? "-" : " ";
      row.push_back(s);
      rrow.push_back(it.Basic(i, j) ? "." : MText(it.Reduced(i, j)));
    }
    row.push_back(std::to_string(Margin(t, it, true, i)));
    row.push_back(MText(it.u[i]));
    amounts.push_back(row);
    reduced.push_back(rrow);
  }
  std::vector<std::string> b{"b"}, v{"v"};
  for (int j = 0; j < Columns(it); ++j) {
    b.push_back(std::to_string(Margin(t, it, false, j)));
    v.push_back(MText(it.v[j]));
  }
  amounts.push_back(b);
  amounts.push_back(v);
  out << "Amounts X ([ ] basic, ε a basic cell at 0, * at the route limit, + and - the loop):\n";
  Cells(out, amounts);
  out << "Reduced costs C - u - v:\n";
  Cells(out, reduced);
  if (!it.entering) return;
  out << "Entering " << CellText(it, *it.entering) << " (reduced cost " << MText(it.Reduced(it.entering->i, it.entering->j))
      << (it.entering_decreases ? ", at its limit, decreases" : "") << "); loop";
  for (std::size_t k = 0; k < it.loop.size(); ++k) {
    out << (k == 0 ? " " : ", ") << CellText(it, it.loop[k]) << ' '
        << (LoopSign(it, it.loop[k].i, it.loop[k].j) > 0 ? '+' : '-');
  }
  out << "; θ " << it.theta << "; leaving " << CellText(it, *it.leaving) << "\n";
}

nlohmann::json CellJson(Cell c) { return nlohmann::json::array({c.i, c.j}); }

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

std::string Escape(const std::string& s) {
  std::string o;
  for (char ch : s) {
    switch (ch) {
      case '&': o += "&amp;"; break;
      case '<': o += "&lt;"; break;
      case '>': o += "&gt;"; break;
      case '"': o += "&quot;"; break;
      default: o += ch;
    }
  }
  return o;
}

void HtmlIteration(std::ostream& h, const StepsTask& t, const Iteration& it, std::size_t number) {
  h << "<section>\n<h2>Iteration " << number << ": HKF " << it.objective;
  if (it.artificial_lines) h << ", the artificial lines carry " << it.artificial;
  h << "</h2>\n<table>\n<tr><th></th>";
  for (int j = 0; j < Columns(it); ++j) h << "<th>" << ColumnName(it, j) << "</th>";
  h << "<th>a</th><th>u</th></tr>\n";
  for (int i = 0; i < Rows(it); ++i) {
    h << "<tr><th>" << RowName(it, i) << "</th>";
    for (int j = 0; j < Columns(it); ++j) {
      const int sign = LoopSign(it, i, j);
      std::string cls = it.Basic(i, j) ? "basic" : "free";
      if (it.entering && *it.entering == Cell{i, j}) cls += " entering";
      if (AtLimit(t, it, i, j)) cls += " limit";
      const MValue rate = (i < t.m && j < t.n) ? MValue{0, t.rate[static_cast<std::size_t>(i) * t.n + j]}
                          : (i == t.m && j == t.n) ? MValue{}
                                                   : MValue{t.maximise ? -1 : 1, 0};
      h << "<td class=\"" << cls << "\"><span class=\"c\">" << MText(rate) << "</span>";
      if (sign != 0) h << "<span class=\"s\">" << (sign > 0 ? "+" : "&minus;") << "</span>";
      h << "<br><b>" << AmountText(it, i, j) << "</b>";
      if (!it.Basic(i, j)) h << "<br><span class=\"d\">" << MText(it.Reduced(i, j)) << "</span>";
      h << "</td>";
    }
    h << "<td class=\"m\">" << Margin(t, it, true, i) << "</td><td class=\"p\">" << MText(it.u[i])
      << "</td></tr>\n";
  }
  h << "<tr><th>b</th>";
  for (int j = 0; j < Columns(it); ++j) h << "<td class=\"m\">" << Margin(t, it, false, j) << "</td>";
  h << "<td></td><td></td></tr>\n<tr><th>v</th>";
  for (int j = 0; j < Columns(it); ++j) h << "<td class=\"p\">" << MText(it.v[j]) << "</td>";
  h << "<td></td><td></td></tr>\n</table>\n";
  if (it.entering) {
    h << "<p>Entering " << CellText(it, *it.entering) << " (reduced cost "
      << MText(it.Reduced(it.entering->i, it.entering->j))
      << (it.entering_decreases ? ", at its limit, decreases" : "") << "); loop";
    for (std::size_t k = 0; k < it.loop.size(); ++k) {
      h << (k == 0 ? " " : ", ") << CellText(it, it.loop[k])
        << (LoopSign(it, it.loop[k].i, it.loop[k].j) > 0 ? " +" : " &minus;");
    }
    h << "; θ = " << it.theta << "; leaving " << CellText(it, *it.leaving) << ".</p>\n";
  }
  h << "</section>\n";
}

std::string Ending(const StepsResult& r) {
  if (r.status == StepsStatus::Infeasible) {
    return "Infeasible: the artificial lines still carry " + std::to_string(r.iterations.back().artificial) +
           " and no cell improves; no distribution meets every margin within the route limits.";
  }
  return "Optimal: no cell improves; HKF " + std::to_string(r.objective) + ". " +
         (r.alternative_optima ? "Other optimal tables exist (cells with reduced cost 0 form a loop along "
                                 "which the amounts can move)."
                               : "This optimal table is the only one.");
}

std::string StartText(const StepsResult& r, const std::string& start) {
  std::string s = "Start: " + start;
  if (r.loops_moved > 0) {
    s += "; its occupied cells formed loops, moved " + std::to_string(r.loops_moved) +
         " times in the direction that does not make HKF worse";
  }
  if (!r.iterations.empty() && r.iterations.front().artificial_lines) {
    s += "; it leaves " + std::to_string(r.iterations.front().artificial) +
         " undistributed, carried by the artificial supplier D* and consumer O* at the prohibitive rate M";
  }
  return s + ".";
}

}  // namespace

void PrintSteps(std::ostream& out, const StepsTask& t, const StepsResult& r, const std::string& start) {
  out << StartText(r, start) << "\n\n";
  for (std::size_t k = 0; k < r.iterations.size(); ++k) {
    PrintIteration(out, t, r.iterations[k], k + 1);
    out << '\n';
  }
  out << Ending(r) << '\n';
}

void WriteStepsJson(JsonWriter& out, const StepsTask& t, const StepsResult& r, const std::string& start,
                    nlohmann::json head) {
  head["status"] = r.status == StepsStatus::Optimal ? "optimal" : "infeasible";
  head["objective"] = r.objective;
  head["alternative_optima"] = r.alternative_optima;
  head["start"] = start;
  head["start_amounts"] = Grid(t.m, t.n, [&](int p, int q) { return r.start[static_cast<std::size_t>(p) * t.n + q]; });
  head["loops_moved"] = r.loops_moved;
  if (r.alternative_optima) {
    head["alternative"] =
        Grid(t.m, t.n, [&](int p, int q) { return r.alternative[static_cast<std::size_t>(p) * t.n + q]; });
  }
  // A course of a large task has thousands of tables: they are written one a
  // line as they are made into JSON, never all held at once.
  for (const auto& [key, value] : head.items()) out.Field(key, value);
  out.BeginList("iterations");
  for (const Iteration& it : r.iterations) out.Item(IterationJson(t, it));
  out.EndList();
  out.End();
}

void StepsHtml(std::ostream& h, const StepsTask& t, const StepsResult& r, const std::string& start,
               const std::string& title) {
  h << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << Escape(title)
    << "</title>\n<style>\n"
       "body { font-family: sans-serif; margin: 1.5em; }\n"
       "table { border-collapse: collapse; margin: 0.5em 0; }\n"
       "th, td { border: 1px solid #888; padding: 0.2em 0.5em; text-align: right; vertical-align: top; }\n"
       "th { background: #eee; }\n"
       "td.basic { background: #dde8ff; }\n"
       "td.entering { outline: 3px solid #c00; outline-offset: -3px; }\n"
       "td.limit b::after { content: \"*\"; }\n"
       "td.m, td.p { background: #f6f6f6; }\n"
       ".c { font-size: 75%; color: #555; float: left; margin-right: 0.5em; }\n"
       ".s { font-weight: bold; color: #c00; }\n"
       ".d { font-size: 75%; color: #070; }\n"
       "section { break-inside: avoid; page-break-inside: avoid; }\n"
       "</style>\n</head>\n<body>\n<h1>"
    << Escape(title) << "</h1>\n<p>" << Escape(StartText(r, start))
    << "</p>\n<p>Each cell: the rate (top left), the amount (bold; blue cells are basic, ε a basic cell "
       "at 0, * at the route limit), the reduced cost C &minus; u &minus; v of a non-basic cell (green); "
       "+ and &minus; mark the loop, the red frame the entering cell.</p>\n";
  for (std::size_t k = 0; k < r.iterations.size(); ++k) HtmlIteration(h, t, r.iterations[k], k + 1);
  h << "<p>" << Escape(Ending(r)) << "</p>\n</body>\n</html>\n";
}

void PrintGrade(std::ostream& out, const std::string& file, const Grade& g) {
  auto yes = [](bool b) { return b ? "yes" : "no"; };
  out << file << ":\n  feasible: " << yes(g.feasible) << "\n  complete: " << yes(g.complete)
      << "\n  HKF: " << g.objective;
  if (g.optimum) out << " (optimum " << *g.optimum << ")";
  if (g.gap_percent) out << ", gap " << std::fixed << std::setprecision(2) << *g.gap_percent << " %";
  out << "\n  basic cells: " << g.basic_cells << (g.degenerate ? " (degenerate)" : "")
      << "\n  optimal: " << yes(g.optimal) << "\n  other optima: " << yes(g.alternative_optima) << '\n';
  if (g.optimal) {
    out << "  potentials u:";
    for (const MValue& u : g.u) out << ' ' << MText(u);
    out << "; v:";
    for (const MValue& v : g.v) out << ' ' << MText(v);
    out << '\n';
  }
  for (const std::string& p : g.problems) out << "  " << p << '\n';
}

nlohmann::json GradeJson(const Grade& g) {
  nlohmann::json j;
  j["feasible"] = g.feasible;
  j["complete"] = g.complete;
  j["objective"] = g.objective;
  j["basic_cells"] = g.basic_cells;
  j["degenerate"] = g.degenerate;
  j["optimal"] = g.optimal;
  j["gap_percent"] = g.gap_percent ? nlohmann::json(*g.gap_percent) : nlohmann::json(nullptr);
  j["alternative_optima"] = g.alternative_optima;
  j["problems"] = g.problems;
  j["optimum"] = g.optimum ? nlohmann::json(*g.optimum) : nlohmann::json(nullptr);
  if (g.optimal) {
    j["u"] = Line(static_cast<int>(g.u.size()), [&](int k) { return g.u[k].c; });
    j["v"] = Line(static_cast<int>(g.v.size()), [&](int k) { return g.v[k].c; });
  }
  return j;
}

}  // namespace cli
