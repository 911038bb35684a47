// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The Hungarian method in the order of the course: the square matrix, the row
// and column minima, then rounds of starring independent zeros, covering them
// with the fewest lines and moving the smallest uncovered element, until the
// zeros are enough. The rules are stated at the top of optimality/assignment.h.
//
// Sections: IsAssignmentTask; the Hungarian state (SquareRates,
// WorkingMatrix); the steps (SubtractMinima, Augment, StarZeros, Marks,
// MoveSmallest); the answer alone (ShortestPaths); SolveAssignment;
// GradeAssignment.
#include "optimality/assignment.h"

#include <algorithm>

namespace optimality {

bool IsAssignmentTask(const StepsTask& task) {
  return std::all_of(task.a.begin(), task.a.end(), [](std::int64_t a) { return a == 1; }) &&
         std::all_of(task.b.begin(), task.b.end(), [](std::int64_t b) { return b == 1; });
}

namespace {

// The matrix under way with its starred zeros and what was subtracted.
struct Hungarian {
  int k;
  std::vector<std::int64_t> cur;
  std::vector<int> column_of, row_of;  // the stars; -1 where none
  std::vector<std::int64_t> ur, vc;    // subtracted from each row and column

  std::int64_t& At(int i, int j) { return cur[static_cast<std::size_t>(i) * k + j]; }
  bool Zero(int i, int j) { return At(i, j) == 0; }
};

// The square matrix of the task's rates: dummy lines at 0, forbidden cells
// where the route limit is 0.
void SquareRates(const StepsTask& t, AssignmentResult& r) {
  r.k = std::max(t.m, t.n);
  r.rates.assign(static_cast<std::size_t>(r.k) * r.k, 0);
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      const std::size_t c = static_cast<std::size_t>(i) * t.n + j;
      const bool forbidden = t.limit[c] == 0;
      r.rates[static_cast<std::size_t>(i) * r.k + j] = forbidden ? kForbidden : t.rate[c];
      if (forbidden) r.forbidden.push_back({i, j});
    }
  }
}

// Maximising is minimising max(C) - C; a dummy cell's 0 becomes max(C).
void WorkingMatrix(AssignmentResult& r) {
  r.top = 0;
  bool any = false;
  for (const std::int64_t c : r.rates) {
    if (c != kForbidden) r.top = any ? std::max(r.top, c) : c;
    any = any || c != kForbidden;
  }
  r.working = r.rates;
  if (!r.maximise) return;
  for (std::int64_t& w : r.working) {
    if (w != kForbidden) w = r.top - w;
  }
}

// Subtracts from each row (or column) its smallest allowed element; false
// when a line has none.
bool SubtractMinima(Hungarian& h, bool rows, std::vector<std::int64_t>& minima) {
  minima.assign(static_cast<std::size_t>(h.k), 0);
  for (int p = 0; p < h.k; ++p) {
    std::optional<std::int64_t> least;
    for (int q = 0; q < h.k; ++q) {
      const std::int64_t w = rows ? h.At(p, q) : h.At(q, p);
      if (w != kForbidden && (!least || w < *least)) least = w;
    }
    if (!least) return false;
    minima[p] = *least;
    for (int q = 0; q < h.k; ++q) {
      std::int64_t& w = rows ? h.At(p, q) : h.At(q, p);
      if (w != kForbidden) w -= *least;
    }
  }
  return true;
}

// An alternating path of zeros from row i to a column without a star, which
// then moves every star along it (Kuhn's augmenting path).
bool Augment(Hungarian& h, int i, std::vector<char>& seen) {
  for (int j = 0; j < h.k; ++j) {
    if (!h.Zero(i, j) || seen[j]) continue;
    seen[j] = 1;
    if (h.row_of[j] < 0 || Augment(h, h.row_of[j], seen)) {
      h.column_of[i] = j;
      h.row_of[j] = i;
      return true;
    }
  }
  return false;
}

