// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// Exercises with certified properties: random tasks drawn from a seed and kept
// only when the exact engines confirm every promise asked of them (the number
// of improvements the steps make from a start, degeneracy, a unique optimum, a
// route limit that binds, an unbalanced task), for vestrin-cli generate.
//
// Order of use: fill a ExerciseRequest; ImpossibleOnItsFace refuses promises no
// task can keep; Generate draws candidates in a fixed order from the seed
// until it has the tasks or the time runs out. A candidate is drawn from its
// own seed alone (Certify), so that a task's seed regenerates it by itself:
// the first candidate of a seed is the seed's own.
//
// The generator is our own (splitmix64 seeding xoshiro256**, bounded draws by
// rejection) and every property is worked out in integers, so the same seed
// gives the same tasks with any compiler and standard library.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "table/table.h"

namespace optimality {

// xoshiro256** seeded by splitmix64.
class Random {
 public:
  explicit Random(std::uint64_t seed);
  std::uint64_t Next();
  // Uniform in lo..hi (lo <= hi), without the bias of a plain modulo.
  std::int64_t Between(std::int64_t lo, std::int64_t hi);

 private:
  std::uint64_t s_[4];
};

// The seeds of the candidates after the first: integers below 2^53, so that
// any JSON reader keeps them exactly.
constexpr std::uint64_t kMaxSeed = (std::uint64_t{1} << 53) - 1;
std::uint64_t NextSeed(std::uint64_t seed);

struct Range {
  int lo = 0, hi = 0;
  bool Holds(std::int64_t v) const { return v >= lo && v <= hi; }
};

enum class StartMethod { Corner, Best, Centres, Vogel };
enum class Degeneracy { Unasked, None, Start, During, Any };
enum class Unbalanced { No, Supplier, Consumer, Any };

struct ExerciseRequest {
  Range rows{3, 3}, columns{4, 4};  // suppliers and consumers of the written task
  StartMethod start = StartMethod::Corner;
  std::optional<Range> iterations;  // improvements of the steps from the start
  Degeneracy degenerate = Degeneracy::Unasked;
  bool unique = false;
  Unbalanced unbalanced = Unbalanced::No;
  bool limits = false;  // a route limit binds in the optimum
  bool maximise = false;
  int assignment = 0;           // N x N assignment task when above 0
  std::optional<Range> rounds;  // its rounds of covering lines (Hungarian method)
  Range rates{1, 20};
  int round = 1;  // margins in multiples of it
};

// The promises a candidate can break, in the order the messages name them.
enum class Promise { Iterations, Degenerate, Unique, LimitBinds, Rounds, kCount };
constexpr int kPromises = static_cast<int>(Promise::kCount);

// A task that keeps its promises, with what the engines certified of it.
struct GeneratedTask {
  std::uint64_t seed = 0;
  std::unique_ptr<CTabulka> table;  // as written: no fictitious line, no amounts
  std::int8_t options[kOptions] = {};
  std::int64_t start_hkf = 0;  // of the start on the balanced table
  int improvements = 0;
  bool degenerate_start = false;
  bool degenerate_during = false;
  bool unique = false;
  std::int64_t optimum = 0;
  bool limit_binds = false;
  int rounds = 0;  // an assignment task's rounds of covering lines
};

// The balanced table the promises speak of: the written task with its
// fictitious line at the rate 0, as vestrin-cli --fictitious-rate 0 adds it.
CTabulka BalancedTable(const CTabulka& written);
// The method's table on t under the options; true when it met every margin.
bool StartTable(StartMethod start, CTabulka& t, const std::int8_t (&options)[kOptions]);
// The program's name of the start ("SZ roh", "Nejlepsi", ...).
const char* StartName(StartMethod start);

// The candidate of one seed with its certified properties, and the promises
// of request it breaks (empty: it keeps them all). A candidate the engines do
// not agree on (infeasible, or steps, the Hungarian method and LEMON with
// different optima) breaks every promise it was asked. The rounds of an
// assignment task are the Hungarian method's rounds of covering lines, the
// last one (whose lines are as many as the rows) included, as the iterations
// of vestrin-cli assign --json count them.
struct Certified {
  GeneratedTask task;
  std::array<bool, kPromises> broken{};
  bool Keeps() const;
};
Certified Certify(const ExerciseRequest& request, std::uint64_t seed);

// The promise that no task can keep whatever is drawn, when there is one:
// one line or column leaves no improvement and no degenerate table, a 2 x 2
// task at most one improvement, equal rates neither an improvement, a single
// optimum nor a binding limit; a 1 x 1 assignment task, or one of equal
// rates, has one round.
std::optional<Promise> ImpossibleOnItsFace(const ExerciseRequest& request);

struct GenerateResult {
  std::vector<GeneratedTask> tasks;               // in the order found
  std::uint64_t candidates = 0;                   // drawn
  std::array<std::uint64_t, kPromises> broken{};  // candidates that broke each promise
  // The promise broken most often among those asked (ties in the order of
  // Promise); nullopt when none was broken.
  std::optional<Promise> Hardest() const;
};
// Candidates from seed on (seed, NextSeed(seed), ...) until count tasks keep
// their promises or time_limit_s seconds have passed.
GenerateResult Generate(const ExerciseRequest& request, std::uint64_t seed, int count, double time_limit_s);

}  // namespace optimality
