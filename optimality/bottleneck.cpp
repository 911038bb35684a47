// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The threshold method of the time-minimising task over the augmenting chains
// of a bipartite flow, then the least total on the routes it leaves open.
// Sections: the flow of suppliers to consumers (Flow); PlanTime;
// SolveBottleneck.
#include "optimality/bottleneck.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace optimality {
namespace {

constexpr std::int64_t kEveryRoute = std::numeric_limits<std::int64_t>::max();

bool FictitiousCell(const StepsTask& t, int i, int j) {
  return i == t.fictitious_row || j == t.fictitious_column;
}

// The amounts of a plan being built: what each supplier has left to send,
// what each consumer still needs. A route is open when its limit is not 0 and
// it is faster than `below` (a fictitious route always is).
struct Flow {
  const StepsTask& t;
  std::int64_t below = kEveryRoute;
  std::vector<std::int64_t> x, left, need;
  // Of the last search for a chain: the lines it reached.
  std::vector<char> row_seen, column_seen;

  explicit Flow(const StepsTask& task)
      : t(task), x(static_cast<std::size_t>(task.m) * task.n, 0), left(task.a), need(task.b) {}

  std::size_t K(int i, int j) const { return static_cast<std::size_t>(i) * t.n + j; }
  bool Open(int i, int j) const {
    const std::size_t k = K(i, j);
    return t.limit[k] != 0 && (FictitiousCell(t, i, j) || t.rate[k] < below);
  }
  std::int64_t Room(int i, int j) const {
    const std::size_t k = K(i, j);
    return t.limit[k] == kNoLimit ? kEveryRoute : t.limit[k] - x[k];
  }
  bool Full() const {
    return std::all_of(need.begin(), need.end(), [](std::int64_t v) { return v == 0; });
  }

  // The amounts of the routes that are no longer open go back to their
  // suppliers and consumers, to be sent again by other routes.
  void Close(std::int64_t time) {
    below = time;
    for (int i = 0; i < t.m; ++i) {
      for (int j = 0; j < t.n; ++j) {
        const std::size_t k = K(i, j);
        if (x[k] > 0 && !Open(i, j)) {
          left[static_cast<std::size_t>(i)] += x[k];
          need[static_cast<std::size_t>(j)] += x[k];
          x[k] = 0;
        }
      }
    }
  }

  // One chain from a supplier with something left, by open routes with room
  // forwards and occupied routes backwards, to a consumer that needs more;
  // breadth first, so that the chains are the shortest. False when none is
  // left: the lines reached then make the cut.
  bool Augment() {
    row_seen.assign(static_cast<std::size_t>(t.m), 0);
    column_seen.assign(static_cast<std::size_t>(t.n), 0);
    std::vector<int> row_parent(static_cast<std::size_t>(t.m), -1),
        column_parent(static_cast<std::size_t>(t.n), -1);
    std::deque<int> rows;
    for (int i = 0; i < t.m; ++i) {
      if (left[static_cast<std::size_t>(i)] > 0) {
        row_seen[static_cast<std::size_t>(i)] = 1;
        rows.push_back(i);
      }
    }
    int end = -1;
    while (!rows.empty() && end < 0) {
      const int i = rows.front();
      rows.pop_front();
      for (int j = 0; j < t.n && end < 0; ++j) {
        if (column_seen[static_cast<std::size_t>(j)] != 0 || !Open(i, j) || Room(i, j) <= 0) continue;
        column_seen[static_cast<std::size_t>(j)] = 1;
        column_parent[static_cast<std::size_t>(j)] = i;
        if (need[static_cast<std::size_t>(j)] > 0) {
          end = j;
          break;
        }
        for (int r = 0; r < t.m; ++r) {
          if (row_seen[static_cast<std::size_t>(r)] == 0 && x[K(r, j)] > 0) {
            row_seen[static_cast<std::size_t>(r)] = 1;
            row_parent[static_cast<std::size_t>(r)] = j;
            rows.push_back(r);
          }
        }
      }
    }
    if (end < 0) return false;
    // θ of the chain: the least of the supplier's rest, the rooms forwards,
    // the amounts backwards and the consumer's need.
    std::int64_t theta = need[static_cast<std::size_t>(end)];
    int j = end;
    int i = column_parent[static_cast<std::size_t>(j)];
    while (true) {
      theta = std::min(theta, Room(i, j));
      const int back = row_parent[static_cast<std::size_t>(i)];
      if (back < 0) break;
      theta = std::min(theta, x[K(i, back)]);
      j = back;
      i = column_parent[static_cast<std::size_t>(j)];
    }
    theta = std::min(theta, left[static_cast<std::size_t>(i)]);
    left[static_cast<std::size_t>(i)] -= theta;
    need[static_cast<std::size_t>(end)] -= theta;
    j = end;
    i = column_parent[static_cast<std::size_t>(j)];
    while (true) {
      x[K(i, j)] += theta;
      const int back = row_parent[static_cast<std::size_t>(i)];
      if (back < 0) break;
      x[K(i, back)] -= theta;
      j = back;
      i = column_parent[static_cast<std::size_t>(j)];
    }
    return true;
  }