// The first round takes each row's first free zero; every round then enlarges
// the stars as far as the zeros allow. A row that cannot gain a star now
// cannot later in the same round, so one pass over the rows is enough.
int StarZeros(Hungarian& h, bool greedy) {
  if (greedy) {
    for (int i = 0; i < h.k; ++i) {
      for (int j = 0; j < h.k && h.column_of[i] < 0; ++j) {
        if (h.Zero(i, j) && h.row_of[j] < 0) {
          h.column_of[i] = j;
          h.row_of[j] = i;
        }
      }
    }
  }
  for (int i = 0; i < h.k; ++i) {
    if (h.column_of[i] >= 0) continue;
    std::vector<char> seen(static_cast<std::size_t>(h.k), 0);
    Augment(h, i, seen);
  }
  return static_cast<int>(
      std::count_if(h.column_of.begin(), h.column_of.end(), [](int j) { return j >= 0; }));
}

// The marks from which the fewest covering lines follow: marked rows are
// uncovered, marked columns covered.
void Marks(Hungarian& h, std::vector<char>& row_marked, std::vector<char>& column_marked) {
  row_marked.assign(static_cast<std::size_t>(h.k), 0);
  column_marked.assign(static_cast<std::size_t>(h.k), 0);
  std::vector<int> todo;
  for (int i = 0; i < h.k; ++i) {
    if (h.column_of[i] < 0) {
      row_marked[i] = 1;
      todo.push_back(i);
    }
  }
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    for (int j = 0; j < h.k; ++j) {
      if (!h.Zero(i, j) || column_marked[j]) continue;
      column_marked[j] = 1;
      const int p = h.row_of[j];
      if (p >= 0 && !row_marked[p]) {
        row_marked[p] = 1;
        todo.push_back(p);
      }
    }
  }
}

// The smallest uncovered allowed element, subtracted from the uncovered cells
// and added where lines cross; none when every uncovered cell is forbidden.
std::optional<std::int64_t> MoveSmallest(Hungarian& h, const std::vector<char>& row_marked,
                                         const std::vector<char>& column_marked) {
  std::optional<std::int64_t> least;
  for (int i = 0; i < h.k; ++i) {
    for (int j = 0; j < h.k; ++j) {
      const std::int64_t w = h.At(i, j);
      if (row_marked[i] && !column_marked[j] && w != kForbidden && (!least || w < *least)) least = w;
    }
  }
  if (!least) return least;
  for (int i = 0; i < h.k; ++i) {
    for (int j = 0; j < h.k; ++j) {
      std::int64_t& w = h.At(i, j);
      if (w == kForbidden) continue;
      if (row_marked[i] && !column_marked[j]) w -= *least;
      if (!row_marked[i] && column_marked[j]) w += *least;
    }
  }
  for (int i = 0; i < h.k; ++i) {
    if (row_marked[i]) h.ur[i] += *least;
  }
  for (int j = 0; j < h.k; ++j) {
    if (column_marked[j]) h.vc[j] -= *least;
  }
  return least;
}

// The optimum alone: one row at a time joins the assignment along the
// shortest path of reduced costs (Dijkstra's order over the columns), the
// potentials kept so that w - u - v >= 0 on every allowed cell and 0 on the
// pairs. False when the allowed cells hold no full assignment.
bool ShortestPaths(const AssignmentResult& r, std::vector<int>& column_of, std::vector<std::int64_t>& u,
                   std::vector<std::int64_t>& v) {
  const int k = r.k;
  constexpr std::int64_t kNone = INT64_MAX;
  // Column 0 is the start of each search; rows and columns count from 1.
  std::vector<std::int64_t> pu(static_cast<std::size_t>(k) + 1, 0), pv(static_cast<std::size_t>(k) + 1, 0);
  std::vector<int> row_at(static_cast<std::size_t>(k) + 1, 0), way(static_cast<std::size_t>(k) + 1, 0);
  std::vector<std::int64_t> least(static_cast<std::size_t>(k) + 1);
  std::vector<char> done(static_cast<std::size_t>(k) + 1);
  for (int i = 1; i <= k; ++i) {
    row_at[0] = i;
    int j0 = 0;
    std::fill(least.begin(), least.end(), kNone);
    std::fill(done.begin(), done.end(), 0);
    do {
      done[j0] = 1;
      const int i0 = row_at[j0];
      const std::int64_t* row = &r.working[static_cast<std::size_t>(i0 - 1) * k];
      const std::int64_t ui = pu[i0];
      std::int64_t delta = kNone;
      int j1 = 0;
      for (int j = 1; j <= k; ++j) {
        if (done[j]) continue;
        if (row[j - 1] != kForbidden) {
          const std::int64_t d = row[j - 1] - ui - pv[j];
          if (d < least[j]) {
            least[j] = d;
            way[j] = j0;
          }
        }
        if (least[j] < delta) {
          delta = least[j];
          j1 = j;
        }
      }
      if (delta == kNone) return false;
      for (int j = 0; j <= k; ++j) {
        if (done[j]) {
          pu[row_at[j]] += delta;
          pv[j] -= delta;
        } else if (least[j] != kNone) {
          least[j] -= delta;
        }
      }
      j0 = j1;
    } while (row_at[j0] != 0);
    do {
      const int j1 = way[j0];
      row_at[j0] = row_at[j1];
      j0 = j1;
    } while (j0 != 0);
  }
  column_of.assign(static_cast<std::size_t>(k), -1);
  for (int j = 1; j <= k; ++j) column_of[row_at[j] - 1] = j - 1;
  u.assign(pu.begin() + 1, pu.end());
  v.assign(pv.begin() + 1, pv.end());
  return true;
}

}  // namespace

