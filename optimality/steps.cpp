// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The method of potentials, step by step, in the bounded version: a cell that
// is not basic sits at 0 or at its limit, and θ is bounded by the limits along
// the loop. The rules are stated at the top of optimality/steps.h; here each step of
// the textbook is one function, in the order of the method: the basis, the
// potentials, the reduced costs, the entering cell, its loop, θ and the
// leaving cell, the move.
//
// Sections: the task and its amounts (StepsTaskOf, AmountsOf, TableFaults);
// the Course of tables; loops and paths (PathOver, LoopOf, Room, Move,
// ThetaAndLeaving, MoveOccupiedLoops); the basis and the potentials
// (CompleteBasis, Potentials, ReducedCosts); the entering cell; the artificial
// lines; SolveSteps; the reasons of an infeasible task; GradeTable.
#include "optimality/steps.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <type_traits>
#include <deque>
#include <numeric>

#include "optimality/optimum.h"

namespace optimality {

MValue operator+(MValue a, MValue b) { return {a.k + b.k, a.c + b.c}; }
MValue operator-(MValue a, MValue b) { return {a.k - b.k, a.c - b.c}; }
MValue operator-(MValue a) { return {-a.k, -a.c}; }

std::string MText(MValue v) {
  if (v.k == 0) return std::to_string(v.c);
  std::string s = v.k == 1 ? "M" : v.k == -1 ? "-M" : std::to_string(v.k) + "M";
  if (v.c > 0) s += "+" + std::to_string(v.c);
  if (v.c < 0) s += std::to_string(v.c);
  return s;
}

StepsTask StepsTaskOf(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  StepsTask s;
  s.m = t.DimY;
  s.n = t.DimX;
  s.maximise = nastaveni[Maximalizovat] != 0;
  s.representative = nastaveni[Reprezentant] != 0;
  for (int i = 0; i < s.m; ++i) s.a.push_back(t.Tab[i][kMargin].X);
  for (int j = 0; j < s.n; ++j) s.b.push_back(t.Tab[kMargin][j].X);
  for (int i = 0; i < s.m; ++i) {
    for (int j = 0; j < s.n; ++j) {
      s.rate.push_back(t.Tab[i][j].C);
      s.limit.push_back(nastaveni[MezniZpusobilost] != 0 ? t.Tab[i][j].M : kNoLimit);
    }
  }
  return s;
}

StepsTask StepsTaskOf(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions], const Preparation& p) {
  StepsTask s = StepsTaskOf(t, nastaveni);
  if (s.m > p.rows) s.fictitious_row = p.rows;
  if (s.n > p.columns) s.fictitious_column = p.columns;
  return s;
}

std::vector<std::int64_t> AmountsOf(const CTabulka& t) {
  std::vector<std::int64_t> x;
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j) x.push_back(t.Tab[i][j].X);
  }
  return x;
}

const char* ReasonCodeName(ReasonCode code) {
  for (const auto& [c, name] : kReasonCodes) {
    if (c == code) return name;
  }
  return "";
}

namespace {

// A reason of line k: what its amounts or limits add up to, and its margin.
Reason LineReason(ReasonCode code, int k, std::int64_t sum, std::int64_t margin) {
  Reason r;
  r.code = code;
  r.line = k;
  r.value = sum;
  r.bound = margin;
  return r;
}

// The faults of a table; with shortfalls also the lines below their margins.
std::vector<Reason> TableFaults(const StepsTask& t, const std::vector<std::int64_t>& x, bool shortfalls) {
  std::vector<Reason> p;
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * t.n + j;
      if (x[k] < 0) {
        Reason r;
        r.code = ReasonCode::NegativeAmount;
        r.cell = {i, j};
        r.value = x[k];
        p.push_back(r);
      }
      if (x[k] > t.limit[k]) {
        Reason r;
        r.code = ReasonCode::AboveLimit;
        r.cell = {i, j};
        r.value = x[k];
        r.bound = t.limit[k];
        p.push_back(r);
      }
    }
  }
  auto line = [&](ReasonCode code, int k, std::int64_t sum, std::int64_t margin) {
    p.push_back(LineReason(code, k, sum, margin));
  };
  for (int i = 0; i < t.m; ++i) {
    std::int64_t s = 0;
    for (int j = 0; j < t.n; ++j) s += x[static_cast<std::size_t>(i) * t.n + j];
    if (s > t.a[i] || (shortfalls && s != t.a[i])) line(ReasonCode::RowAmounts, i, s, t.a[i]);
  }
  for (int j = 0; j < t.n; ++j) {
    std::int64_t s = 0;
    for (int i = 0; i < t.m; ++i) s += x[static_cast<std::size_t>(i) * t.n + j];
    if (s > t.b[j] || (shortfalls && s != t.b[j])) line(ReasonCode::ColumnAmounts, j, s, t.b[j]);
  }
  return p;
}

// The disjoint sets of rows and columns that the chosen cells join.
struct Components {
  std::vector<int> parent;
  explicit Components(int nodes) : parent(static_cast<std::size_t>(nodes)) {
    std::iota(parent.begin(), parent.end(), 0);
  }
  int Find(int p) {
    while (parent[p] != p) p = parent[p] = parent[parent[p]];
    return p;
  }
  bool Join(int p, int q) {
    p = Find(p);
    q = Find(q);
    if (p == q) return false;
    parent[p] = q;
    return true;
  }
};

// The table under way: the real cells and, while they are in use, the
// artificial supplier (row m) and the artificial consumer (column n).
struct Course {
  const StepsTask& task;
  int m, n, w;
  int sense;  // 1 minimising, -1 maximising
  bool lines = false;
  std::vector<std::int64_t> x;  // (m+1) x (n+1)
  std::vector<char> basic;

