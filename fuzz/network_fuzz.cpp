// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Arbitrary text into the network reader of transship. A text it refuses gets
// a message that a terminal shows safely; a network it takes is solved, and
// an optimal answer must balance at every node within the capacities, its
// cost the sum over its arcs.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/network_report.h"

namespace {

bool Showable(const std::string& s) {
  if (s.empty() || s.size() > 600) return false;
  for (const char ch : s)
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7e) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using optimality::NodeKind;
  const std::string text(reinterpret_cast<const char*>(data), size);
  optimality::Network net;
  std::string error;
  if (!cli::ImportNetwork(text, net, error)) {
    if (!Showable(error)) std::abort();
    return 0;
  }
  optimality::StepsLimits limits;
  limits.seconds = 2;
  const optimality::TransshipResult r = optimality::SolveTransship(net, 1, limits);
  if (r.status != optimality::TransshipStatus::Optimal) return 0;
  std::vector<std::int64_t> balance(net.nodes.size(), 0);
  std::int64_t cost = 0;
  for (std::size_t e = 0; e < net.arcs.size(); ++e) {
    const auto& a = net.arcs[e];
    if (r.flow[e] < 0 || r.flow[e] > a.limit) std::abort();
    balance[static_cast<std::size_t>(a.from)] += r.flow[e];
    balance[static_cast<std::size_t>(a.to)] -= r.flow[e];
    cost += r.flow[e] * a.rate;
  }
  for (std::size_t v = 0; v < net.nodes.size(); ++v) {
    const auto& node = net.nodes[v];
    const std::int64_t own = node.kind == NodeKind::Supplier   ? node.amount - r.left[v]
                             : node.kind == NodeKind::Consumer ? r.left[v] - node.amount
                                                               : 0;
    if (balance[v] != own || r.left[v] < 0 || r.left[v] > node.amount) std::abort();
    cost += r.left[v];
  }
  if (cost != r.objective) std::abort();
  return 0;
}