  // The starting solution: the routes in the order of their times (the
  // fictitious ones last, ties in row order), each given as much as its
  // supplier, its consumer and its limit allow, as the best-element method
  // fills the cheapest cells first; what the limits leave the chains send.
  void FillFastestFirst() {
    std::vector<std::size_t> order(x.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    auto late = [&](std::size_t k) {
      return FictitiousCell(t, static_cast<int>(k) / t.n, static_cast<int>(k) % t.n);
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t p, std::size_t q) {
      if (late(p) != late(q)) return late(q);
      return t.rate[p] < t.rate[q];
    });
    for (const std::size_t k : order) {
      const int i = static_cast<int>(k) / t.n, j = static_cast<int>(k) % t.n;
      if (!Open(i, j)) continue;
      const std::int64_t v =
          std::min({left[static_cast<std::size_t>(i)], need[static_cast<std::size_t>(j)], Room(i, j)});
      if (v <= 0) continue;
      x[k] += v;
      left[static_cast<std::size_t>(i)] -= v;
      need[static_cast<std::size_t>(j)] -= v;
    }
  }

  void Run() {
    while (Augment()) {
    }
  }

  // After a failed search: the consumers it did not reach and the suppliers
  // it did not reach, which send all they have to those consumers.
  BottleneckCut Cut() const {
    BottleneckCut c;
    for (int i = 0; i < t.m; ++i) {
      if (row_seen[static_cast<std::size_t>(i)] == 0) {
        c.suppliers.push_back(i);
        c.offer += t.a[static_cast<std::size_t>(i)];
      }
    }
    for (int j = 0; j < t.n; ++j) {
      if (column_seen[static_cast<std::size_t>(j)] != 0) continue;
      c.consumers.push_back(j);
      c.need += t.b[static_cast<std::size_t>(j)];
      for (int i = 0; i < t.m; ++i) {
        // A reached supplier's open route to an unreached consumer is full,
        // so its limit is a number.
        if (row_seen[static_cast<std::size_t>(i)] != 0 && Open(i, j)) c.limited += t.limit[K(i, j)];
      }
    }
    return c;
  }
};

}  // namespace

std::int64_t PlanTime(const StepsTask& task, const std::vector<std::int64_t>& x) {
  std::int64_t time = 0;
  for (int i = 0; i < task.m; ++i) {
    for (int j = 0; j < task.n; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * task.n + j;
      if (x[k] > 0 && !FictitiousCell(task, i, j)) time = std::max(time, task.rate[k]);
    }
  }
  return time;
}

BottleneckResult SolveBottleneck(const StepsTask& task, const StepsLimits& limits) {
  BottleneckResult r;
  Flow f(task);
  f.FillFastestFirst();
  f.Run();
  if (!f.Full()) {
    r.status = BottleneckStatus::Infeasible;
    r.cut = f.Cut();
    return r;
  }
  r.first = f.x;
  r.first_time = PlanTime(task, f.x);
  std::vector<std::int64_t> best = f.x;
  std::int64_t time = r.first_time;
  while (true) {
    Threshold th;
    th.time = time;
    f.Close(time);
    f.Run();
    th.feasible = f.Full();
    if (!th.feasible) {
      th.cut = f.Cut();
      r.thresholds.push_back(std::move(th));
      break;
    }
    th.plan = f.x;
    th.plan_time = PlanTime(task, f.x);
    best = f.x;
    time = th.plan_time;
    r.thresholds.push_back(std::move(th));
  }
  r.time = time;
  r.allowed = task;
  r.allowed.maximise = false;
  for (int i = 0; i < task.m; ++i) {
    for (int j = 0; j < task.n; ++j) {
      const std::size_t k = static_cast<std::size_t>(i) * task.n + j;
      if (!FictitiousCell(task, i, j) && task.rate[k] > time) r.allowed.limit[k] = 0;
    }
  }
  r.steps = SolveSteps(r.allowed, best, limits);
  r.status = r.steps.status == StepsStatus::Optimal ? BottleneckStatus::Optimal : BottleneckStatus::Stopped;
  const Iteration& last = r.steps.iterations.back();
  r.plan.assign(best.size(), 0);
  for (int i = 0; i < task.m; ++i) {
    for (int j = 0; j < task.n; ++j) r.plan[static_cast<std::size_t>(i) * task.n + j] = last.X(i, j);
  }
  r.total = r.steps.objective;
  return r;
}

}  // namespace optimality
