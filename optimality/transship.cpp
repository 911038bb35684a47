// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The transshipment task rewritten to a transportation task, solved by the
// steps and given back on the network. Sections: the sides of a node; the
// consumers no path reaches; the rewrite; SolveTransship.
#include "optimality/transship.h"

#include <deque>

namespace optimality {

// A supplier counts even with no outgoing arc, so its offer still gets a row. Capacity is not
// looked at here: an arc of capacity 0 also counts, which gives every arc of the network a row at
// its tail and, through Receives, a column at its head. Rewrite indexes by both without checking
// for -1.
bool Sends(const Network& net, int node) {
  if (net.nodes[static_cast<std::size_t>(node)].kind == NodeKind::Supplier) return true;
  for (const NetArc& a : net.arcs) {
    if (a.from == node) return true;
  }
  return false;
}

bool Receives(const Network& net, int node) {
  if (net.nodes[static_cast<std::size_t>(node)].kind == NodeKind::Consumer) return true;
  for (const NetArc& a : net.arcs) {
    if (a.to == node) return true;
  }
  return false;
}

namespace {

// The consumers with a need that no path from a supplier with an offer
// reaches; an arc of capacity 0 carries nothing and leads nowhere.
std::vector<int> Unreachable(const Network& net) {
  // Breadth-first search from all suppliers with an offer at once.
  const std::size_t count = net.nodes.size();
  std::vector<char> reached(count, 0);
  std::deque<int> queue;
  for (std::size_t v = 0; v < count; ++v) {
    if (net.nodes[v].kind == NodeKind::Supplier && net.nodes[v].amount > 0) {
      reached[v] = 1;
      queue.push_back(static_cast<int>(v));
    }
  }
  while (!queue.empty()) {
    const int v = queue.front();
    queue.pop_front();
    for (const NetArc& a : net.arcs) {
      // Marking a node as it is queued lets it enter the queue at most once, so the search ends
      // even when arcs form a circle.
      if (a.from == v && a.limit != 0 && reached[static_cast<std::size_t>(a.to)] == 0) {
        reached[static_cast<std::size_t>(a.to)] = 1;
        queue.push_back(a.to);
      }
    }
  }
  std::vector<int> out;
  for (std::size_t v = 0; v < count; ++v) {
    if (net.nodes[v].kind == NodeKind::Consumer && net.nodes[v].amount > 0 && reached[v] == 0)
      out.push_back(static_cast<int>(v));
  }
  return out;
}

// Gives 0 for a node of another kind, so the callers can add amounts up without testing the kind
// first.
std::int64_t Own(const NetNode& node, NodeKind kind) { return node.kind == kind ? node.amount : 0; }

// The rows, the columns, the cells and the start of the rewritten task.
void Rewrite(const Network& net, std::int64_t fictitious_rate, TransshipResult& r) {
  // Reads r.supply, r.demand and r.buffer, which must be set before the call. A node that both
  // sends and receives gets a row and a column.
  const int count = static_cast<int>(net.nodes.size());
  std::vector<int> row_of(static_cast<std::size_t>(count), -1),
      column_of(static_cast<std::size_t>(count), -1);
  for (int v = 0; v < count; ++v) {
    if (Sends(net, v)) {
      row_of[static_cast<std::size_t>(v)] = static_cast<int>(r.row_node.size());
      r.row_node.push_back(v);
    }
    if (Receives(net, v)) {
      column_of[static_cast<std::size_t>(v)] = static_cast<int>(r.column_node.size());
      r.column_node.push_back(v);
    }
  }
  // At most one line is added, and none when the totals agree. It comes last and has node -1 in
  // place of a network node.
  const bool extra_column = r.supply > r.demand, extra_row = r.supply < r.demand;
  if (extra_row) r.row_node.push_back(-1);
  if (extra_column) r.column_node.push_back(-1);
  StepsTask& t = r.task;
  t.m = static_cast<int>(r.row_node.size());
  t.n = static_cast<int>(r.column_node.size());
  if (extra_row) t.fictitious_row = t.m - 1;
  if (extra_column) t.fictitious_column = t.n - 1;
  // The test v >= 0 must come first, since the fictitious line's -1 would index outside the
  // vectors.
  auto both = [&](int v) {
    return v >= 0 && row_of[static_cast<std::size_t>(v)] >= 0 && column_of[static_cast<std::size_t>(v)] >= 0;
  };
  // The buffer goes once into a row and once into a column of each two-sided node, so the margins
  // balance as SolveSteps requires. With supply 10, demand 7 and one node between them, the rows
  // are 10 and 10, the columns 10, 7 and the fictitious 3: 20 on each side.
  for (const int v : r.row_node) {
    t.a.push_back(v < 0 ? r.demand - r.supply
                        : Own(net.nodes[static_cast<std::size_t>(v)], NodeKind::Supplier) +
                              (both(v) ? r.buffer : 0));
  }
  for (const int v : r.column_node) {
    t.b.push_back(v < 0 ? r.supply - r.demand
                        : Own(net.nodes[static_cast<std::size_t>(v)], NodeKind::Consumer) +
                              (both(v) ? r.buffer : 0));
  }
  const std::size_t cells = static_cast<std::size_t>(t.m) * t.n;
  t.rate.assign(cells, 0);
  // Limit 0 closes every cell that no arc, two-sided node or fictitious line opens below.
  t.limit.assign(cells, 0);
  r.cell_arc.assign(cells, -1);
  r.start.assign(cells, 0);
  auto k = [&](int i, int j) { return static_cast<std::size_t>(i) * t.n + j; };
  for (std::size_t e = 0; e < net.arcs.size(); ++e) {
    const NetArc& a = net.arcs[e];
    const std::size_t c =
        k(row_of[static_cast<std::size_t>(a.from)], column_of[static_cast<std::size_t>(a.to)]);
    t.rate[c] = a.rate;
    t.limit[c] = a.limit;
    r.cell_arc[c] = static_cast<int>(e);
  }
  // The cell where a node meets itself holds the unused part of its buffer, at rate 0. Starting it
  // full means that nothing passes through yet; the real offers and needs are left as rests for
  // the steps to place.
  for (int v = 0; v < count; ++v) {
    if (!both(v)) continue;
    const std::size_t c = k(row_of[static_cast<std::size_t>(v)], column_of[static_cast<std::size_t>(v)]);
    t.limit[c] = kNoLimit;
    r.start[c] = r.buffer;
  }
  // The fictitious line takes the suppliers' own amounts, or serves the
  // consumers' own needs, and nothing of what passes through.
  if (extra_column) {
    // A node that is no supplier gets limit 0 here, so its buffer cannot drain into the fictitious
    // column.
    for (int i = 0; i < t.m; ++i) {
      t.rate[k(i, t.n - 1)] = fictitious_rate;
      t.limit[k(i, t.n - 1)] = Own(
          net.nodes[static_cast<std::size_t>(r.row_node[static_cast<std::size_t>(i)])], NodeKind::Supplier);
    }
  }
  if (extra_row) {
    for (int j = 0; j < t.n; ++j) {
      t.rate[k(t.m - 1, j)] = fictitious_rate;
      t.limit[k(t.m - 1, j)] =
          Own(net.nodes[static_cast<std::size_t>(r.column_node[static_cast<std::size_t>(j)])],
              NodeKind::Consumer);
    }
  }
}

}  // namespace

TransshipResult SolveTransship(const Network& net, std::int64_t fictitious_rate, const StepsLimits& limits) {
  TransshipResult r;
  for (const NetNode& v : net.nodes) {
    r.supply += Own(v, NodeKind::Supplier);
    r.demand += Own(v, NodeKind::Consumer);
  }
  // A flow without circles brings no more than the total supply through a node, so this buffer
  // leaves room for it.
  r.buffer = r.supply;
  r.unreachable = Unreachable(net);
  if (!r.unreachable.empty()) {
    r.status = TransshipStatus::Unreachable;
    return r;
  }
  Rewrite(net, fictitious_rate, r);
  r.steps = SolveSteps(r.task, r.start, limits);
  if (r.steps.status == StepsStatus::Stopped) {
    r.status = TransshipStatus::Stopped;
    return r;
  }
  // back() makes the table and returns it by value; the reference keeps that one alive for the
  // loop below.
  const Iteration& last = r.steps.iterations.back();
  if (r.steps.status == StepsStatus::Infeasible) {
    r.status = TransshipStatus::Infeasible;
    r.unplaced = last.artificial;
    return r;
  }
  r.status = TransshipStatus::Optimal;
  r.flow.assign(net.arcs.size(), 0);
  // Nodes without both a row and a column keep -1, which tells them from a node with 0 passing
  // through.
  r.through.assign(net.nodes.size(), -1);
  r.left.assign(net.nodes.size(), 0);
  for (int i = 0; i < r.task.m; ++i) {
    for (int j = 0; j < r.task.n; ++j) {
      const std::int64_t x = last.X(i, j);
      const int u = r.row_node[static_cast<std::size_t>(i)], v = r.column_node[static_cast<std::size_t>(j)];
      const int arc = r.cell_arc[static_cast<std::size_t>(i) * r.task.n + j];
      // The order matters: arcs first, then a node's own cell, then the fictitious line. Cells
      // that fit none of these have limit 0 and carry nothing.
      if (arc >= 0) {
        r.flow[static_cast<std::size_t>(arc)] = x;
        r.objective += x * net.arcs[static_cast<std::size_t>(arc)].rate;
      } else if (u >= 0 && u == v) {
        // With a buffer of 10 and 4 left in the cell, 6 pass through; the node's own offer or need
        // is not included.
        r.through[static_cast<std::size_t>(u)] = r.buffer - x;
      } else if (u < 0 || v < 0) {
        // In the fictitious row this is a consumer's unmet need, in the fictitious column what a
        // supplier keeps; both are charged at the fictitious rate.
        r.left[static_cast<std::size_t>(u < 0 ? v : u)] += x;
        r.objective += x * fictitious_rate;
      }
    }
  }
  return r;
}

}  // namespace optimality