AssignmentResult SolveAssignment(const StepsTask& t, AssignmentDetail detail) {
  AssignmentResult r;
  r.m = t.m;
  r.n = t.n;
  r.maximise = t.maximise;
  for (int i = 0; i < t.m && !r.not_unit; ++i) {
    if (t.a[i] != 1) r.not_unit = Cell{i, -1}, r.margin = t.a[i];
  }
  for (int j = 0; j < t.n && !r.not_unit; ++j) {
    if (t.b[j] != 1) r.not_unit = Cell{-1, j}, r.margin = t.b[j];
  }
  if (r.not_unit) {
    r.status = AssignmentStatus::NotAssignment;
    return r;
  }
  SquareRates(t, r);
  WorkingMatrix(r);
  const int k = r.k;
  if (detail == AssignmentDetail::Answer && ShortestPaths(r, r.column_of, r.u, r.v)) {
    r.status = AssignmentStatus::Optimal;
    for (int i = 0; i < k; ++i) {
      const int j = r.column_of[i];
      if (i < t.m && j < t.n) {
        r.assignment.push_back({i, j});
        r.objective += r.At(r.rates, i, j);
      }
    }
    if (r.maximise) {
      for (std::int64_t& u : r.u) u = r.top - u;
      for (std::int64_t& v : r.v) v = -v;
    }
    return r;
  }
  // Without an assignment the rounds tell how far the allowed cells go.
  Hungarian h{k, r.working, std::vector<int>(k, -1), std::vector<int>(k, -1), {}, {}};
  r.status = AssignmentStatus::Infeasible;
  // A line with no allowed cell: the most that can be assigned are the
  // independent allowed cells, all taken as zeros.
  auto unassignable = [&] {
    for (std::int64_t& w : h.cur) w = w == kForbidden ? kForbidden : 0;
    r.assignable = StarZeros(h, true);
    return r;
  };
  if (!SubtractMinima(h, true, r.row_minima)) return unassignable();
  r.after_rows = h.cur;
  if (!SubtractMinima(h, false, r.column_minima)) return unassignable();
  r.reduced = h.cur;
  h.ur = r.row_minima;
  h.vc = r.column_minima;

  for (bool first = true;; first = false) {
    HungarianIteration it;
    const int stars = StarZeros(h, first);
    for (int i = 0; i < k; ++i) {
      if (h.column_of[i] >= 0) it.starred.push_back({i, h.column_of[i]});
    }
    std::vector<char> row_marked, column_marked;
    Marks(h, row_marked, column_marked);
    for (int i = 0; i < k; ++i) {
      if (!row_marked[i]) it.rows.push_back(i);
    }
    for (int j = 0; j < k; ++j) {
      if (column_marked[j]) it.columns.push_back(j);
    }
    if (stars < k) {
      it.smallest = MoveSmallest(h, row_marked, column_marked);
      if (!it.smallest) {
        r.assignable = stars;
        return r;
      }
    }
    it.matrix = h.cur;
    r.iterations.push_back(std::move(it));
    if (stars == k) break;
  }

  r.status = AssignmentStatus::Optimal;
  r.column_of = h.column_of;
  for (int i = 0; i < k; ++i) {
    const int j = h.column_of[i];
    if (i < t.m && j < t.n) {
      r.assignment.push_back({i, j});
      r.objective += r.At(r.rates, i, j);
    }
  }
  // What was subtracted from the working matrix, in the task's own rates.
  r.u = h.ur;
  r.v = h.vc;
  if (r.maximise) {
    for (std::int64_t& u : r.u) u = r.top - u;
    for (std::int64_t& v : r.v) v = -v;
  }
  return r;
}