  explicit Course(const StepsTask& t)
      : task(t),
        m(t.m),
        n(t.n),
        w(t.n + 1),
        sense(t.maximise ? -1 : 1),
        x(static_cast<std::size_t>(t.m + 1) * (t.n + 1), 0),
        basic(x.size(), 0) {}

  std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i) * w + j; }
  std::size_t Index(Cell c) const { return Index(c.i, c.j); }
  bool Real(int i, int j) const { return i < m && j < n; }
  bool InUse(int i, int j) const { return Real(i, j) || lines; }
  int Nodes() const { return lines ? m + n + 2 : m + n; }
  // Rows are nodes 0..m, columns m+1..m+n+1.
  int RowNode(int i) const { return i; }
  int ColumnNode(int j) const { return m + 1 + j; }
  // The rate: C on a real cell, the prohibitive M on a route to or from an
  // artificial line (a loss when maximising), 0 where the two lines cross.
  MValue Rate(int i, int j) const {
    if (Real(i, j)) return {0, task.rate[static_cast<std::size_t>(i) * n + j]};
    if (i == m && j == n) return {};
    return {sense, 0};
  }
  std::int64_t Limit(int i, int j) const {
    return Real(i, j) ? task.limit[static_cast<std::size_t>(i) * n + j] : kNoLimit;
  }
  std::int64_t X(Cell c) const { return x[Index(c)]; }
  bool Occupied(int i, int j) const {
    const std::int64_t v = x[Index(i, j)];
    return v > 0 && v < Limit(i, j);
  }
  std::int64_t Artificial() const {
    std::int64_t s = 0;
    if (lines) {
      for (int i = 0; i < m; ++i) s += x[Index(i, n)];
    }
    return s;
  }
  std::int64_t Objective() const {
    std::int64_t s = 0;
    for (int i = 0; i < m; ++i) {
      for (int j = 0; j < n; ++j) s += task.rate[static_cast<std::size_t>(i) * n + j] * x[Index(i, j)];
    }
    return s;
  }
  // What a change costs in the sense of the task: below 0 is better.
  MValue Worse(MValue change) const { return sense > 0 ? change : -change; }
};

