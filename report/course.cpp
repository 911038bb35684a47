// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The course told. Suppliers D1.. down, consumers O1.. across as on the
// program's screen; the artificial lines, while in use, are D* and O*. Every
// text goes through Tr, so the page and the terminal say the same.
//
// Sections: names and numbers of cells and lines; the grid of a table; the
// potentials' equations; PrintIteration; the start, the task, each step and
// the ending as lines; TellSteps; the grade's reasons in words, VerdictText and TellGrade.
#include "report/course.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <ostream>
#include <sstream>

#include "i18n/i18n.h"

namespace optimality {

bool Shown::Has(std::size_t number) const {
  if (ranges.empty()) return true;
  return std::any_of(ranges.begin(), ranges.end(),
                     [&](const auto& r) { return number >= r.first && number <= r.second; });
}

std::string CellName(int m, int n, Cell c) {
  return (c.i == m ? std::string("D*") : "D" + std::to_string(c.i + 1)) + " " +
         (c.j == n ? std::string("O*") : "O" + std::to_string(c.j + 1));
}

namespace {

std::string N(std::int64_t v) { return std::to_string(v); }
// A value in prose: the minus sign as a sign, not a hyphen.
std::string Signed(MValue v) {
  std::string s = MText(v);
  if (!s.empty() && s[0] == '-') s = "−" + s.substr(1);
  return s;
}
std::string Name(const Iteration& it, Cell c) { return CellName(it.m, it.n, c); }
std::string RowName(int m, int i) { return i == m ? "D*" : "D" + N(i + 1); }
std::string ColumnName(int n, int j) { return j == n ? "O*" : "O" + N(j + 1); }

std::int64_t LimitOf(const StepsTask& t, int i, int j) {
  return (i < t.m && j < t.n) ? t.limit[static_cast<std::size_t>(i) * t.n + j] : kNoLimit;
}
bool HasLimits(const StepsTask& t) {
  return std::any_of(t.limit.begin(), t.limit.end(), [](std::int64_t l) { return l != kNoLimit; });
}
MValue RateOf(const StepsTask& t, int i, int j) {
  if (i < t.m && j < t.n) return {0, t.rate[static_cast<std::size_t>(i) * t.n + j]};
  if (i == t.m && j == t.n) return {};
  return {t.maximise ? -1 : 1, 0};
}
bool AtLimit(const StepsTask& t, const Iteration& it, int i, int j) {
  const std::int64_t lim = LimitOf(t, i, j);
  return lim != kNoLimit && lim > 0 && it.X(i, j) == lim;
}
int Rows(const Iteration& it) { return it.artificial_lines ? it.m + 1 : it.m; }
int Columns(const Iteration& it) { return it.artificial_lines ? it.n + 1 : it.n; }
std::int64_t Margin(const StepsTask& t, const Iteration& it, bool row, int k) {
  if (row) return k < t.m ? t.a[k] : it.artificial + it.X(t.m, t.n);
  return k < t.n ? t.b[k] : it.artificial + it.X(t.m, t.n);
}
// +1, -1 or 0: how the cell moves along the loop.
int LoopSign(const std::vector<Cell>& loop, bool first_gains, Cell c) {
  for (std::size_t k = 0; k < loop.size(); ++k) {
    if (loop[k] == c) return ((k % 2 == 0) == first_gains) ? 1 : -1;
  }
  return 0;
}
std::string LoopText(const Iteration& it, const std::vector<Cell>& loop, bool first_gains) {
  std::string s;
  for (std::size_t k = 0; k < loop.size(); ++k) {
    s += (k == 0 ? "" : ", ") + Name(it, loop[k]) + (LoopSign(loop, first_gains, loop[k]) > 0 ? " +" : " −");
  }
  return s;
}

// Columns of text aligned to the right; ε, θ and − count as one character.
std::size_t Width(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
  return n;
}
void Grid(std::ostream& out, const std::vector<std::vector<std::string>>& grid) {
  std::size_t w = 0;
  for (const auto& row : grid) {
    for (const auto& s : row) w = std::max(w, Width(s));
  }
  for (const auto& row : grid) {
    std::string line;
    for (std::size_t k = 0; k < row.size(); ++k)
      line += std::string(w + (k == 0 ? 0 : 2) - Width(row[k]), ' ') + row[k];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

std::string Sense(const StepsTask& t) { return t.maximise ? Tr("maximise") : Tr("minimise"); }

// HKF with the artificial lines: the real cells' part and the M part
// (M a unit on every route to or from an artificial line, −M when
// maximising), so that the fall of the M part shows.
MValue Total(const StepsTask& t, const Iteration& it) {
  return {it.artificial_lines ? (t.maximise ? -2 : 2) * it.artificial : 0, it.objective};
}
}  // namespace

std::string HkfText(const StepsTask& t, const Iteration& it) { return MText(Total(t, it)); }

namespace {

std::string Heading(const StepsTask& t, const Iteration& it, std::size_t number) {
  if (!it.artificial_lines) return Fmt(Tr("Iteration {1}: HKF {2}"), {N(number), N(it.objective)});
  return Fmt(
      Tr("Iteration {1}: HKF {2} = {3} on the real cells + {4} on the artificial lines, which carry {5}"),
      {N(number), MText(Total(t, it)), N(it.objective), MText({Total(t, it).k, 0}), N(it.artificial)});
}

// A value subtracted: in parentheses when it is negative or has an M part.
std::string Operand(MValue v) { return v.k != 0 || v.c < 0 ? "(" + MText(v) + ")" : MText(v); }

// The equation of one basic cell in the order of the potentials: the known
// potential is the other line's.
std::vector<std::string> Equations(const StepsTask& t, const Iteration& it) {
  std::vector<std::string> eq{"u1 = 0"};
  std::vector<char> row_known(static_cast<std::size_t>(it.m + 1), 0);
  row_known[0] = 1;
  for (const Cell c : it.order) {
    const std::string ui = "u" + (c.i == it.m ? std::string("*") : N(c.i + 1));
    const std::string vj = "v" + (c.j == it.n ? std::string("*") : N(c.j + 1));
    const std::string cij =
        "C" + (c.i == it.m ? std::string("*") : N(c.i + 1)) + (c.j == it.n ? std::string("*") : N(c.j + 1));
    const MValue rate = RateOf(t, c.i, c.j);
    if (row_known[c.i] != 0) {
      eq.push_back(vj + " = " + cij + " − " + ui + " = " + MText(rate) + " − " + Operand(it.u[c.i]) + " = " +
                   MText(it.v[c.j]));
    } else {
      row_known[c.i] = 1;
      eq.push_back(ui + " = " + cij + " − " + vj + " = " + MText(rate) + " − " + Operand(it.v[c.j]) + " = " +
                   MText(it.u[c.i]));
    }
  }
  return eq;
}

}  // namespace

std::vector<std::string> PotentialLines(const StepsTask& t, const Iteration& it) { return Equations(t, it); }

namespace {

void PrintIteration(std::ostream& out, const StepsTask& t, const StepsResult& r, std::size_t k) {
  const Iteration& it = r.iterations[k];
  out << Heading(t, it, k + 1) << '\n';
  std::vector<std::vector<std::string>> amounts, reduced;
  std::vector<std::string> head{""};
  for (int j = 0; j < Columns(it); ++j) head.push_back(ColumnName(it.n, j));
  reduced.push_back(head);
  head.push_back("a");
  head.push_back("u");
  amounts.push_back(head);
  const bool first_gains = !it.entering_decreases;
  for (int i = 0; i < Rows(it); ++i) {
    std::vector<std::string> row{RowName(it.m, i)}, rrow{RowName(it.m, i)};
    for (int j = 0; j < Columns(it); ++j) {
      const std::int64_t x = it.X(i, j);
      std::string s = (x == 0 && it.Basic(i, j)) ? "ε" : N(x);
      if (const std::int64_t lim = LimitOf(t, i, j); lim != kNoLimit) s += "/" + N(lim);
      if (it.Basic(i, j)) s = "[" + s + "]";
      if (AtLimit(t, it, i, j)) s += "*";
      const int sign = LoopSign(it.loop, first_gains, {i, j});
      if (sign != 0) s += sign > 0 ? "+" : "-";
      if (it.leaving && *it.leaving == Cell{i, j}) s += "!";
      row.push_back(s);
      rrow.push_back(it.Basic(i, j) ? "." : MText(it.Reduced(i, j)));
    }
    row.push_back(N(Margin(t, it, true, i)));
    row.push_back(MText(it.u[i]));
    amounts.push_back(row);
    reduced.push_back(rrow);
  }
  std::vector<std::string> b{"b"}, v{"v"};
  for (int j = 0; j < Columns(it); ++j) {
    b.push_back(N(Margin(t, it, false, j)));
    v.push_back(MText(it.v[j]));
  }
  amounts.push_back(b);
  amounts.push_back(v);
  out << (HasLimits(t)
              ? Tr("Amounts X ([ ] basic, ε a basic cell at 0, /L the route limit, * at the limit, + and - "
                   "the loop, ! the leaving cell):")
              : Tr("Amounts X ([ ] basic, ε a basic cell at 0, + and - the loop, ! the leaving cell):"))
      << '\n';
  Grid(out, amounts);
  out << Tr("Potentials (u1 = 0, then u_i + v_j = C_ij on the basic cells in turn):") << '\n';
  std::string line = " ";
  for (const std::string& e : Equations(t, it)) {
    if (line.size() > 1 && Width(line) + Width(e) > 100) {
      out << line << '\n';
      line = " ";
    }
    line += (line.size() > 1 ? "; " : " ") + e;
  }
  out << line << '\n';
  out << Tr("Reduced costs C − u − v of the non-basic cells:") << '\n';
  Grid(out, reduced);
  for (const std::string& s : StepLines(t, r, k)) out << s << '\n';
}

// ---- The start derived: how the method made the table, and its basis. ----

// "11", or "10,11" where an index has two digits, as in x_ij.
std::string Pair(int i, int j) {
  const std::string r = N(i + 1), c = N(j + 1);
  return r + (r.size() > 1 || c.size() > 1 ? "," : "") + c;
}
// A rate as the method weighed it: whole, or the working rate to 2 places.
std::string RateText(double r) {
  char s[32];
  if (r == static_cast<double>(static_cast<std::int64_t>(r))) {
    std::snprintf(s, sizeof s, "%lld", static_cast<long long>(r));
  } else {
    std::snprintf(s, sizeof s, "%.2f", r);
  }
  std::string o = s;
  if (!o.empty() && o[0] == '-') o = "−" + o.substr(1);
  return o;
}

// "x11 = min(a1 = 40, b1 = 30) = 30; O1 is exhausted."
std::string AllocationText(const StartAllocation& s) {
  std::string f =
      "x" + Pair(s.i, s.j) + " = min(a" + N(s.i + 1) + " = " + N(s.a) + ", b" + N(s.j + 1) + " = " + N(s.b);
  if (s.limit >= 0) f += ", L" + Pair(s.i, s.j) + " = " + N(s.limit);
  f += ") = " + N(s.x);
  const bool row = s.a == s.x, column = s.b == s.x;
  const std::string d = "D" + N(s.i + 1), o = "O" + N(s.j + 1);
  if (row && column) return Fmt(Tr("{1}; {2} and {3} are exhausted."), {f, d, o});
  if (row) return Fmt(Tr("{1}; {2} is exhausted."), {f, d});
  if (column) return Fmt(Tr("{1}; {2} is exhausted."), {f, o});
  return Fmt(Tr("{1}; {2} is at its limit."), {f, d + " " + o});
}

std::string Suppliers(int first, int last) {
  return first == last ? "D" + N(first + 1) : "D" + N(first + 1) + "–D" + N(last + 1);
}

std::vector<std::string> CentreLines(const StepsTask& t, const StartTrace& d) {
  std::vector<std::string> lines{
      t.maximise
          ? Tr("Associated centres: the suppliers are split in halves; each half acts as one supplier (a centre) "
               "with the availability-weighted mean rates of its members; the consumers take their turns by "
               "r = (rate of the first centre) − (rate of the second) from the highest, the first centre takes "
               "what it can in that order, the second the rest in the same order; each half is split again "
               "with its share until a part holds a single supplier.")
          : Tr("Associated centres: the suppliers are split in halves; each half acts as one supplier (a centre) "
               "with the availability-weighted mean rates of its members; the consumers take their turns by "
               "r = (rate of the first centre) − (rate of the second) from the lowest, the first centre takes "
               "what it can in that order, the second the rest in the same order; each half is split again "
               "with its share until a part holds a single supplier.")};
  auto shares = [&](const std::vector<std::int32_t>& x) {
    std::string o;
    for (std::size_t j = 0; j < x.size(); ++j) {
      if (x[j] != 0) o += (o.empty() ? "" : ", ") + ColumnName(t.n, static_cast<int>(j)) + " " + N(x[j]);
    }
    return o.empty() ? std::string("0") : o;
  };
  for (const CentreSplit& s : d.splits) {
    if (s.middle > s.last) {
      lines.push_back(Fmt(Tr("{1} alone takes the share of its part: {2}."),
                          {Suppliers(s.first, s.last), shares(s.share1)}));
      continue;
    }
    std::string rates1, rates2, r, order;
    for (std::size_t j = 0; j < s.rate1.size(); ++j) {
      rates1 += (j == 0 ? "" : " ") + RateText(s.rate1[j]);
      rates2 += (j == 0 ? "" : " ") + RateText(s.rate2[j]);
      r += (j == 0 ? "" : " ") + RateText(static_cast<double>(static_cast<float>(s.rate1[j] - s.rate2[j])));
    }
    for (const int j : s.order) order += (order.empty() ? "" : ", ") + ColumnName(t.n, j);
    const std::string one = Suppliers(s.first, s.middle - 1), two = Suppliers(s.middle, s.last);
    lines.push_back(
        Fmt(Tr("Centres {1} (a = {2}) and {3} (a = {4}) share the capacities {5}; mean rates {6} and "
               "{7}; r = {8}."),
            {one, N(s.a1), two, N(s.a2), shares(s.capacity), rates1, rates2, r}));
    lines.push_back("  " + Fmt(Tr("Turns {1}: {2} takes {3}; {4} takes {5}."),
                               {order, one, shares(s.share1), two, shares(s.share2)}));
  }
  return lines;
}

std::vector<std::string> DerivationLines(const StepsTask& t, const StartTrace& d) {
  std::vector<std::string> lines;
  const std::string rate = t.representative ? "C2" : "C";
  switch (d.method) {
    case TracedMethod::None:
      return lines;
    case TracedMethod::Centres:
      lines = CentreLines(t, d);
      break;
    case TracedMethod::NorthWest:
      lines.emplace_back(
          Tr("North-west corner: from D1 O1, each cell gets as much as its supplier and its consumer still "
             "have; an exhausted supplier moves the corner down, an exhausted consumer to "
             "the right, the rates are not looked at."));
      for (const StartAllocation& s : d.allocations) lines.push_back("  " + AllocationText(s));
      break;
    case TracedMethod::BestElements:
      lines.emplace_back(t.maximise
                             ? Tr("Best elements (the index method): the cells take their turns from the "
                                  "highest rate, ties in row order; each gets as much as its supplier "
                                  "and its consumer still have.")
                             : Tr("Best elements (the index method): the cells take their turns from the "
                                  "lowest rate, ties in row order; each gets as much as its supplier "
                                  "and its consumer still have."));
      for (const StartAllocation& s : d.allocations)
        lines.push_back("  " + rate + Pair(s.i, s.j) + " = " + RateText(s.rate) + ": " + AllocationText(s));
      break;
    case TracedMethod::Vogel:
      lines.emplace_back(
          t.maximise
              ? Tr("Vogel's approximation method: the difference of a row or a column is how far apart its two "
                   "highest open rates are (0 with one open cell); the line with the largest difference is "
                   "served first (ties: rows before columns, then in order), in its highest-rate open cell, "
                   "which gets as much as its supplier and its consumer still have; the cell is then closed.")
              : Tr("Vogel's approximation method: the difference of a row or a column is how far apart its two "
                   "lowest open rates are (0 with one open cell); the line with the largest difference is "
                   "served first (ties: rows before columns, then in order), in its lowest-rate open cell, "
                   "which gets as much as its supplier and its consumer still have; the cell is then closed."));
      for (const StartAllocation& s : d.allocations) {
        std::string rows, columns;
        const int m = static_cast<int>(s.penalty.size()) - t.n;
        for (int k = 0; k < static_cast<int>(s.penalty.size()); ++k) {
          if (s.penalty[static_cast<std::size_t>(k)] < 0) continue;
          std::string& to = k < m ? rows : columns;
          to += (to.empty() ? "" : ", ") + (k < m ? RowName(t.m, k) : ColumnName(t.n, k - m)) + " " +
                RateText(s.penalty[static_cast<std::size_t>(k)]);
        }
        const std::string line = s.line < m ? RowName(t.m, s.line) : ColumnName(t.n, s.line - m);
        lines.push_back("  " +
                        Fmt(Tr("Differences: rows {1}; columns {2}. The largest, {3}, is {4}'s: its cell "
                               "{5} ({6} = {7}):"),
                            {rows.empty() ? "−" : rows, columns.empty() ? "−" : columns,
                             RateText(s.penalty[static_cast<std::size_t>(s.line)]), line,
                             CellName(t.m, t.n, {s.i, s.j}), rate + Pair(s.i, s.j), RateText(s.rate)}));
        lines.push_back("    " + AllocationText(s));
      }
      break;
  }
  if (HasLimits(t)) {
    lines.insert(lines.begin() + 1,
                 Tr("With the route limits in force, no cell gets more than its limit L."));
  }
  return lines;
}

// Occupied: strictly between 0 and the limit, as the basis counts them.
bool Occupied(const StepsTask& t, const Iteration& it, int i, int j) {
  const std::int64_t x = it.X(i, j);
  return x > 0 && (LimitOf(t, i, j) == kNoLimit || x < LimitOf(t, i, j));
}

// The count m + n − 1 checked aloud, and the ε cells that complete it.
std::vector<std::string> BasisLines(const StepsTask& t, const Iteration& it) {
  std::vector<std::string> lines;
  const int m = Rows(it), n = Columns(it);
  int occupied = 0;
  std::vector<Cell> completed;
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      if (Occupied(t, it, i, j)) {
        ++occupied;
      } else if (it.Basic(i, j)) {
        completed.push_back({i, j});
      }
    }
  }
  // In the order they were taken: the best rate first, limit 0 last.
  std::stable_sort(completed.begin(), completed.end(), [&](Cell p, Cell q) {
    const bool p0 = LimitOf(t, p.i, p.j) == 0, q0 = LimitOf(t, q.i, q.j) == 0;
    if (p0 != q0) return q0;
    const MValue rp = RateOf(t, p.i, p.j), rq = RateOf(t, q.i, q.j);
    return t.maximise ? rq < rp : rp < rq;
  });
  std::string eps;
  for (const Cell c : completed) {
    eps += (eps.empty() ? "" : ", ") + Name(it, c) + " (C = " + MText(RateOf(t, c.i, c.j)) +
           (it.X(c.i, c.j) != 0 ? ", " + Fmt(Tr("at its limit {1}"), {N(it.X(c.i, c.j))}) : "") + ")";
  }
  const int need = m + n - 1;
  lines.push_back(Fmt(
      it.artificial_lines
          ? Tr("Basic cells: occupied cells of the table with its artificial lines, {1}; a basis of {2} rows and "
               "{3} columns needs m + n − 1 = {2} + {3} − 1 = {4}.")
          : Tr("Basic cells: occupied cells, {1}; a basis of {2} rows and {3} columns needs m + n − 1 = {2} + {3} − "
               "1 = {4}."),
      {N(occupied), N(m), N(n), N(need)}));
  if (occupied >= need) {
    lines.emplace_back(Tr("They are as many: the occupied cells are the basis."));
    return lines;
  }
  const char* how =
      t.maximise
          ? (HasLimits(t)
                 ? Tr("{1} short: the start is degenerate. The basis is completed by ε cells, basic cells "
                      "at the amount 0 (or at their limit), the highest rate first among the cells that "
                      "close no loop with the basic ones (ties in row order): {2}.")
                 : Tr("{1} short: the start is degenerate. The basis is completed by ε cells, basic cells "
                      "at the amount 0, the highest rate first among the cells that close no loop with "
                      "the basic ones (ties in row order): {2}."))
          : (HasLimits(t)
                 ? Tr("{1} short: the start is degenerate. The basis is completed by ε cells, basic cells "
                      "at the amount 0 (or at their limit), the lowest rate first among the cells that "
                      "close no loop with the basic ones (ties in row order): {2}.")
                 : Tr("{1} short: the start is degenerate. The basis is completed by ε cells, basic cells "
                      "at the amount 0, the lowest rate first among the cells that close no loop with "
                      "the basic ones (ties in row order): {2}."));
  lines.push_back(Fmt(how, {N(need - occupied), eps}));
  return lines;
}

}  // namespace

std::vector<std::string> StartLines(const StepsTask& t, const StepsResult& r, const std::string& start) {
  std::vector<std::string> lines{Fmt(Tr("Start: {1}."), {start})};
  for (std::string& d : DerivationLines(t, r.derivation)) lines.push_back(std::move(d));
  if (!r.moves.empty()) {
    std::int64_t hkf = 0;
    for (std::size_t k = 0; k < r.start.size(); ++k) hkf += t.rate[k] * r.start[k];
    lines.push_back(Fmt(Tr("The table as given (HKF {1}):"), {N(hkf)}));
    std::vector<std::int64_t> x = r.start;
    auto table = [&] {
      std::ostringstream o;
      std::vector<std::vector<std::string>> g;
      std::vector<std::string> head{""};
      for (int j = 0; j < t.n; ++j) head.push_back(ColumnName(t.n, j));
      g.push_back(head);
      for (int i = 0; i < t.m; ++i) {
        std::vector<std::string> row{RowName(t.m, i)};
        for (int j = 0; j < t.n; ++j) row.push_back(N(x[static_cast<std::size_t>(i) * t.n + j]));
        g.push_back(row);
      }
      Grid(o, g);
      std::string s = o.str();
      if (!s.empty()) s.pop_back();
      return s;
    };
    lines.push_back(table());
    Iteration names;
    names.m = t.m;
    names.n = t.n;
    for (const LoopMove& m : r.moves) {
      lines.push_back(Fmt(
          Tr("Its occupied cells form the loop {1}: it is no basic solution. Moved by θ = {2} in "
             "the direction that does not make HKF worse: HKF {3} → {4}."),
          {LoopText(names, m.loop, m.first_gains), N(m.theta), N(m.objective_before), N(m.objective_after)}));
      for (std::size_t k = 0; k < m.loop.size(); ++k) {
        const Cell c = m.loop[k];
        if (c.i < t.m && c.j < t.n) {
          x[static_cast<std::size_t>(c.i) * t.n + c.j] +=
              LoopSign(m.loop, m.first_gains, c) > 0 ? m.theta : -m.theta;
        }
      }
      lines.push_back(table());
    }
  }
  if (!r.iterations.empty() && r.iterations.front().artificial_lines) {
    lines.push_back(
        Fmt(Tr("It leaves {1} undistributed: the artificial supplier D* and consumer O* carry it, at "
               "the prohibitive rate {2} on every route to or from them and 0 where they cross, "
               "until they carry nothing."),
            {N(r.iterations.front().artificial), t.maximise ? "−M" : "M"}));
    lines.emplace_back(
        t.maximise
            ? Tr("M stands for a number larger than any rate, kept as a letter: every unit on an artificial "
                 "route costs −M, so HKF is written as k·M + c, its M part counting what the artificial "
                 "lines carry (twice: once into O*, once out of D*); the steps drive the M part to 0 first, and "
                 "only then is HKF the real one.")
            : Tr("M stands for a number larger than any rate, kept as a letter: every unit on an artificial "
                 "route costs M, so HKF is written as k·M + c, its M part counting what the artificial lines "
                 "carry (twice: once into O*, once out of D*); the steps drive the M part to 0 first, and only "
                 "then is HKF the real one."));
  }
  if (!r.iterations.empty()) {
    for (std::string& b : BasisLines(t, r.iterations.front())) lines.push_back(std::move(b));
  }
  return lines;
}

std::vector<std::string> TaskLines(const StepsTask& t) {
  std::vector<std::string> lines;
  const auto m = static_cast<unsigned long>(t.m), n = static_cast<unsigned long>(t.n);
  lines.push_back(Fmt(Tr("Task: {1} HKF = Σ C·X over {2} and {3}{4}."),
                      {Sense(t), Fmt(TrN("{1} supplier D1..D{1}", "{1} suppliers D1..D{1}", m), {N(t.m)}),
                       Fmt(TrN("{1} consumer O1..O{1}", "{1} consumers O1..O{1}", n), {N(t.n)}),
                       HasLimits(t) ? Tr(", within the route limits") : ""}));
  std::ostringstream o;
  std::vector<std::vector<std::string>> g;
  std::vector<std::string> head{""};
  for (int j = 0; j < t.n; ++j) head.push_back(ColumnName(t.n, j));
  head.push_back("a");
  g.push_back(head);
  for (int i = 0; i < t.m; ++i) {
    std::vector<std::string> row{RowName(t.m, i)};
    for (int j = 0; j < t.n; ++j) {
      const std::int64_t lim = LimitOf(t, i, j);
      row.push_back(N(t.rate[static_cast<std::size_t>(i) * t.n + j]) + (lim != kNoLimit ? "/" + N(lim) : ""));
    }
    row.push_back(N(t.a[i]));
    g.push_back(row);
  }
  std::vector<std::string> b{"b"};
  for (int j = 0; j < t.n; ++j) b.push_back(N(t.b[j]));
  g.push_back(b);
  Grid(o, g);
  lines.push_back(HasLimits(t) ? Tr("Rates C/route limits L, availabilities a, capacities b:")
                               : Tr("Rates C, availabilities a, capacities b:"));
  std::string s = o.str();
  s.pop_back();
  lines.push_back(s);
  if (t.representative) {
    lines.push_back(
        Tr("With \"Reprezentant\" the starting method orders the cells by the working rates C2 (the "
           "rate less the means of its row and column, plus the mean of the task); the steps weigh the "
           "rates C."));
  }
  if (t.fictitious_row >= 0 || t.fictitious_column >= 0) {
    const bool row = t.fictitious_row >= 0;
    const int k = row ? t.fictitious_row : t.fictitious_column;
    const std::int64_t margin = row ? t.a[k] : t.b[k];
    const std::int64_t rate = t.rate[row ? static_cast<std::size_t>(k) * t.n : static_cast<std::size_t>(k)];
    lines.push_back(
        row ? Fmt(Tr("D{1} is a fictitious supplier: the capacities exceed the availabilities by {2}, "
                     "and it supplies them at the rate {3}; what it sends is not delivered."),
                  {N(k + 1), N(margin), N(rate)})
            : Fmt(Tr("O{1} is a fictitious consumer: the availabilities exceed the capacities by {2}, "
                     "and it takes them at the rate {3}; what it receives stays with the supplier."),
                  {N(k + 1), N(margin), N(rate)}));
  }
  return lines;
}

namespace {

// What a unit moved into a non-basic cell gains in the task's sense (the
// larger the better): −(C − u − v) minimising, C − u − v maximising, the
// other sign for a cell at its limit, which moves by decreasing.
MValue Improvement(const StepsTask& t, const Iteration& it, Cell c) {
  const MValue d = it.Reduced(c.i, c.j);
  const MValue gain = t.maximise ? d : -d;
  return it.X(c.i, c.j) == 0 ? gain : -gain;
}

// An amount as the tables show it: ε for a basic cell at 0.
std::string Amount(const Iteration& it, Cell c) {
  return it.X(c.i, c.j) == 0 && it.Basic(c.i, c.j) ? "ε" : N(it.X(c.i, c.j));
}

}  // namespace

std::vector<std::string> StepLines(const StepsTask& t, const StepsResult& r, std::size_t k) {
  const Iteration& it = r.iterations[k];
  std::vector<std::string> lines;
  if (!it.entering) return lines;
  const Cell e = *it.entering;
  const MValue d = it.Reduced(e.i, e.j);
  const char* why =
      t.maximise ? (it.entering_decreases
                        ? Tr("maximising, a cell at its limit with C − u − v < 0 improves by decreasing")
                        : Tr("maximising, a cell at 0 with C − u − v > 0 improves by increasing"))
                 : (it.entering_decreases
                        ? Tr("minimising, a cell at its limit with C − u − v > 0 improves by decreasing")
                        : Tr("minimising, a cell at 0 with C − u − v < 0 improves by increasing"));
  lines.push_back(Fmt(Tr("Entering cell {1}: C − u − v = {2} ({3})."), {Name(it, e), Signed(d), why}));
  const bool limits = HasLimits(t);
  if (it.bland) {
    lines.push_back(
        Fmt(Tr("After {1} steps in a row that moved nothing, Bland's rule takes the first improving cell "
               "in row order rather than the best one, so that the steps cannot cycle."),
            {N(t.m + t.n)}));
  } else {
    lines.emplace_back(
        limits
            ? (t.maximise
                   ? Tr("It enters as the largest improvement: the most positive C − u − v at 0 or the most "
                        "negative at its limit.")
                   : Tr("It enters as the largest improvement: the most negative C − u − v at 0 or the most "
                        "positive at its limit."))
            : (t.maximise ? Tr("It enters as the most positive C − u − v.")
                          : Tr("It enters as the most negative C − u − v.")));
    // Cells that improve as much: the first in row order is taken.
    std::string ties;
    const MValue best = Improvement(t, it, e);
    for (int i = 0; i < Rows(it); ++i) {
      for (int j = 0; j < Columns(it); ++j) {
        if (Cell{i, j} == e || it.Basic(i, j) || LimitOf(t, i, j) == 0) continue;
        if (Improvement(t, it, {i, j}) == best) ties += (ties.empty() ? "" : ", ") + Name(it, {i, j});
      }
    }
    if (!ties.empty()) {
      lines.push_back(
          Fmt(Tr("{1} would improve as much; of cells that tie, the first in row order enters."), {ties}));
    }
  }
  const bool first_gains = !it.entering_decreases;
  // How a loop is found is said once, at the first step.
  if (k == 0)
    lines.push_back(Fmt(
        first_gains
            ? Tr("The loop runs from {1} through basic cells only, turning in each row and column it "
                 "enters, back to {1}; its cells are + and − in turn, from + at {1}, so that every margin "
                 "stays met.")
            : Tr("The loop runs from {1} through basic cells only, turning in each row and column it "
                 "enters, back to {1}; its cells are − and + in turn, from − at {1}, so that every margin "
                 "stays met."),
        {Name(it, e)}));
  lines.push_back(Fmt(Tr("Loop: {1}."), {LoopText(it, it.loop, first_gains)}));
  std::string terms;
  for (std::size_t p = 0; p < it.loop.size(); ++p) {
    const Cell c = it.loop[p];
    const bool gains = LoopSign(it.loop, first_gains, c) > 0;
    const std::int64_t lim = LimitOf(t, c.i, c.j);
    if (gains && lim == kNoLimit) continue;
    terms += (terms.empty() ? "" : ", ") + Name(it, c) + ": " +
             (gains ? N(lim) + " − " + N(it.X(c.i, c.j)) : Amount(it, c));
  }
  lines.push_back(
      Fmt(limits ? Tr("θ = min({1}) = {2} (the amounts of the − cells, limit − amount of the + cells).")
                 : Tr("θ = min({1}) = {2} (the smallest amount on a − cell)."),
          {terms, N(it.theta)}));
  const std::int64_t sign = it.entering_decreases ? -1 : 1;
  const MValue delta{sign * it.theta * d.k, sign * it.theta * d.c};
  lines.push_back(Fmt(it.entering_decreases ? Tr("ΔHKF = −θ · (C − u − v) = −{1} · ({2}) = {3}.")
                                            : Tr("ΔHKF = θ · (C − u − v) = {1} · ({2}) = {3}."),
                      {N(it.theta), Signed(d), Signed(delta)}));
  if (it.theta == 0)
    lines.push_back(Tr("θ = 0: a degenerate step; no amount moves, only the basis changes."));
  if (*it.leaving == e) {
    lines.push_back(Fmt(Tr("Leaving cell: none; {1} goes from one bound to the other and the basis stays."),
                        {Name(it, e)}));
  } else {
    const Cell l = *it.leaving;
    const std::int64_t lim = LimitOf(t, l.i, l.j);
    const bool to_limit = LoopSign(it.loop, first_gains, l) > 0;
    lines.push_back(to_limit
                        ? Fmt(Tr("Leaving cell: {1}, which reaches its limit {2}."), {Name(it, l), N(lim)})
                        : Fmt(Tr("Leaving cell: {1}, which reaches 0."), {Name(it, l)}));
    // Other cells of the loop that reach a bound at θ stay basic, at ε.
    std::string also;
    for (const Cell c : it.loop) {
      if (c == l || c == e) continue;
      const bool gains = LoopSign(it.loop, first_gains, c) > 0;
      const std::int64_t lc = LimitOf(t, c.i, c.j);
      const std::int64_t room = gains ? (lc == kNoLimit ? kNoLimit : lc - it.X(c.i, c.j)) : it.X(c.i, c.j);
      if (room == it.theta) also += (also.empty() ? "" : ", ") + Name(it, c);
    }
    if (!also.empty()) {
      lines.push_back(Fmt(limits
                              ? Tr("{1} reach a bound too: the first in row order leaves, the others stay "
                                   "basic at ε, and the next table is degenerate.")
                              : Tr("{1} reach 0 too: the first in row order leaves, the others stay basic at "
                                   "ε, and the next table is degenerate."),
                          {also}));
    }
  }
  if (it.artificial_lines && k + 1 < r.iterations.size() && !r.iterations.ArtificialLines(k + 1)) {
    lines.push_back(Tr("The artificial lines carry nothing now and are dropped."));
  }
  return lines;
}

std::vector<std::string> EndingLines(const StepsTask& t, const StepsResult& r) {
  std::vector<std::string> lines;
  const Iteration& last = r.iterations.back();
  if (r.status == StepsStatus::Infeasible) {
    std::int64_t total = std::accumulate(t.a.begin(), t.a.end(), std::int64_t{0});
    lines.push_back(
        Fmt(Tr("The task has no feasible distribution: the artificial lines still carry {1} and no cell "
               "improves; at most {2} of {3} can be placed within the route limits."),
            {N(last.artificial), N(total - last.artificial), N(total)}));
    for (const Reason& s : InfeasibleReasons(t)) lines.push_back("  " + ReasonText(t, s));
    return lines;
  }
  if (!HasLimits(t)) {
    lines.emplace_back(t.maximise
                           ? Tr("Proof of optimality (maximise): C − u − v ≤ 0 at every non-basic cell "
                                "of the last table, so no cell improves HKF.")
                           : Tr("Proof of optimality (minimise): C − u − v ≥ 0 at every non-basic cell "
                                "of the last table, so no cell improves HKF."));
  } else {
    lines.push_back(t.maximise
                        ? Tr("Proof of optimality (maximise): C − u − v ≤ 0 at every non-basic cell at 0 and "
                             "≥ 0 at every cell at its limit; both hold in the last table, so no cell "
                             "improves HKF.")
                        : Tr("Proof of optimality (minimise): C − u − v ≥ 0 at every non-basic cell at 0 and "
                             "≤ 0 at every cell at its limit; both hold in the last table, so no cell "
                             "improves HKF."));
  }
  std::string at;
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      if (!last.Basic(i, j) && AtLimit(t, last, i, j)) {
        at += (at.empty() ? "" : ", ") + Name(last, {i, j}) + " (" + Signed(last.Reduced(i, j)) + ")";
      }
    }
  }
  if (HasLimits(t)) {
    lines.push_back(at.empty() ? Tr("No non-basic cell is at its limit.")
                               : Fmt(Tr("Cells at their limit, with C − u − v: {1}."), {at}));
  }
  lines.push_back(Tr("Optimal plan:"));
  std::string sum;
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      const std::int64_t x = last.X(i, j);
      if (x == 0) continue;
      const std::int64_t c = t.rate[static_cast<std::size_t>(i) * t.n + j];
      std::string note;
      if (i == t.fictitious_row || j == t.fictitious_column) note = Tr(" (fictitious)");
      lines.push_back("  D" + N(i + 1) + " → O" + N(j + 1) + ": " + N(x) + " · " + N(c) + " = " + N(x * c) +
                      note);
      sum += (sum.empty() ? "" : " + ") + N(x * c);
    }
  }
  lines.push_back("  HKF = " + (sum.empty() ? "0" : sum) + " = " + N(r.objective));
  if (!r.alternative_optima) {
    lines.push_back(
        Tr("This optimum is the only one: no loop of cells with C − u − v = 0 lets the amounts move."));
  } else {
    std::string other;
    for (int i = 0; i < t.m; ++i) {
      for (int j = 0; j < t.n; ++j) {
        const std::int64_t x = r.alternative[static_cast<std::size_t>(i) * t.n + j];
        if (x != last.X(i, j)) other += (other.empty() ? "" : ", ") + Name(last, {i, j}) + " " + N(x);
      }
    }
    lines.push_back(
        Fmt(Tr("Other optima exist: cells with C − u − v = 0 form a loop along which the amounts can "
               "move at the same HKF, e.g. to {1}."),
            {other}));
  }
  return lines;
}