AssignmentGrade GradeAssignment(const StepsTask& t, const std::vector<std::int64_t>& x) {
  AssignmentGrade g;
  const int k = std::max(t.m, t.n);
  std::vector<int> row_count(static_cast<std::size_t>(t.m), 0),
      column_count(static_cast<std::size_t>(t.n), 0);
  for (int i = 0; i < t.m; ++i) {
    for (int j = 0; j < t.n; ++j) {
      const std::size_t c = static_cast<std::size_t>(i) * t.n + j;
      g.objective += t.rate[c] * x[c];
      if (x[c] != 0 && (x[c] != 1 || t.limit[c] == 0)) {
        g.bad_cells.push_back({i, j});
        g.bad_amounts.push_back(x[c]);
      }
      if (x[c] == 1) {
        g.pairs.push_back({i, j});
        ++row_count[i];
        ++column_count[j];
      }
    }
  }
  // The lines of the shorter side (both when square) need their 1; the
  // longer side's lines take at most one.
  for (int i = 0; i < t.m; ++i) {
    if (row_count[i] > 1 || (row_count[i] == 0 && t.m <= t.n)) g.bad_rows.push_back(i);
  }
  for (int j = 0; j < t.n; ++j) {
    if (column_count[j] > 1 || (column_count[j] == 0 && t.n <= t.m)) g.bad_columns.push_back(j);
  }
  g.row_ones = row_count;
  g.column_ones = column_count;
  g.perfect = g.bad_cells.empty() && g.bad_rows.empty() && g.bad_columns.empty();
  const AssignmentResult best = SolveAssignment(t, AssignmentDetail::Answer);
  if (best.status != AssignmentStatus::Optimal) return g;
  g.optimum = best.objective;
  if (!g.perfect) return g;
  g.optimal = g.objective == best.objective;
  if (g.optimal) return g;

  // The square assignment of the student: the free columns (or rows) go to
  // the dummy lines in order.
  std::vector<int> column_of(static_cast<std::size_t>(k), -1);
  std::vector<char> taken(static_cast<std::size_t>(k), 0);
  for (const Cell c : g.pairs) {
    column_of[c.i] = c.j;
    taken[c.j] = 1;
  }
  for (int i = 0, free = 0; i < k; ++i) {
    if (column_of[i] >= 0) continue;
    while (taken[free]) ++free;
    column_of[i] = free;
    taken[free] = 1;
  }
  const int sense = t.maximise ? -1 : 1;
  auto cost = [&](int i, int j) -> std::optional<std::int64_t> {
    const std::int64_t c = best.At(best.rates, i, j);
    if (c == kForbidden) return std::nullopt;
    return sense * c;
  };
  for (int p = 0; p < k; ++p) {
    for (int q = p + 1; q < k; ++q) {
      const int jp = column_of[p], jq = column_of[q];
      const auto swapped_p = cost(p, jq), swapped_q = cost(q, jp);
      if (!swapped_p || !swapped_q) continue;
      const std::int64_t gain = *cost(p, jp) + *cost(q, jq) - *swapped_p - *swapped_q;
      if (gain > 0 && (!g.exchange || gain > g.exchange->gain))
        g.exchange = PairExchange{{p, jp}, {q, jq}, gain};
    }
  }
  return g;
}

}  // namespace optimality