// The cells of the shortest path from node `from` to node `to` over the
// cells that usable(cell, from_its_row) admits, in the order walked; empty
// when they are not joined.
template <typename Usable>
std::vector<Cell> PathOver(const Course& c, int from, int to, Usable usable) {
  const int nodes = c.m + c.n + 2;
  std::vector<int> prev(static_cast<std::size_t>(nodes), -1);
  std::vector<Cell> via(static_cast<std::size_t>(nodes));
  std::deque<int> queue{from};
  prev[from] = from;
  while (!queue.empty() && prev[to] < 0) {
    const int p = queue.front();
    queue.pop_front();
    const bool row = p <= c.m;
    const int count = row ? c.n + 1 : c.m + 1;
    for (int k = 0; k < count; ++k) {
      const Cell cell = row ? Cell{p, k} : Cell{k, p - c.m - 1};
      const int q = row ? c.ColumnNode(k) : c.RowNode(k);
      if (!usable(cell, row) || prev[q] >= 0) continue;
      prev[q] = p;
      via[q] = cell;
      queue.push_back(q);
    }
  }
  std::vector<Cell> path;
  if (prev[to] < 0) return path;
  for (int q = to; q != from; q = prev[q]) path.push_back(via[q]);
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<Cell> Path(const Course& c, const std::vector<char>& chosen, int from, int to) {
  return PathOver(c, from, to, [&](Cell cell, bool) { return chosen[c.Index(cell)] != 0; });
}

// The loop that a cell closes with the chosen cells: the cell, then from its
// column along the chosen cells back to its row, so that column and row
// moves alternate.
std::vector<Cell> LoopOf(const Course& c, const std::vector<char>& chosen, Cell start) {
  std::vector<Cell> loop{start};
  const std::vector<Cell> back = Path(c, chosen, c.ColumnNode(start.j), c.RowNode(start.i));
  loop.insert(loop.end(), back.begin(), back.end());
  return loop;
}

// How far a loop can move: a cell that gains may rise to its limit, one that
// loses may fall to 0. first is +1 when the first cell gains.
std::int64_t Room(const Course& c, const std::vector<Cell>& loop, int first, std::size_t k) {
  const bool gains = (k % 2 == 0) == (first > 0);
  if (!gains) return c.X(loop[k]);
  const std::int64_t lim = c.Limit(loop[k].i, loop[k].j);
  return lim == kNoLimit ? kNoLimit : lim - c.X(loop[k]);
}

MValue LoopRate(const Course& c, const std::vector<Cell>& loop) {
  MValue s;
  for (std::size_t k = 0; k < loop.size(); ++k) {
    const MValue r = c.Rate(loop[k].i, loop[k].j);
    s = k % 2 == 0 ? s + r : s - r;
  }
  return s;
}

void Move(Course& c, const std::vector<Cell>& loop, int first, std::int64_t theta) {
  for (std::size_t k = 0; k < loop.size(); ++k) {
    const bool gains = (k % 2 == 0) == (first > 0);
    c.x[c.Index(loop[k])] += gains ? theta : -theta;
  }
}

struct Step {
  std::int64_t theta;
  Cell leaving;
};

// θ is the least room along the loop; the cell that leaves is the first in
// row order of those that reach a bound.
Step ThetaAndLeaving(const Course& c, const std::vector<Cell>& loop, int first) {
  Step s{kNoLimit, loop[0]};
  for (std::size_t k = 0; k < loop.size(); ++k) {
    const std::int64_t r = Room(c, loop, first, k);
    if (r < s.theta || (r == s.theta && c.Index(loop[k]) < c.Index(s.leaving))) s = {r, loop[k]};
  }
  return s;
}

// A start is a basic table only when its occupied cells form no loop: each
// loop found is moved, in the direction that does not make HKF worse, until
// one of its cells reaches a bound.
std::vector<LoopMove> MoveOccupiedLoops(Course& c) {
  std::vector<LoopMove> moved;
  for (bool again = true; again;) {
    again = false;
    std::vector<char> chosen(c.x.size(), 0);
    Components comp(c.m + c.n + 2);
    for (int i = 0; i <= c.m && !again; ++i) {
      for (int j = 0; j <= c.n && !again; ++j) {
        if (!c.InUse(i, j) || !c.Occupied(i, j)) continue;
        if (comp.Join(c.RowNode(i), c.ColumnNode(j))) {
          chosen[c.Index(i, j)] = 1;
          continue;
        }
        LoopMove m;
        m.loop = LoopOf(c, chosen, {i, j});
        const int first = c.Worse(LoopRate(c, m.loop)) > MValue{} ? -1 : 1;
        m.first_gains = first > 0;
        m.theta = ThetaAndLeaving(c, m.loop, first).theta;
        m.objective_before = c.Objective();
        Move(c, m.loop, first, m.theta);
        m.objective_after = c.Objective();
        moved.push_back(std::move(m));
        again = true;
      }
    }
  }
  return moved;
}

// The basis: the cells already in it (at the start the occupied ones), then ε
// cells cheapest first, ties in row order, cells with the limit 0 last.
void CompleteBasis(Course& c) {
  Components comp(c.m + c.n + 2);
  int edges = 0;
  std::vector<Cell> rest;
  for (int i = 0; i <= c.m; ++i) {
    for (int j = 0; j <= c.n; ++j) {
      if (!c.InUse(i, j)) {
        c.basic[c.Index(i, j)] = 0;
      } else if (c.basic[c.Index(i, j)] != 0) {
        comp.Join(c.RowNode(i), c.ColumnNode(j));
        ++edges;
      } else {
        rest.push_back({i, j});
      }
    }
  }
  if (edges == c.Nodes() - 1) return;
  // Cheapest first, ties in row order: one number a cell, its row-order
  // place in the low bits, sorts as the stable order would.
  bool packable = true;
  std::vector<std::uint64_t> keys;
  keys.reserve(rest.size());
  for (std::size_t k = 0; k < rest.size(); ++k) {
    const Cell p = rest[k];
    const MValue r = c.Worse(c.Rate(p.i, p.j));
    packable =
        packable && r.k > -4 && r.k < 4 && r.c > -(std::int64_t{1} << 44) && r.c < (std::int64_t{1} << 44);
    const std::uint64_t zero = c.Limit(p.i, p.j) == 0 ? 1 : 0;
    keys.push_back((zero << 62) | (static_cast<std::uint64_t>(r.k + 4) << 58) |
                   (static_cast<std::uint64_t>(r.c + (std::int64_t{1} << 44)) << 13) | k);
  }
  if (packable && rest.size() < (std::size_t{1} << 13)) {
    std::sort(keys.begin(), keys.end());
    std::vector<Cell> sorted;
    sorted.reserve(rest.size());
    for (const std::uint64_t key : keys) sorted.push_back(rest[key & ((1u << 13) - 1)]);
    rest.swap(sorted);
  } else {
    std::stable_sort(rest.begin(), rest.end(), [&](Cell p, Cell q) {
      const bool p0 = c.Limit(p.i, p.j) == 0, q0 = c.Limit(q.i, q.j) == 0;
      if (p0 != q0) return q0;
      return c.Worse(c.Rate(p.i, p.j)) < c.Worse(c.Rate(q.i, q.j));
    });
  }
  for (const Cell cell : rest) {
    if (edges == c.Nodes() - 1) break;
    if (comp.Join(c.RowNode(cell.i), c.ColumnNode(cell.j))) {
      c.basic[c.Index(cell)] = 1;
      ++edges;
    }
  }
}

// u of the first row is 0; u_i + v_j = C_ij along the basic cells.
void Potentials(const Course& c, std::vector<MValue>& u, std::vector<MValue>& v, std::vector<Cell>& order) {
  u.assign(static_cast<std::size_t>(c.m) + 1, MValue{});
  v.assign(static_cast<std::size_t>(c.n) + 1, MValue{});
  std::vector<char> known(static_cast<std::size_t>(c.m + c.n + 2), 0);
  std::deque<int> queue{c.RowNode(0)};
  known[c.RowNode(0)] = 1;
  while (!queue.empty()) {
    const int p = queue.front();
    queue.pop_front();
    const bool row = p <= c.m;
    const int count = row ? c.n + 1 : c.m + 1;
    for (int k = 0; k < count; ++k) {
      const int i = row ? p : k, j = row ? k : p - c.m - 1;
      const int q = row ? c.ColumnNode(j) : c.RowNode(i);
      if (!c.basic[c.Index(i, j)] || known[q]) continue;
      known[q] = 1;
      order.push_back({i, j});
      if (row) {
        v[j] = c.Rate(i, j) - u[i];
      } else {
        u[i] = c.Rate(i, j) - v[j];
      }
      queue.push_back(q);
    }
  }
}

std::vector<MValue> ReducedCosts(const Course& c, const std::vector<MValue>& u,
                                 const std::vector<MValue>& v) {
  std::vector<MValue> d(c.x.size());
  for (int i = 0; i <= c.m; ++i) {
    for (int j = 0; j <= c.n; ++j) {
      if (c.InUse(i, j)) d[c.Index(i, j)] = c.Rate(i, j) - u[i] - v[j];
    }
  }
  return d;
}

struct Entering {
  Cell cell;
  bool decreases;
};

void ClearArtificialLines(Course& c) {
  for (int i = 0; i <= c.m; ++i) c.x[c.Index(i, c.n)] = 0;
  for (int j = 0; j <= c.n; ++j) c.x[c.Index(c.m, j)] = 0;
  c.lines = false;
}

// Once the artificial lines carry nothing they go, and the real cells of the
// basis are completed again.
void DropArtificialLines(Course& c) {
  ClearArtificialLines(c);
  CompleteBasis(c);
}

// The basis as a tree over the rows and columns, for the course's own
// steps: each node's neighbours. Potentials and loops then take a walk of
// m + n nodes instead of a scan of every cell.
struct Tree {
  std::vector<std::vector<int>> next;  // by node: the nodes joined to it by a basic cell
  std::vector<int> queue, prev;

  void Build(const Course& c) {
    next.assign(static_cast<std::size_t>(c.m) + static_cast<std::size_t>(c.n) + 2, {});
    for (int i = 0; i <= c.m; ++i) {
      for (int j = 0; j <= c.n; ++j) {
        if (c.basic[c.Index(i, j)]) Join(c, {i, j});
      }
    }
  }
  void Join(const Course& c, Cell cell) {
    next[c.RowNode(cell.i)].push_back(c.ColumnNode(cell.j));
    next[c.ColumnNode(cell.j)].push_back(c.RowNode(cell.i));
  }
  void Part(const Course& c, Cell cell) {
    auto drop = [](std::vector<int>& list, int q) { list.erase(std::find(list.begin(), list.end(), q)); };
    drop(next[c.RowNode(cell.i)], c.ColumnNode(cell.j));
    drop(next[c.ColumnNode(cell.j)], c.RowNode(cell.i));
  }
};

// The potentials alone, by a walk of the tree from u of the first row = 0;
// the values are those of Potentials (the tree fixes them), nodes it does not
// reach keep 0.
void TreePotentials(const Course& c, Tree& tree, std::vector<MValue>& u, std::vector<MValue>& v) {
  u.assign(static_cast<std::size_t>(c.m) + 1, MValue{});
  v.assign(static_cast<std::size_t>(c.n) + 1, MValue{});
  tree.prev.assign(tree.next.size(), -1);
  tree.queue.clear();
  tree.queue.push_back(c.RowNode(0));
  tree.prev[c.RowNode(0)] = c.RowNode(0);
  for (std::size_t head = 0; head < tree.queue.size(); ++head) {
    const int p = tree.queue[head];
    for (const int q : tree.next[p]) {
      if (tree.prev[q] >= 0) continue;
      tree.prev[q] = p;
      if (p <= c.m) {
        const int j = q - c.m - 1;
        v[j] = c.Rate(p, j) - u[p];
      } else {
        const int j = p - c.m - 1;
        u[q] = c.Rate(q, j) - v[j];
      }
      tree.queue.push_back(q);
    }
  }
}

// The loop that a non-basic cell closes with the tree: the cell, then the
// one path of the tree from its column back to its row.
std::vector<Cell> TreeLoop(const Course& c, Tree& tree, Cell start) {
  const int from = c.ColumnNode(start.j), to = c.RowNode(start.i);
  tree.prev.assign(tree.next.size(), -1);
  tree.queue.clear();
  tree.queue.push_back(from);
  tree.prev[from] = from;
  for (std::size_t head = 0; head < tree.queue.size() && tree.prev[to] < 0; ++head) {
    const int p = tree.queue[head];
    for (const int q : tree.next[p]) {
      if (tree.prev[q] >= 0) continue;
      tree.prev[q] = p;
      tree.queue.push_back(q);
    }
  }
  std::vector<Cell> loop{start};
  for (int q = to; q != from; q = tree.prev[q]) {
    const int p = tree.prev[q];
    loop.push_back(p <= c.m ? Cell{p, q - c.m - 1} : Cell{q, p - c.m - 1});
  }
  std::reverse(loop.begin() + 1, loop.end());
  return loop;
}

// The entering cell: the improvement a non-basic cell offers per unit moved
// (at 0 it would increase, at its limit decrease; nothing for a cell whose
// limit is 0), its reduced cost worked out as the cells are read.
std::optional<Entering> EnteringOf(const Course& c, const std::vector<MValue>& u,
                                   const std::vector<MValue>& v, bool first_improving) {
  std::optional<Entering> best;
  MValue most{};
  const int rows = c.lines ? c.m + 1 : c.m, columns = c.lines ? c.n + 1 : c.n;
  for (int i = 0; i < rows; ++i) {
    const std::size_t row = static_cast<std::size_t>(i) * c.w;
    for (int j = 0; j < columns; ++j) {
      if (c.basic[row + j] || c.Limit(i, j) == 0) continue;
      const MValue d = c.Rate(i, j) - u[i] - v[j];
      const MValue better = -c.Worse(d);
      const bool at_zero = c.x[row + j] == 0;
      const MValue g = at_zero ? better : -better;
      if (!(g > most)) continue;
      most = g;
      best = Entering{{i, j}, !at_zero};
      if (first_improving) return best;
    }
  }
  return best;
}

// The largest gain of one row in 32 bits, four cells at a time (the
// vectors of GCC and Clang, SSE2 on x86-64, SIMD128 or plain code
// elsewhere).
std::int32_t RowTop(const std::int32_t* r, const std::int32_t* p, const std::int32_t* q, std::int32_t ui,
                    const std::int32_t* v, int columns) {
  using V4 = std::int32_t __attribute__((vector_size(16)));
  V4 top{0, 0, 0, 0};
  int j = 0;
  for (; j + 4 <= columns; j += 4) {
    V4 rj, pj, qj, vj;
    std::memcpy(&rj, r + j, sizeof rj);
    std::memcpy(&pj, p + j, sizeof pj);
    std::memcpy(&qj, q + j, sizeof qj);
    std::memcpy(&vj, v + j, sizeof vj);
    const V4 d = rj - ui - vj;
    const V4 g = (pj & d) | (qj & -d);
    const V4 more = g > top;
    top = (g & more) | (top & ~more);
  }
  std::int32_t best = std::max(std::max(top[0], top[1]), std::max(top[2], top[3]));
  for (; j < columns; ++j) {
    const std::int32_t d = r[j] - ui - v[j];
    best = std::max(best, (p[j] & d) | (q[j] & -d));
  }
  return best;
}

template <typename T>
T RowTopOf(const T* r, const T* p, const T* q, T ui, const T* v, int columns) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    return RowTop(r, p, q, ui, v, columns);
  } else {
    T top = 0;
    for (int j = 0; j < columns; ++j) {
      const T d = r[j] - ui - v[j];
      const T g = (p[j] & d) | (q[j] & -d);
      top = g > top ? g : top;
    }
    return top;
  }
}

