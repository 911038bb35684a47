// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The time-minimising (bottleneck) transportation task: the rates are the
// times of the routes, and a plan takes as long as its slowest occupied route.
// The threshold method finds the least such time T, step by step as a course
// shows it; then, among the plans of time T, the steps engine finds the one
// with the least total of rate times amount. Pure computation, no words:
// vestrin-cli tells it (cli/network_report.h).
//
// Order of use: StepsTaskOf (optimality/steps.h) gives the balanced task;
// SolveBottleneck returns the thresholds, T, the plan and its proof.
//
// The method: a first plan, the routes filled fastest first as the
// best-element method fills the cheapest (chains send what limits leave); then,
// as long as one exists, a plan that avoids every route at or above the
// current plan's time, got by taking the amounts off those routes and
// rerouting them along augmenting chains of suppliers and consumers. When
// none exists, the chains that are left end in a cut: consumers that need
// more than the only suppliers with an open route to them offer, together
// with the limited routes from the rest. The routes of a fictitious line take
// no time: they are never forbidden and never set the time of a plan.
#pragma once

#include <cstdint>
#include <vector>

#include "optimality/steps.h"

namespace optimality {

// Consumers that cannot all be served: together they need `need`, the
// suppliers whose routes to them are open offer `offer` in all and have no
// open route elsewhere, the other suppliers reach them only by limited routes
// that carry at most `limited`; offer + limited < need. 0-based.
struct BottleneckCut {
  std::vector<int> suppliers, consumers;
  std::int64_t need = 0, offer = 0, limited = 0;
};

// One step: the routes of time >= time forbidden; whether a plan without them
// exists (then its amounts, whose time is below), or the cut that shows it
// does not.
struct Threshold {
  std::int64_t time = 0;
  bool feasible = false;
  std::vector<std::int64_t> plan;  // m x n, when feasible
  std::int64_t plan_time = 0;      // the time of that plan
  BottleneckCut cut;               // when not
};

enum class BottleneckStatus {
  Optimal,
  Infeasible,  // no plan at all within the route limits: cut says why
  Stopped,     // the steps of the least total were stopped (cap or time limit)
};

struct BottleneckResult {
  BottleneckStatus status = BottleneckStatus::Infeasible;
  std::vector<std::int64_t> first;  // m x n: the first plan
  std::int64_t first_time = 0;
  std::vector<Threshold> thresholds;  // the last one is not feasible
  std::int64_t time = 0;              // T
  BottleneckCut cut;                  // of an Infeasible task, with every route open
  // The task with every route slower than T forbidden (limit 0), the steps on
  // it from the last plan of time T, and their optimum.
  StepsTask allowed;
  StepsResult steps;
  std::vector<std::int64_t> plan;  // m x n
  std::int64_t total = 0;          // Σ C·X of plan
};

// The time of a plan: the largest rate of a real route that carries something.
std::int64_t PlanTime(const StepsTask& task, const std::vector<std::int64_t>& x);

// The task must balance; its sense is ignored (times are minimised).
BottleneckResult SolveBottleneck(const StepsTask& task, const StepsLimits& limits = {});

}  // namespace optimality
