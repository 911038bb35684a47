// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Transport through transit points: textbook networks with their published
// optima, then random networks (unbalanced ones and arcs with capacities
// among them) against LEMON's network simplex on the network itself, not on
// the rewritten task; every answer's flows checked for conservation at each
// node, for the capacities, and for a cost equal to the sum over its arcs.
#include <gtest/gtest.h>
#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <optional>
#include <random>

#include "optimality/transship.h"

namespace {

using optimality::kNoLimit;
using optimality::Network;
using optimality::NodeKind;
using optimality::SolveTransship;
using optimality::TransshipResult;
using optimality::TransshipStatus;

// The least cost on the network, each supplier keeping what is left over
// (or each consumer lacking what is missing) at the fictitious rate; empty
// when no flow meets the amounts.
std::optional<std::int64_t> LemonOptimum(const Network& net, std::int64_t fictitious_rate) {
  using Graph = lemon::SmartDigraph;
  Graph g;
  Graph::NodeMap<std::int64_t> supply(g, 0);
  Graph::ArcMap<std::int64_t> cost(g), upper(g);
  std::vector<Graph::Node> nodes;
  std::int64_t offered = 0, required = 0;
  for (const auto& v : net.nodes) {
    const Graph::Node n = nodes.emplace_back(g.addNode());
    if (v.kind == NodeKind::Supplier) supply[n] = v.amount, offered += v.amount;
    if (v.kind == NodeKind::Consumer) supply[n] = -v.amount, required += v.amount;
  }
  constexpr std::int64_t kLots = std::int64_t{1} << 40;
  for (const auto& a : net.arcs) {
    const Graph::Arc e =
        g.addArc(nodes[static_cast<std::size_t>(a.from)], nodes[static_cast<std::size_t>(a.to)]);
    cost[e] = a.rate;
    upper[e] = a.limit == kNoLimit ? kLots : a.limit;
  }
  if (offered != required) {
    const Graph::Node f = g.addNode();
    supply[f] = required - offered;
    for (std::size_t v = 0; v < net.nodes.size(); ++v) {
      const auto& node = net.nodes[v];
      if (offered > required && node.kind == NodeKind::Supplier) {
        const Graph::Arc e = g.addArc(nodes[v], f);
        cost[e] = fictitious_rate, upper[e] = node.amount;
      }
      if (offered < required && node.kind == NodeKind::Consumer) {
        const Graph::Arc e = g.addArc(f, nodes[v]);
        cost[e] = fictitious_rate, upper[e] = node.amount;
      }
    }
  }
  lemon::NetworkSimplex<Graph, std::int64_t, std::int64_t> simplex(g);
  simplex.costMap(cost).upperMap(upper).supplyMap(supply);
  if (simplex.run() != lemon::NetworkSimplex<Graph, std::int64_t, std::int64_t>::OPTIMAL) return std::nullopt;
  return simplex.totalCost();
}

// The answer on the network holds together: every node's balance, what it
// passes on, the capacities and the cost.
void ExpectConsistent(const Network& net, const TransshipResult& r, std::int64_t fictitious_rate) {
  ASSERT_EQ(r.flow.size(), net.arcs.size());
  std::vector<std::int64_t> in(net.nodes.size(), 0), out(net.nodes.size(), 0);
  std::int64_t cost = 0, left = 0;
  for (std::size_t e = 0; e < net.arcs.size(); ++e) {
    const auto& a = net.arcs[e];
    EXPECT_GE(r.flow[e], 0);
    EXPECT_LE(r.flow[e], a.limit) << "arc " << e;
    in[static_cast<std::size_t>(a.to)] += r.flow[e];
    out[static_cast<std::size_t>(a.from)] += r.flow[e];
    cost += a.rate * r.flow[e];
  }
  for (std::size_t v = 0; v < net.nodes.size(); ++v) {
    const auto& node = net.nodes[v];
    EXPECT_GE(r.left[v], 0);
    left += r.left[v];
    cost += fictitious_rate * r.left[v];
    switch (node.kind) {
      case NodeKind::Supplier:
        EXPECT_LE(r.left[v], node.amount);
        EXPECT_EQ(out[v] - in[v], node.amount - r.left[v]) << node.name;
        break;
      case NodeKind::Consumer:
        EXPECT_LE(r.left[v], node.amount);
        EXPECT_EQ(in[v] - out[v], node.amount - r.left[v]) << node.name;
        break;
      case NodeKind::Transit:
        EXPECT_EQ(in[v], out[v]) << node.name;
        break;
    }
    // What passes on: all that comes in, except at a consumer, which keeps
    // its own and passes on what goes out.
    const bool both =
        optimality::Sends(net, static_cast<int>(v)) && optimality::Receives(net, static_cast<int>(v));
    EXPECT_EQ(r.through[v], !both ? -1 : node.kind == NodeKind::Consumer ? out[v] : in[v]) << node.name;
  }
  EXPECT_EQ(left, r.supply > r.demand ? r.supply - r.demand : r.demand - r.supply);
  EXPECT_EQ(cost, r.objective);
  EXPECT_EQ(r.objective, r.steps.objective);
}

Network Make(std::vector<optimality::NetNode> nodes, std::vector<optimality::NetArc> arcs) {
  return {std::move(nodes), std::move(arcs)};
}

TEST(Transship, TextbookNetworksReachTheirPublishedOptima) {
  constexpr auto D = NodeKind::Supplier, O = NodeKind::Consumer, P = NodeKind::Transit;
  struct Case {
    const char* name;
    Network net;
    std::int64_t optimum;
  };
  const Case cases[] = {
      // Two plants, two transit centres, three dealers; dealers pass cars on.
      {"plants, centres and dealers",
       Make({{"P1", D, 1000},
             {"P2", D, 1200},
             {"T1", P, 0},
             {"T2", P, 0},
             {"D1", O, 800},
             {"D2", O, 900},
             {"D3", O, 500}},
            {{0, 2, 3},
             {0, 3, 4},
             {1, 2, 2},
             {1, 3, 5},
             {2, 4, 8},
             {2, 5, 6},
             {3, 5, 4},
             {3, 6, 9},
             {4, 5, 5},
             {5, 6, 3}}),
       20700},
      // Two factories, a distribution centre and two warehouses, two arcs
      // with capacities; the warehouses ship to each other.
      {"factories, centre and warehouses",
       Make({{"F1", D, 50}, {"F2", D, 40}, {"DC", P, 0}, {"W1", O, 30}, {"W2", O, 60}}, {{0, 1, 200, 10},
                                                                                         {0, 2, 400},
                                                                                         {0, 3, 900},
                                                                                         {1, 2, 300},
                                                                                         {2, 4, 100, 80},
                                                                                         {3, 4, 300},
                                                                                         {4, 3, 200}}),
       49000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransshipResult r = SolveTransship(c.net, 0);
    ASSERT_EQ(r.status, TransshipStatus::Optimal);
    EXPECT_EQ(r.objective, c.optimum);
    EXPECT_EQ(LemonOptimum(c.net, 0), c.optimum);
    EXPECT_EQ(r.buffer, r.supply);
    ExpectConsistent(c.net, r, 0);
    // The proof: u + v = C on the basis, C - u - v of the right sign off it.
    const auto& last = r.steps.iterations.back();
    for (int i = 0; i < r.task.m; ++i) {
      for (int j = 0; j < r.task.n; ++j) {
        const std::size_t k = static_cast<std::size_t>(i) * r.task.n + j;
        if (r.task.limit[k] == 0) continue;
        const auto d = last.Reduced(i, j);
        if (last.X(i, j) < r.task.limit[k]) {
          EXPECT_GE(d.c, 0);
        }
        if (last.X(i, j) > 0) {
          EXPECT_LE(d.c, 0);
        }
      }
    }
  }
}

// 2 to 15 nodes of each kind; arcs from suppliers and transit points to
// anywhere, some between consumers; every consumer gets at least one arc from
// a supplier with an offer, so that it can be reached.
Network RandomNetwork(std::mt19937& rng, bool capacities) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Network net;
  const int s = pick(2, 15), p = pick(2, 15), c = pick(2, 15);
  std::vector<int> offering;
  for (int k = 0; k < s; ++k) {
    net.nodes.push_back({"D" + std::to_string(k), NodeKind::Supplier, k == 0 ? pick(1, 40) : pick(0, 40)});
    if (net.nodes.back().amount > 0) offering.push_back(k);
  }
  for (int k = 0; k < p; ++k) net.nodes.push_back({"P" + std::to_string(k), NodeKind::Transit, 0});
  for (int k = 0; k < c; ++k) net.nodes.push_back({"O" + std::to_string(k), NodeKind::Consumer, pick(0, 40)});
  const int count = s + p + c;
  const int density = pick(10, 60);
  const bool wide_rates = pick(0, 3) == 0;
  std::vector<char> used(static_cast<std::size_t>(count * count), 0);
  auto add = [&](int from, int to) {
    if (from == to || used[static_cast<std::size_t>(from * count + to)] != 0) return;
    used[static_cast<std::size_t>(from * count + to)] = 1;
    const std::int64_t rate = wide_rates ? pick(0, 65535) : pick(0, 12);
    const std::int64_t limit = capacities && pick(0, 2) == 0 ? pick(0, 30) : kNoLimit;
    net.arcs.push_back({from, to, rate, limit});
  };
  for (int u = 0; u < count; ++u) {
    for (int v = 0; v < count; ++v) {
      if (u >= s + p && pick(0, 4) != 0) continue;  // fewer arcs out of consumers
      if (pick(0, 99) < density) add(u, v);
    }
  }
  for (int k = 0; k < c; ++k) {
    const int from = offering[static_cast<std::size_t>(pick(0, static_cast<int>(offering.size()) - 1))];
    const int to = s + p + k;
    if (used[static_cast<std::size_t>(from * count + to)] == 0) {
      used[static_cast<std::size_t>(from * count + to)] = 1;
      net.arcs.push_back({from, to, pick(0, 12), kNoLimit});
    }
  }
  std::shuffle(net.arcs.begin(), net.arcs.end(), rng);
  return net;
}

TEST(Transship, RandomNetworksMatchTheMinimumCostFlow) {
  std::mt19937 rng(20270103);
  int infeasible = 0, unbalanced = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const bool capacities = round % 2 == 1;
    const Network net = RandomNetwork(rng, capacities);
    const std::int64_t rate = round % 3;
    const TransshipResult r = SolveTransship(net, rate);
    const auto optimum = LemonOptimum(net, rate);
    ASSERT_NE(r.status, TransshipStatus::Stopped);
    ASSERT_NE(r.status, TransshipStatus::Unreachable);
    ASSERT_EQ(r.status == TransshipStatus::Optimal, optimum.has_value());
    if (!optimum) {
      EXPECT_GT(r.unplaced, 0);
      ++infeasible;
      continue;
    }
    unbalanced += r.supply != r.demand ? 1 : 0;
    EXPECT_EQ(r.objective, *optimum);
    ExpectConsistent(net, r, rate);
  }
  // The draw reaches networks whose capacities leave goods without a way,
  // and solved unbalanced ones.
  EXPECT_GT(infeasible, 2);
  EXPECT_GT(unbalanced, 100);
}

}  // namespace