// The best gain of a grid of cells, row by row, without branches so that the
// compiler can take several cells at once: each cell's gain is d = C - u - v
// where its plus mask is set, -d where its minus mask is, nothing elsewhere.
// The first cell in row order of the largest gain above 0, or -1.
template <typename T>
std::ptrdiff_t BestGain(const T* rate, const T* plus, const T* minus, const T* u, const T* v, int rows,
                        int columns, int w) {
  std::ptrdiff_t best = -1;
  T most = 0;
  for (int i = 0; i < rows; ++i) {
    const std::size_t row = static_cast<std::size_t>(i) * w;
    const T* r = rate + row;
    const T* p = plus + row;
    const T* q = minus + row;
    const T ui = u[i];
    const T top = RowTopOf(r, p, q, ui, v, columns);
    if (top <= most) continue;
    most = top;
    for (int j = 0; j < columns; ++j) {
      const T d = static_cast<T>(r[j] - ui - v[j]);
      if (static_cast<T>((p[j] & d) | (q[j] & -d)) == top) {
        best = static_cast<std::ptrdiff_t>(row) + j;
        break;
      }
    }
  }
  return best;
}

// The pricing of the course's own steps, kept beside the table: k·M + c as
// the one number k·2^32 + c (exact and in the same order while |c| < 2^30,
// far above any sum of rates of 50 x 50); without the artificial lines, in
// 32 bits, twice the cells at once. A cell in use that is not basic and
// whose limit is not 0 gains d or -d by the task's sense and by whether it
// sits at 0 or at its limit; only the cells of a loop change that.
struct Pricing {
  static constexpr std::int64_t kSmall = std::int64_t{1} << 30;
  static constexpr std::int64_t kSmall32 = std::int64_t{1} << 28;
  bool usable = true, usable32 = true;
  std::vector<std::int64_t> rate, plus, minus, u, v;  // (m+1) x (n+1); m+1; n+1
  std::vector<std::int32_t> rate32, plus32, minus32, u32, v32;

