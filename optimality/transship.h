// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Transport through transit points (the transshipment task): a network of
// suppliers, consumers and transit points joined by directed arcs with rates
// and optional capacities, solved exactly by rewriting it to a transportation
// task and running the steps engine on it, the answer given back on the arcs.
// Pure computation, no words: vestrin-cli reads the network from CSV and
// tells it (cli/network_report.h).
//
// Order of use: fill a Network; SolveTransship rewrites, solves and maps back.
//
// The rewrite, as the courses do it: every node that can send (a supplier, or
// any node with an arc out) is a row, every node that can receive (a
// consumer, or any node with an arc in) is a column. A node on both sides
// passes goods on; its row and its column both get the buffer stock
// B = the total supply on top of its own amount, and its own cell the rate 0:
// what it does not pass on it "sends to itself", so B bounds nothing that a
// plan could carry through it. An arc is the cell of its two ends, its
// capacity the route limit; a cell with no arc is forbidden (the prohibitive
// rate M, held as the route limit 0). An unbalanced network gets a
// fictitious consumer (what stays at the suppliers) or a fictitious supplier
// (what the consumers lack) at the given rate, open only to the suppliers'
// own amounts, or the consumers' own needs, never to the buffers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "optimality/steps.h"

namespace optimality {

enum class NodeKind { Supplier, Consumer, Transit };

struct NetNode {
  std::string name;
  NodeKind kind = NodeKind::Transit;
  std::int64_t amount = 0;  // offered by a supplier, required by a consumer, 0 for a transit point
};

struct NetArc {
  int from = 0, to = 0;  // indices of nodes
  std::int64_t rate = 0;
  std::int64_t limit = kNoLimit;
};

struct Network {
  std::vector<NetNode> nodes;
  std::vector<NetArc> arcs;  // at most one arc for each ordered pair, none from a node to itself
};

enum class TransshipStatus {
  Optimal,
  Unreachable,  // some consumer with a need has no path from any supplier: `unreachable`
  Infeasible,   // the capacities keep `unplaced` of the goods from their way
  Stopped,      // the steps were stopped (cap or time limit)
};

struct TransshipResult {
  TransshipStatus status = TransshipStatus::Infeasible;
  std::int64_t supply = 0, demand = 0;  // the totals of the suppliers and of the consumers
  std::int64_t buffer = 0;              // B
  // The rewritten task: the node of each row and column, -1 for the
  // fictitious line; the arc of each cell, -1 for none (the own cell of a
  // node on both sides, a fictitious cell or a forbidden one).
  std::vector<int> row_node, column_node;
  std::vector<int> cell_arc;
  StepsTask task;
  std::vector<std::int64_t> start;  // m x n: the buffers at their own cells
  StepsResult steps;
  // Given back on the network.
  std::vector<std::int64_t> flow;     // per arc
  std::vector<std::int64_t> through;  // per node: what it passes on; -1 for a node on one side only
  std::vector<std::int64_t> left;     // per node: what stays at a supplier, what a consumer lacks
  std::int64_t objective = 0;         // Σ rate · flow, the fictitious line's cells included
  std::vector<int> unreachable;       // consumers that no path reaches
  std::int64_t unplaced = 0;
};

// Whether a node is a row, a column, or both, in the rewrite.
bool Sends(const Network& net, int node);
bool Receives(const Network& net, int node);

TransshipResult SolveTransship(const Network& net, std::int64_t fictitious_rate,
                               const StepsLimits& limits = {});

}  // namespace optimality