void TellSteps(std::ostream& out, const StepsTask& t, const StepsResult& r, const std::string& start,
               const Shown& shown) {
  // Each block goes to the terminal as it is made, in the symbols its
  // character set has.
  auto put = [&](const std::string& s) { out << i18n::Plain(s) << '\n'; };
  for (const std::string& s : TaskLines(t)) put(s);
  out << '\n';
  for (const std::string& s : StartLines(t, r, start)) put(s);
  out << '\n';
  std::size_t left_out = 0;
  for (std::size_t k = 0; k < r.iterations.size(); ++k) {
    if (!shown.Has(k + 1)) {
      ++left_out;
      continue;
    }
    if (left_out > 0) {
      put(Fmt(TrN("({1} iteration left out; --iterations all shows it.)",
                  "({1} iterations left out; --iterations all shows them.)", left_out),
              {N(left_out)}) +
          "\n");
      left_out = 0;
    }
    std::ostringstream o;
    PrintIteration(o, t, r, k);
    put(o.str());
  }
  if (left_out > 0)
    put(Fmt(TrN("({1} iteration left out; --iterations all shows it.)",
                "({1} iterations left out; --iterations all shows them.)", left_out),
            {N(left_out)}) +
        "\n");
  for (const std::string& s : EndingLines(t, r)) put(s);
}