  static std::int64_t Packed(MValue a) { return a.k * (std::int64_t{1} << 32) + a.c; }
  static bool Fits(MValue a) { return a.c > -kSmall && a.c < kSmall && a.k > -kSmall && a.k < kSmall; }
  static bool Fits32(MValue a) { return a.k == 0 && a.c > -kSmall32 && a.c < kSmall32; }

  explicit Pricing(const Course& c) {
    const std::size_t cells = c.x.size();
    rate.resize(cells);
    rate32.assign(cells, 0);
    plus.resize(cells);
    minus.resize(cells);
    plus32.resize(cells);
    minus32.resize(cells);
    for (int i = 0; i <= c.m; ++i) {
      for (int j = 0; j <= c.n; ++j) {
        const MValue r = c.Rate(i, j);
        usable = usable && Fits(r);
        rate[c.Index(i, j)] = Packed(r);
        if (!c.Real(i, j)) continue;
        usable32 = usable32 && Fits32(r);
        rate32[c.Index(i, j)] = static_cast<std::int32_t>(r.c);
      }
    }
    MarkAll(c);
  }

  void Mark(const Course& c, int i, int j) {
    const std::size_t k = c.Index(i, j);
    plus[k] = minus[k] = 0;
    plus32[k] = minus32[k] = 0;
    if (!c.InUse(i, j) || c.basic[k] || c.Limit(i, j) == 0) return;
    // Minimising, a cell at 0 gains -d and one at its limit d; maximising
    // the other way round.
    const bool gains_d = (c.x[k] == 0) == (c.sense < 0);
    (gains_d ? plus : minus)[k] = -1;
    (gains_d ? plus32 : minus32)[k] = -1;
  }
  void MarkAll(const Course& c) {
    for (int i = 0; i <= c.m; ++i) {
      for (int j = 0; j <= c.n; ++j) Mark(c, i, j);
    }
  }

  // The cell EnteringOf finds as the best one; false when the potentials
  // do not fit.
  bool Best(const Course& c, const std::vector<MValue>& pu, const std::vector<MValue>& pv,
            std::optional<Entering>& best) {
    bool fit32 = usable32 && !c.lines, fit = true;
    for (const MValue a : pu) fit32 = fit32 && Fits32(a), fit = fit && Fits(a);
    for (const MValue a : pv) fit32 = fit32 && Fits32(a), fit = fit && Fits(a);
    if (!fit) return false;
    const int rows = c.lines ? c.m + 1 : c.m, columns = c.lines ? c.n + 1 : c.n;
    std::ptrdiff_t k = -1;
    if (fit32) {
      u32.resize(pu.size());
      v32.resize(pv.size());
      for (std::size_t p = 0; p < pu.size(); ++p) u32[p] = static_cast<std::int32_t>(pu[p].c);
      for (std::size_t p = 0; p < pv.size(); ++p) v32[p] = static_cast<std::int32_t>(pv[p].c);
      k = BestGain(rate32.data(), plus32.data(), minus32.data(), u32.data(), v32.data(), rows, columns, c.w);
    } else {
      u.resize(pu.size());
      v.resize(pv.size());
      for (std::size_t p = 0; p < pu.size(); ++p) u[p] = Packed(pu[p]);
      for (std::size_t p = 0; p < pv.size(); ++p) v[p] = Packed(pv[p]);
      k = BestGain(rate.data(), plus.data(), minus.data(), u.data(), v.data(), rows, columns, c.w);
    }
    best.reset();
    if (k >= 0) {
      best = Entering{{static_cast<int>(k / c.w), static_cast<int>(k % c.w)},
                      c.x[static_cast<std::size_t>(k)] != 0};
    }
    return true;
  }
};

