// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Ranging on the optimal basis of the steps: the basis tree of rows and
// columns, one side of it cut off for each basic cell's rate, one path
// through it for each pair of a supplier and a consumer. The rules are stated
// at the top of optimality/ranging.h.
#include "optimality/ranging.h"

namespace optimality {
namespace {

// The basis tree: rows are nodes 0..m-1, columns m..m+n-1.
struct Tree {
  int m, n;
  std::vector<std::vector<Cell>> next;  // the basic cells at each node

  int Row(int i) const { return i; }
  int Column(int j) const { return m + j; }
  int Other(Cell c, int node) const { return node == Row(c.i) ? Column(c.j) : Row(c.i); }
};

Tree TreeOf(const StepsTask& t, const Iteration& last) {
  Tree tree{t.m, t.n, std::vector<std::vector<Cell>>(static_cast<std::size_t>(t.m + t.n))};
  for (const Cell c : last.basis) {
    tree.next[tree.Row(c.i)].push_back(c);
    tree.next[tree.Column(c.j)].push_back(c);
  }
  return tree;
}

// The nodes on the side of row i when the basic cell cut is taken out.
std::vector<char> SideOf(const Tree& tree, Cell cut) {
  std::vector<char> side(static_cast<std::size_t>(tree.m + tree.n), 0);
  std::vector<int> todo{tree.Row(cut.i)};
  side[tree.Row(cut.i)] = 1;
  while (!todo.empty()) {
    const int p = todo.back();
    todo.pop_back();
    for (const Cell c : tree.next[p]) {
      const int q = tree.Other(c, p);
      if (c == cut || side[q]) continue;
      side[q] = 1;
      todo.push_back(q);
    }
  }
  return side;
}

// The cell entering the way to each node from the root, rows and columns alike.
std::vector<Cell> PathsFrom(const Tree& tree, int root, std::vector<int>& parent) {
  const std::size_t nodes = static_cast<std::size_t>(tree.m) + static_cast<std::size_t>(tree.n);
  std::vector<Cell> via(nodes);
  parent.assign(nodes, -1);
  parent[root] = root;
  std::vector<int> todo{root};
  while (!todo.empty()) {
    const int p = todo.back();
    todo.pop_back();
    for (const Cell c : tree.next[p]) {
      const int q = tree.Other(c, p);
      if (parent[q] >= 0) continue;
      parent[q] = p;
      via[q] = c;
      todo.push_back(q);
    }
  }
  return via;
}

std::size_t Index(const StepsTask& t, Cell c) { return static_cast<std::size_t>(c.i) * t.n + c.j; }

// Keeps the tighter of two ends, the first cell in row order on a tie.
void Tighten(std::optional<Bound>& end, const Bound& b, bool lower, const StepsTask& t) {
  if (!end || (lower ? b.value > end->value : b.value < end->value) ||
      (b.value == end->value && Index(t, b.cell) < Index(t, end->cell))) {
    end = b;
  }
}

// The interval of t by which a rate moves while each non-basic cell's reduced
// cost keeps its sign; moves(cell) is how that cell's reduced cost moves with
// t (+1, -1 or 0).
template <typename Moves>
void RateInterval(const StepsTask& t, const Ranges& r, CellRange& range, Moves moves) {
  const int sense = t.maximise ? -1 : 1;
  std::optional<Bound> lower, upper;
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * t.n + j;
      if (r.basic[k] || t.limit[k] == 0) continue;
      const int s = moves(Cell{i, j});
      if (s == 0) continue;
      // g >= 0 holds now; g + q·t >= 0 must go on holding.
      const int sigma = sense * (r.plan[k] == 0 ? 1 : -1);
      const std::int64_t g = sigma * r.cells[k].reduced_cost;
      const int q = sigma * s;
      if (q > 0) Tighten(lower, Bound{-g, {i, j}, false}, true, t);
      if (q < 0) Tighten(upper, Bound{g, {i, j}, false}, false, t);
    }
  }
  const std::int64_t rate = t.rate[Index(t, range.cell)];
  if (lower) range.from = Bound{rate + lower->value, lower->cell, false};
  if (upper) range.to = Bound{rate + upper->value, upper->cell, false};
}

