// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The networks of transship and the time-minimising task of bottleneck in
// vestrin-cli: the network's CSV, and each answer as text for the terminal,
// JSON and a self-contained page in the current language. Private to cli/.
//
// The network file, in the CSV conventions of the tasks (cli/csv.cpp: "," or
// ";", quotes, a byte order mark), with lines whose first cell begins with
// "#" taken as comments:
//
//   nodes,kind,amount       the block of nodes ("uzly" too), its header line
//   Praha,D,30              a node: its name, D (a supplier: what it offers),
//   Kolin,P,0                 O (a consumer: what it requires) or P (a
//   Brno,O,30                 transit point: 0, it has nothing of its own)
//   arcs,to,rate,limit      the block of arcs ("hrany" too), after the nodes
//   Praha,Kolin,4           an arc: from, to, its rate and, optionally, its
//   Kolin,Brno,5,20           capacity (a blank cell: none)
//
// The captions after the block's name are free text. Names are free text,
// each used once; amounts are 0-2147483647, rates 0-65535, capacities
// 0-2147483647; at most 100 nodes. Suppliers and consumers may pass goods on
// too: a node with arcs in and out is a transit point of the rewrite.
#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>

#include "optimality/bottleneck.h"
#include "optimality/transship.h"

namespace cli {

constexpr int kMaxNodes = 100;

// The network of the text, or false and error as "row R, column C: ...".
bool ImportNetwork(const std::string& text, optimality::Network& net, std::string& error);

// transship: the rewrite as a step with B and why, the steps of the
// rewritten task, and the answer on the network with its proof.
void TellTransship(std::ostream& out, const optimality::Network& net, const optimality::TransshipResult& r);
// The fields of the answer without "steps", which the command adds.
nlohmann::json TransshipJson(const optimality::Network& net, const optimality::TransshipResult& r);
void WriteTransshipPage(std::ostream& h, const optimality::Network& net, const optimality::TransshipResult& r,
                        const std::string& title);
// The name of the starting table of the rewritten task, as the steps name it.
std::string TransshipStart();

// bottleneck: the thresholds, T, then the least total among the plans of
// time T with its proof.
void TellBottleneck(std::ostream& out, const optimality::StepsTask& t, const optimality::BottleneckResult& r);
nlohmann::json BottleneckJson(const optimality::StepsTask& t, const optimality::BottleneckResult& r);
void WriteBottleneckPage(std::ostream& h, const optimality::StepsTask& t,
                         const optimality::BottleneckResult& r, const std::string& title);
// Why no plan exists below a time (or at all, below = 0): the cut in words.
std::string CutText(const optimality::BottleneckCut& c, std::int64_t below);
std::string BottleneckStart();

}  // namespace cli