// A step of the course again, on the table it was taken from.
void Replay(Course& c, const StepChange& s) {
  Move(c, s.loop, s.decreases ? -1 : 1, s.theta);
  c.basic[c.Index(s.leaving)] = 0;
  if (!(s.leaving == s.entering)) c.basic[c.Index(s.entering)] = 1;
  if (s.lines_dropped) DropArtificialLines(c);
}

Iteration Table(const Course& c) {
  Iteration it;
  it.m = c.m;
  it.n = c.n;
  it.artificial_lines = c.lines;
  it.x = c.x;
  it.in_basis = c.basic;
  for (int i = 0; i <= c.m; ++i) {
    for (int j = 0; j <= c.n; ++j) {
      if (c.basic[c.Index(i, j)]) it.basis.push_back({i, j});
    }
  }
  Potentials(c, it.u, it.v, it.order);
  it.reduced = ReducedCosts(c, it.u, it.v);
  it.objective = c.Objective();
  it.artificial = c.Artificial();
  return it;
}

// Another optimal table, when one exists: a loop of cells whose reduced cost
// is 0, gaining where the amount is below the limit and losing where it is
// above 0. Every such loop starts at a gaining cell, and the search from its
// column back to its row may not use that cell again.
std::vector<std::int64_t> OtherOptimum(const Course& c, const Iteration& last) {
  auto zero = [&](int i, int j) { return c.Limit(i, j) > 0 && last.Reduced(i, j) == MValue{}; };
  for (int i0 = 0; i0 < c.m; ++i0) {
    for (int j0 = 0; j0 < c.n; ++j0) {
      if (!zero(i0, j0) || c.x[c.Index(i0, j0)] >= c.Limit(i0, j0)) continue;
      const Cell start{i0, j0};
      // Leaving a row the loop gains, leaving a column it loses.
      const std::vector<Cell> back =
          PathOver(c, c.ColumnNode(j0), c.RowNode(i0), [&](Cell cell, bool from_row) {
            const std::int64_t x = c.X(cell);
            const bool can = from_row ? x < c.Limit(cell.i, cell.j) : x > 0;
            return c.Real(cell.i, cell.j) && !(cell == start) && zero(cell.i, cell.j) && can;
          });
      if (back.empty()) continue;
      std::vector<Cell> loop{start};
      loop.insert(loop.end(), back.begin(), back.end());
      Course moved = c;
      Move(moved, loop, 1, ThetaAndLeaving(c, loop, 1).theta);
      std::vector<std::int64_t> x;
      for (int i = 0; i < c.m; ++i) {
        for (int j = 0; j < c.n; ++j) x.push_back(moved.x[c.Index(i, j)]);
      }
      return x;
    }
  }
  return {};
}

}  // namespace

std::vector<Reason> StartFaults(const StepsTask& task, const std::vector<std::int64_t>& x) {
  return TableFaults(task, x, false);
}

long IterationCap(const StepsTask& task, const StepsLimits& limits) {
  if (limits.cap > 0) return limits.cap;
  return static_cast<long>(StepsLimits::kCapPerCell) * (task.m + 1) * (task.n + 1);
}

StepsResult SolveSteps(const StepsTask& task, const std::vector<std::int64_t>& start,
                       const StepsLimits& limits) {
  const auto began = std::chrono::steady_clock::now();
  const long cap = IterationCap(task, limits);
  Course c(task);
  std::int64_t rests = 0;
  for (int i = 0; i < c.m; ++i) {
    std::int64_t s = 0;
    for (int j = 0; j < c.n; ++j) s += c.x[c.Index(i, j)] = start[static_cast<std::size_t>(i) * c.n + j];
    c.x[c.Index(i, c.n)] = task.a[i] - s;
    rests += task.a[i] - s;
  }
  for (int j = 0; j < c.n; ++j) {
    std::int64_t s = 0;
    for (int i = 0; i < c.m; ++i) s += c.x[c.Index(i, j)];
    c.x[c.Index(c.m, j)] = task.b[j] - s;
  }
  c.lines = rests > 0;
  if (!c.lines) ClearArtificialLines(c);

  StepsResult r;
  r.start = start;
  r.moves = MoveOccupiedLoops(c);
  r.loops_moved = static_cast<int>(r.moves.size());
  for (int i = 0; i <= c.m; ++i) {
    for (int j = 0; j <= c.n; ++j) c.basic[c.Index(i, j)] = c.InUse(i, j) && c.Occupied(i, j);
  }
  CompleteBasis(c);
  auto record = std::make_shared<Iterations::Record>();
  record->task = task;
  record->first = {c.x, c.basic, c.lines};

  Tree tree;
  tree.Build(c);
  Pricing pricing(c);
  std::vector<MValue> u, v;
  int standstill = 0;  // steps in a row that moved nothing
  for (;;) {
    TreePotentials(c, tree, u, v);
    const bool bland = limits.bland_after_standstill && standstill >= c.m + c.n;
    std::optional<Entering> e;
    if (bland || !pricing.usable || !pricing.Best(c, u, v, e)) e = EnteringOf(c, u, v, bland);
    if (!e) {
      r.status = c.Artificial() > 0 ? StepsStatus::Infeasible : StepsStatus::Optimal;
      break;
    }
    // The clock is asked every 64 tables: a step of 50 x 50 takes a few
    // microseconds, a clock call less, but not nothing for 2 x 2.
    const long made = static_cast<long>(record->steps.size());
    const bool late =
        limits.seconds > 0 && made % 64 == 63 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() > limits.seconds;
    if (made + 1 >= cap || late) {
      r.status = StepsStatus::Stopped;
      r.time_ran_out = late;
      break;
    }
    StepChange s;
    s.entering = e->cell;
    s.decreases = e->decreases;
    s.bland = bland;
    s.loop = TreeLoop(c, tree, e->cell);
    const Step step = ThetaAndLeaving(c, s.loop, e->decreases ? -1 : 1);
    s.theta = step.theta;
    s.leaving = step.leaving;
    Move(c, s.loop, e->decreases ? -1 : 1, s.theta);
    if (!(s.leaving == e->cell)) {
      c.basic[c.Index(s.leaving)] = 0;
      c.basic[c.Index(e->cell)] = 1;
      tree.Part(c, s.leaving);
      tree.Join(c, e->cell);
    }
    standstill = s.theta == 0 ? standstill + 1 : 0;
    if (c.lines && c.Artificial() == 0) {
      DropArtificialLines(c);
      tree.Build(c);
      pricing.MarkAll(c);
      standstill = 0;
      s.lines_dropped = true;
    } else {
      for (const Cell cell : s.loop) pricing.Mark(c, cell.i, cell.j);
    }
    record->steps.push_back(std::move(s));
  }
  r.objective = c.Objective();
  r.tables = static_cast<long>(record->steps.size()) + 1;
  Iteration last;
  if (r.status == StepsStatus::Optimal) last = Table(c);
  record->last = {std::move(c.x), std::move(c.basic), c.lines};
  if (r.status == StepsStatus::Optimal) {
    c.x = record->last.x;
    c.basic = record->last.basic;
    r.alternative = OtherOptimum(c, last);
    r.alternative_optima = !r.alternative.empty();
  }
  r.iterations = Iterations(std::move(record));
  return r;
}