// A non-basic cell's rate moves its own reduced cost alone: the interval of
// RateInterval with that one cell, without looking at the others.
void OwnInterval(const StepsTask& t, const Ranges& r, CellRange& range) {
  const std::size_t k = Index(t, range.cell);
  const int sigma = (t.maximise ? -1 : 1) * (r.plan[k] == 0 ? 1 : -1);
  const std::int64_t g = sigma * range.reduced_cost;
  if (sigma > 0) {
    range.from = Bound{t.rate[k] - g, range.cell, false};
  } else {
    range.to = Bound{t.rate[k] + g, range.cell, false};
  }
}

// δ along the tree path from row i to column j: the cells gain and lose in
// turn, each staying within 0 and its limit.
void PairInterval(const StepsTask& t, const Ranges& r, const Tree& tree, const std::vector<Cell>& via,
                  const std::vector<int>& parent, PairRange& p) {
  std::vector<Cell> path;
  for (int q = tree.Column(p.pair.j); q != tree.Row(p.pair.i); q = parent[q]) path.push_back(via[q]);
  // Walked back from column j, whose cell gains, as the first from row i does.
  for (std::size_t k = 0; k < path.size(); ++k) {
    const Cell c = path[k];
    const std::int64_t x = r.plan[Index(t, c)], lim = t.limit[Index(t, c)];
    if (k % 2 == 0) {
      Tighten(p.from, Bound{-x, c, false}, true, t);
      if (lim != kNoLimit) Tighten(p.to, Bound{lim - x, c, true}, false, t);
    } else {
      Tighten(p.to, Bound{x, c, false}, false, t);
      if (lim != kNoLimit) Tighten(p.from, Bound{x - lim, c, true}, true, t);
    }
  }
}

}  // namespace

Ranges SolveRanges(const StepsTask& t, const std::vector<std::int64_t>& start) {
  Ranges r;
  const StepsResult steps = SolveSteps(t, start);
  if (steps.status != StepsStatus::Optimal) return r;
  r.status = RangesStatus::Optimal;
  r.objective = steps.objective;
  const Iteration& last = steps.iterations.back();
  for (int i = 0; i < t.m; ++i) r.u.push_back(last.u[i].c);
  for (int j = 0; j < t.n; ++j) r.v.push_back(last.v[j].c);
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      const std::size_t k = Index(t, {i, j});
      const std::int64_t x = last.X(i, j), lim = t.limit[k];
      r.plan.push_back(x);
      r.basic.push_back(last.Basic(i, j) ? 1 : 0);
      if (last.Basic(i, j) && (x == 0 || x == lim)) r.degenerate = true;
      CellRange c;
      c.cell = {i, j};
      c.basic = last.Basic(i, j);
      c.fixed = lim == 0;
      c.at_limit = !c.basic && lim > 0 && x == lim;
      c.reduced_cost = last.Reduced(i, j).c;
      r.cells.push_back(c);
    }
  }
  const Tree tree = TreeOf(t, last);
  for (CellRange& c : r.cells) {
    if (c.fixed) continue;
    if (!c.basic) {
      OwnInterval(t, r, c);
      continue;
    }
    const std::vector<char> side = SideOf(tree, c.cell);
    RateInterval(t, r, c, [&](Cell other) {
      const bool row = side[tree.Row(other.i)] != 0, column = side[tree.Column(other.j)] != 0;
      return row == column ? 0 : row ? -1 : 1;
    });
  }
  std::vector<int> parent;
  for (int i = 0; i < t.m; ++i) {
    const std::vector<Cell> via = PathsFrom(tree, tree.Row(i), parent);
    for (int j = 0; j < t.n; ++j) {
      PairRange p;
      p.pair = {i, j};
      p.hkf_per_unit = r.u[i] + r.v[j];
      PairInterval(t, r, tree, via, parent, p);
      r.pairs.push_back(p);
    }
  }
  return r;
}

}  // namespace optimality