std::string ReasonText(const StepsTask& t, const Reason& r) {
  Iteration names;
  names.m = t.m;
  names.n = t.n;
  auto cell = [&] { return Fmt(Tr("cell D{1} O{2}"), {N(r.cell.i + 1), N(r.cell.j + 1)}); };
  switch (r.code) {
    case ReasonCode::NotBalanced:
      return Fmt(Tr("the task is not balanced: the availabilities add up to {1}, the capacities to {2}"),
                 {N(r.value), N(r.bound)});
    case ReasonCode::NegativeAmount:
      return Fmt(Tr("{1}: the amount {2} is negative"), {cell(), N(r.value)});
    case ReasonCode::AboveLimit:
      return Fmt(Tr("{1}: the amount {2} is above the route limit {3}"), {cell(), N(r.value), N(r.bound)});
    case ReasonCode::RowAmounts:
      return Fmt(Tr("row D{1}: the amounts add up to {2}, the availability is {3}"),
                 {N(r.line + 1), N(r.value), N(r.bound)});
    case ReasonCode::ColumnAmounts:
      return Fmt(Tr("column O{1}: the amounts add up to {2}, the capacity is {3}"),
                 {N(r.line + 1), N(r.value), N(r.bound)});
    case ReasonCode::OutsideTable:
      return Fmt(Tr("cell D{1} O{2} lies outside the task's {3} x {4} table and holds {5}; it is not graded"),
                 {N(r.cell.i + 1), N(r.cell.j + 1), N(r.rows), N(r.columns), N(r.value)});
    case ReasonCode::NoDistribution:
      return Fmt(Tr("the task has no feasible distribution: at most {1} of {2} can be placed within the "
                    "route limits"),
                 {N(r.value), N(r.bound)});
    case ReasonCode::RowLimits:
      return Fmt(Tr("row D{1}: the route limits add up to {2}, the availability is {3}"),
                 {N(r.line + 1), N(r.value), N(r.bound)});
    case ReasonCode::ColumnLimits:
      return Fmt(Tr("column O{1}: the route limits add up to {2}, the capacity is {3}"),
                 {N(r.line + 1), N(r.value), N(r.bound)});
    case ReasonCode::NotBasic: {
      std::string loop;
      for (std::size_t k = 0; k < r.loop.size(); ++k) loop += (k == 0 ? "" : ", ") + Name(names, r.loop[k]);
      return Fmt(Tr("not a basic solution: the occupied cells {1} form a loop; a basic solution has at most "
                    "m + n − 1 = {2} occupied cells and no loop among them (move the amounts along the "
                    "loop until one of its cells reaches 0 or its limit)"),
                 {loop, N(r.value)});
    }
    case ReasonCode::ImprovingCell:
      return Fmt(Tr("not optimal: the cell {1} improves HKF, with C − u − v = {2} by the table's own "
                    "potentials; its loop: {3}"),
                 {Name(names, r.cell), Signed(r.reduced), LoopText(names, r.loop, !r.decreases)});
  }
  return {};
}