bool Iterations::ArtificialLines(std::size_t k) const {
  if (k + 1 == size()) return record_->last.lines;
  if (k == 0) return record_->first.lines;
  // The lines go once, after the step that empties them.
  for (std::size_t s = 0; s < k; ++s) {
    if (record_->steps[s].lines_dropped) return false;
  }
  return record_->first.lines;
}

StepChange& Iterations::Step(std::size_t k) {
  if (record_.use_count() > 1) record_ = std::make_shared<Record>(*record_);
  at_index_ = SIZE_MAX;
  return record_->steps[k];
}

Iteration Iterations::operator[](std::size_t k) const {
  const Record& rec = *record_;
  Course c(rec.task);
  if (k + 1 == size()) {
    c.x = rec.last.x;
    c.basic = rec.last.basic;
    c.lines = rec.last.lines;
  } else {
    if (at_index_ > k) {
      at_ = rec.first;
      at_index_ = 0;
    }
    c.x.swap(at_.x);
    c.basic.swap(at_.basic);
    c.lines = at_.lines;
    for (; at_index_ < k; ++at_index_) Replay(c, rec.steps[at_index_]);
  }
  Iteration it = Table(c);
  if (k + 1 < size()) {
    const StepChange& s = rec.steps[k];
    it.entering = s.entering;
    it.entering_decreases = s.decreases;
    it.bland = s.bland;
    it.loop = s.loop;
    it.theta = s.theta;
    it.leaving = s.leaving;
    c.x.swap(at_.x);
    c.basic.swap(at_.basic);
    at_.lines = c.lines;
  }
  return it;
}

std::vector<Reason> InfeasibleReasons(const StepsTask& task) {
  std::vector<Reason> reasons;
  auto sum = [&](bool row, int k) {
    std::int64_t s = 0;
    for (int p = 0; p < (row ? task.n : task.m); ++p) {
      const std::int64_t l = task.limit[row ? static_cast<std::size_t>(k) * task.n + p
                                            : static_cast<std::size_t>(p) * task.n + k];
      if (l == kNoLimit) return kNoLimit;
      s += l;
    }
    return s;
  };
  auto short_line = [&](ReasonCode code, int k, std::int64_t s, std::int64_t margin) {
    reasons.push_back(LineReason(code, k, s, margin));
  };
  for (int i = 0; i < task.m; ++i) {
    if (const std::int64_t s = sum(true, i); s < task.a[i])
      short_line(ReasonCode::RowLimits, i, s, task.a[i]);
  }
  for (int j = 0; j < task.n; ++j) {
    if (const std::int64_t s = sum(false, j); s < task.b[j])
      short_line(ReasonCode::ColumnLimits, j, s, task.b[j]);
  }
  return reasons;
}

std::vector<Reason> AmountsOutside(const CTabulka& t) {
  std::vector<Reason> found;
  for (int i = 0; i < kMaxDim; ++i) {
    for (int j = 0; j < kMaxDim; ++j) {
      if ((i >= t.DimY || j >= t.DimX) && t.Tab[i][j].X != 0) {
        Reason r;
        r.code = ReasonCode::OutsideTable;
        r.cell = {i, j};
        r.value = t.Tab[i][j].X;
        r.rows = t.DimY;
        r.columns = t.DimX;
        found.push_back(r);
      }
    }
  }
  return found;
}

namespace {

// The first loop that the occupied cells (strictly between 0 and their
// limit) of x form, in row order; empty when they form none.
std::vector<Cell> OccupiedLoop(const StepsTask& task, const std::vector<std::int64_t>& x) {
  Course c(task);
  for (int i = 0; i < c.m; ++i) {
    for (int j = 0; j < c.n; ++j) c.x[c.Index(i, j)] = x[static_cast<std::size_t>(i) * c.n + j];
  }
  std::vector<char> chosen(c.x.size(), 0);
  Components comp(c.m + c.n + 2);
  for (int i = 0; i < c.m; ++i) {
    for (int j = 0; j < c.n; ++j) {
      if (!c.Occupied(i, j)) continue;
      if (!comp.Join(c.RowNode(i), c.ColumnNode(j))) return LoopOf(c, chosen, {i, j});
      chosen[c.Index(i, j)] = 1;
    }
  }
  return {};
}

}  // namespace

Grade GradeTable(const StepsTask& task, const std::vector<std::int64_t>& x) {
  Grade g;
  g.problems = TableFaults(task, x, true);
  std::int64_t sa = std::accumulate(task.a.begin(), task.a.end(), std::int64_t{0});
  std::int64_t sb = std::accumulate(task.b.begin(), task.b.end(), std::int64_t{0});
  g.complete = true;
  for (int i = 0; i < task.m; ++i) {
    std::int64_t s = 0;
    for (int j = 0; j < task.n; ++j) s += x[static_cast<std::size_t>(i) * task.n + j];
    if (s < task.a[i]) g.complete = false;
    if (s > task.a[i]) g.over = true;
  }
  for (int j = 0; j < task.n; ++j) {
    std::int64_t s = 0;
    for (int i = 0; i < task.m; ++i) s += x[static_cast<std::size_t>(i) * task.n + j];
    if (s < task.b[j]) g.complete = false;
    if (s > task.b[j]) g.over = true;
  }
  g.feasible = g.problems.empty();
  for (int i = 0; i < task.m; ++i) {
    for (int j = 0; j < task.n; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * task.n + j;
      g.objective += task.rate[k] * x[k];
      if (x[k] < 0 || x[k] > task.limit[k]) g.over = true;
      if (x[k] > 0 && x[k] < task.limit[k]) ++g.basic_cells;
    }
  }
  g.degenerate = g.basic_cells < task.m + task.n - 1;
  g.occupied_loop = OccupiedLoop(task, x);
  g.basic = g.occupied_loop.empty();
  if (sa != sb) {
    Reason r;
    r.code = ReasonCode::NotBalanced;
    r.value = sa;
    r.bound = sb;
    g.problems.insert(g.problems.begin(), r);
    return g;
  }
  // The table itself starts the steps when it can; the optimum's potentials
  // then prove it optimal or show where it is not.
  const bool starts = StartFaults(task, x).empty();
  // Only the first and the last table count here; the course keeps the
  // others as their changes.
  const StepsResult r = SolveSteps(task, starts ? x : std::vector<std::int64_t>(x.size(), 0));
  if (r.status != StepsStatus::Optimal) {
    g.task_feasible = false;
    g.infeasible_reasons = InfeasibleReasons(task);
    g.most_placed = sa - r.iterations.back().artificial;
    return g;
  }
  g.optimum = r.objective;
  g.alternative_optima = r.alternative_optima;
  if (!g.feasible) return g;
  g.gap_percent = GapPercent(g.objective, r.objective, task.maximise);
  const Iteration last = r.iterations.back();
  const int sense = task.maximise ? -1 : 1;
  bool proved = true;
  for (int i = 0; i < task.m; ++i) {
    for (int j = 0; j < task.n; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * task.n + j;
      const std::int64_t d = sense * last.Reduced(i, j).c;
      if (task.limit[k] == 0) continue;
      if (x[k] < task.limit[k] && d < 0) proved = false;  // it would pay to raise it
      if (x[k] > 0 && d > 0) proved = false;              // it would pay to lower it
    }
  }
  g.optimal = proved;
  if (proved) {
    g.u.assign(last.u.begin(), last.u.begin() + task.m);
    g.v.assign(last.v.begin(), last.v.begin() + task.n);
    // An optimal table's steps move nothing (every step would improve it),
    // so what they found about other optima holds of the table itself; the
    // loop of a table that is not basic moves at no cost either way.
    g.alternative_of_table = true;
    if (!g.basic) g.alternative_optima = true;
  } else if (g.basic) {
    // The table's own first step: its entering cell and loop.
    const Iteration first = r.iterations.front();
    if (first.entering) {
      g.improving = first.entering;
      g.improving_decreases = first.entering_decreases;
      g.improving_reduced = first.Reduced(first.entering->i, first.entering->j);
      g.improving_loop = first.loop;
    }
  }
  return g;
}

Verdict VerdictOf(const Grade& g) {
  if (!g.task_feasible) return Verdict::NoDistribution;
  // Short of the margins is incomplete; past them is infeasible however
  // much is missing elsewhere; nothing missing and still not feasible is a
  // broken limit or a line past its margin.
  if (!g.feasible) return g.complete || g.over ? Verdict::Infeasible : Verdict::Incomplete;
  if (g.optimal) return g.basic ? Verdict::Optimal : Verdict::OptimalNotBasic;
  return g.basic ? Verdict::NotOptimal : Verdict::NotOptimalNotBasic;
}

const char* VerdictCode(Verdict v) {
  for (const auto& [verdict, name] : kVerdicts) {
    if (verdict == v) return name;
  }
  return "";
}

std::vector<Reason> GradeReasons(const StepsTask& t, const Grade& g) {
  std::vector<Reason> reasons = g.problems;
  if (!g.task_feasible) {
    Reason r;
    r.code = ReasonCode::NoDistribution;
    r.value = g.most_placed;
    r.bound = std::accumulate(t.a.begin(), t.a.end(), std::int64_t{0});
    reasons.push_back(r);
    reasons.insert(reasons.end(), g.infeasible_reasons.begin(), g.infeasible_reasons.end());
  }
  if (!g.basic) {
    Reason r;
    r.code = ReasonCode::NotBasic;
    r.loop = g.occupied_loop;
    r.value = t.m + t.n - 1;
    reasons.push_back(r);
  }
  if (g.improving) {
    Reason r;
    r.code = ReasonCode::ImprovingCell;
    r.cell = *g.improving;
    r.reduced = g.improving_reduced;
    r.loop = g.improving_loop;
    r.decreases = g.improving_decreases;
    reasons.push_back(r);
  }
  return reasons;
}

}  // namespace optimality