std::vector<std::string> ReasonTexts(const StepsTask& t, const Grade& g) {
  std::vector<std::string> texts;
  for (const Reason& r : GradeReasons(t, g)) texts.push_back(ReasonText(t, r));
  return texts;
}

std::string VerdictText(Verdict v) {
  switch (v) {
    case Verdict::NoDistribution:
      return Tr("no distribution");
    case Verdict::Infeasible:
      return Tr("infeasible");
    case Verdict::Incomplete:
      return Tr("incomplete");
    case Verdict::Optimal:
      return Tr("optimal");
    case Verdict::OptimalNotBasic:
      return Tr("optimal, not basic");
    case Verdict::NotOptimal:
      return Tr("not optimal");
    case Verdict::NotOptimalNotBasic:
      return Tr("not optimal, not basic");
  }
  return {};
}

void TellGrade(std::ostream& out, const StepsTask& t, const Grade& g) {
  auto yes = [](bool b) { return b ? Tr("yes") : Tr("no"); };
  std::ostringstream o;
  o << "  " << Tr("feasible:") << ' ' << yes(g.feasible) << "\n  " << Tr("complete:") << ' '
    << yes(g.complete) << "\n  HKF: " << g.objective;
  if (g.optimum) o << " (" << Fmt(Tr("optimum {1}"), {N(*g.optimum)}) << ")";
  if (g.gap_percent) {
    char gap[32];
    std::snprintf(gap, sizeof gap, "%.2f", *g.gap_percent);
    o << ", " << Fmt(Tr("gap {1} %"), {i18n::Decimal(gap)});
  }
  o << "\n  " << Tr("basic cells:") << ' ' << g.basic_cells << (g.degenerate ? Tr(" (degenerate)") : "");
  o << "\n  " << Tr("basic solution:") << ' ' << yes(g.basic);
  o << "\n  " << Tr("optimal:") << ' ' << yes(g.optimal) << "\n  ";
  if (g.alternative_of_table) {
    o << Tr("other optima beside this table:") << ' ' << yes(g.alternative_optima) << '\n';
  } else {
    o << Tr("other optima of the task:") << ' ' << yes(g.alternative_optima) << '\n';
  }
  if (g.optimal) {
    o << "  " << Tr("potentials u:");
    for (const MValue& u : g.u) o << ' ' << MText(u);
    o << "; v:";
    for (const MValue& v : g.v) o << ' ' << MText(v);
    o << '\n';
  }
  for (const Reason& r : GradeReasons(t, g)) o << "  " << ReasonText(t, r) << '\n';
  out << i18n::Plain(o.str());
}

}  // namespace optimality
