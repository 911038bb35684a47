// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The search for exercises: each candidate drawn from a seed of its own, then
// certified by the exact engines, LEMON's optimum and the steps of the
// method of potentials, on the balanced table as vestrin-cli balances it.
#include "optimality/generate.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>

#include "methods/methods.h"
#include "optimality/assignment.h"
#include "optimality/optimum.h"
#include "optimality/steps.h"

namespace optimality {

namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) {
  for (std::uint64_t& s : s_) s = SplitMix(seed);
}

std::uint64_t Random::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

std::int64_t Random::Between(std::int64_t lo, std::int64_t hi) {
  const std::uint64_t range = static_cast<std::uint64_t>(hi - lo) + 1;
  if (range == 0) return static_cast<std::int64_t>(Next());
  // The values below threshold would make the low remainders more likely.
  const std::uint64_t threshold = (0 - range) % range;
  for (;;) {
    const std::uint64_t x = Next();
    if (x >= threshold) return lo + static_cast<std::int64_t>(x % range);
  }
}

std::uint64_t NextSeed(std::uint64_t seed) {
  std::uint64_t state = seed;
  return SplitMix(state) & kMaxSeed;
}

bool Certified::Keeps() const {
  return std::none_of(broken.begin(), broken.end(), [](bool b) { return b; });
}

std::optional<Promise> GenerateResult::Hardest() const {
  std::optional<Promise> hardest;
  std::uint64_t most = 0;
  for (int p = 0; p < kPromises; ++p) {
    if (broken[p] > most) {
      most = broken[p];
      hardest = static_cast<Promise>(p);
    }
  }
  return hardest;
}

// The starts are the method table's rows, in its order.
static_assert(std::size(kStartMethods) == 4 &&
              kStartMethods[static_cast<int>(StartMethod::Vogel)].run == VogelDistribution);

const char* StartName(StartMethod start) { return kStartMethods[static_cast<std::size_t>(start)].name; }

bool StartTable(StartMethod start, CTabulka& t, const std::int8_t (&options)[kOptions]) {
  return kStartMethods[static_cast<std::size_t>(start)].run(t, options);
}

CTabulka BalancedTable(const CTabulka& written) {
  CTabulka t = written;
  const std::int8_t plain[kOptions] = {};
  PrepareTask(t, plain, 0);
  return t;
}

namespace {

// A table is degenerate when fewer cells than its lines less one lie strictly
// between 0 and their limit.
bool Degenerate(const std::vector<std::int64_t>& x, const std::vector<std::int64_t>& limit, int lines) {
  int inside = 0;
  for (std::size_t k = 0; k < x.size(); ++k) inside += x[k] > 0 && x[k] < limit[k] ? 1 : 0;
  return inside < lines - 1;
}

// A table of the steps, artificial lines included while they are in use.
bool Degenerate(const StepsTask& task, const Iteration& it) {
  const int rows = it.artificial_lines ? it.m + 1 : it.m, columns = it.artificial_lines ? it.n + 1 : it.n;
  std::vector<std::int64_t> x, limit;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      x.push_back(it.X(i, j));
      limit.push_back(i < it.m && j < it.n ? task.limit[static_cast<std::size_t>(i) * it.n + j] : kNoLimit);
    }
  }
  return Degenerate(x, limit, rows + columns);
}

// Margins of units of round, each line's drawn alike, the totals then evened
// out a unit at a time on both sides. About a third of the consumers' run
// ends are then moved onto a nearby end of a run of suppliers, so that the
// rests of a supplier and of a consumer run out together as often as in
// textbooks: that is what makes tables degenerate.
void DrawMargins(Random& r, int rows, int columns, int round, std::vector<std::int64_t>& a,
                 std::vector<std::int64_t>& b) {
  const int lo = round == 1 ? 10 : round == 5 ? 2 : 1;
  const int hi = round == 1 ? 60 : round == 5 ? 12 : 6;
  a.assign(static_cast<std::size_t>(rows), 0);
  b.assign(static_cast<std::size_t>(columns), 0);
  for (std::int64_t& v : a) v = r.Between(lo, hi);
  for (std::int64_t& v : b) v = r.Between(lo, hi);
  std::int64_t sa = std::accumulate(a.begin(), a.end(), std::int64_t{0});
  std::int64_t sb = std::accumulate(b.begin(), b.end(), std::int64_t{0});
  auto pick = [&](std::vector<std::int64_t>& side) -> std::int64_t& {
    return side[static_cast<std::size_t>(r.Between(0, static_cast<std::int64_t>(side.size()) - 1))];
  };
  while (sa != sb) {
    std::vector<std::int64_t>& less = sa < sb ? a : b;
    std::vector<std::int64_t>& more = sa < sb ? b : a;
    std::int64_t& total_less = sa < sb ? sa : sb;
    std::int64_t& total_more = sa < sb ? sb : sa;
    if (r.Between(0, 1) == 0) {
      ++pick(less);
      ++total_less;
    } else if (std::int64_t& v = pick(more); v > (lo + 1) / 2) {
      --v;
      --total_more;
    }
  }
  std::vector<std::int64_t> ends;
  std::int64_t partial = 0;
  for (std::size_t i = 0; i + 1 < a.size(); ++i) ends.push_back(partial += a[i]);
  partial = 0;
  for (std::size_t j = 0; j + 1 < b.size(); ++j) {
    partial += b[j];
    if (ends.empty() || r.Between(0, 2) != 0) continue;
    const std::int64_t end =
        ends[static_cast<std::size_t>(r.Between(0, static_cast<std::int64_t>(ends.size()) - 1))];
    const std::int64_t shift = end - partial;
    if (std::min(b[j] + shift, b[j + 1] - shift) >= (lo + 1) / 2 && std::abs(shift) <= (hi - lo + 2) / 3) {
      b[j] += shift;
      b[j + 1] -= shift;
      partial = end;
    }
  }
  for (std::int64_t& v : a) v *= round;
  for (std::int64_t& v : b) v *= round;
}

bool Better(std::int64_t x, std::int64_t y, bool maximise) { return maximise ? x > y : x < y; }

void SetOptions(std::int8_t (&options)[kOptions], bool maximise, bool limits) {
  std::copy(std::begin(kStartOptions), std::end(kStartOptions), options);
  options[Maximalizovat] = maximise ? 1 : 0;
  options[Minimalizovat] = maximise ? 0 : 1;
  options[MezniZpusobilost] = limits ? 1 : 0;
}

// An assignment task: unit margins, the Hungarian method's task; its
// optimum, whether it is the only one and its rounds are promised.
Certified CertifyAssignment(const ExerciseRequest& request, Random& r, Certified c) {
  GeneratedTask& g = c.task;
  const int n = request.assignment;
  CTabulka& t = *g.table;
  t.SetDim(n, n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j)
      t.Tab[i][j].C = static_cast<std::uint16_t>(r.Between(request.rates.lo, request.rates.hi));
  }
  for (int k = 0; k < n; ++k) t.Tab[k][kMargin].X = t.Tab[kMargin][k].X = 1;
  SetOptions(g.options, request.maximise, false);
  CountC2(t, g.options);
  const Optimum o = SolveOptimum(t, g.options, 10.0);
  CTabulka start = t;
  StartTable(StartMethod::Corner, start, g.options);
  const StepsTask task = StepsTaskOf(start, g.options);
  const StepsResult s = SolveSteps(task, AmountsOf(start));
  const AssignmentResult h = SolveAssignment(task);
  if (o.status != OptimumStatus::Optimal || s.status != StepsStatus::Optimal || s.objective != o.objective ||
      h.status != AssignmentStatus::Optimal || h.objective != o.objective) {
    c.broken[static_cast<int>(Promise::Unique)] = request.unique;
    c.broken[static_cast<int>(Promise::Rounds)] = request.rounds.has_value();
    return c;
  }
  g.optimum = o.objective;
  g.unique = !s.alternative_optima;
  g.rounds = static_cast<int>(h.iterations.size());
  c.broken[static_cast<int>(Promise::Unique)] = request.unique && !g.unique;
  c.broken[static_cast<int>(Promise::Rounds)] = request.rounds && !request.rounds->Holds(g.rounds);
  return c;
}

}  // namespace

Certified Certify(const ExerciseRequest& request, std::uint64_t seed) {
  Certified c;
  GeneratedTask& g = c.task;
  g.seed = seed;
  g.table = std::make_unique<CTabulka>();
  Random r(seed);
  if (request.assignment > 0) return CertifyAssignment(request, r, std::move(c));

  const int rows = static_cast<int>(r.Between(request.rows.lo, request.rows.hi));
  const int columns = static_cast<int>(r.Between(request.columns.lo, request.columns.hi));
  Unbalanced side = request.unbalanced;
  if (side == Unbalanced::Any) side = r.Between(0, 1) == 0 ? Unbalanced::Supplier : Unbalanced::Consumer;
  // The margins are drawn for the balanced table; its fictitious line is then
  // left out of the written task.
  const int brows = rows + (side == Unbalanced::Supplier ? 1 : 0);
  const int bcolumns = columns + (side == Unbalanced::Consumer ? 1 : 0);
  std::vector<std::int64_t> a, b;
  DrawMargins(r, brows, bcolumns, request.round, a, b);

  CTabulka& t = *g.table;
  t.SetDim(columns, rows);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j)
      t.Tab[i][j].C = static_cast<std::uint16_t>(r.Between(request.rates.lo, request.rates.hi));
  }
  for (int i = 0; i < rows; ++i)
    t.Tab[i][kMargin].X = static_cast<std::int32_t>(a[static_cast<std::size_t>(i)]);
  for (int j = 0; j < columns; ++j)
    t.Tab[kMargin][j].X = static_cast<std::int32_t>(b[static_cast<std::size_t>(j)]);
  SetOptions(g.options, request.maximise, false);

  auto breaks_all = [&] {
    c.broken[static_cast<int>(Promise::Iterations)] = request.iterations.has_value();
    c.broken[static_cast<int>(Promise::Degenerate)] = request.degenerate != Degeneracy::Unasked;
    c.broken[static_cast<int>(Promise::Unique)] = request.unique;
    c.broken[static_cast<int>(Promise::LimitBinds)] = request.limits;
    return std::move(c);
  };

  if (request.limits) {
    // Some routes of the unlimited optimum are cut below what it sends on
    // them; every other route may carry its smaller margin, which binds
    // nothing. Whether a cut binds is certified below, by the optimum.
    const Optimum free = SolveOptimum(BalancedTable(t), g.options, 10.0);
    if (free.status != OptimumStatus::Optimal) return breaks_all();
    std::vector<int> used;
    for (int k = 0; k < rows * columns; ++k) {
      if (free.amounts[static_cast<std::size_t>(k)] > 0) used.push_back(k);
    }
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < columns; ++j) {
        t.Tab[i][j].M = static_cast<std::uint16_t>(std::min(t.Tab[i][kMargin].X, t.Tab[kMargin][j].X));
      }
    }
    const int cuts = used.empty()
                         ? 0
                         : static_cast<int>(r.Between(
                               1, std::max<std::int64_t>(1, static_cast<std::int64_t>(used.size() / 2))));
    for (int k = 0; k < cuts; ++k) {
      const auto pick = static_cast<std::size_t>(r.Between(k, static_cast<std::int64_t>(used.size()) - 1));
      std::swap(used[static_cast<std::size_t>(k)], used[pick]);
      const int cell = used[static_cast<std::size_t>(k)];
      const std::int64_t x = free.amounts[static_cast<std::size_t>(cell)];
      const std::int64_t m = r.Between(0, x - 1) / request.round * request.round;
      t.Tab[cell / columns][cell % columns].M = static_cast<std::uint16_t>(m);
    }
    g.options[MezniZpusobilost] = 1;
    const Optimum bound = SolveOptimum(BalancedTable(t), g.options, 10.0);
    if (bound.status != OptimumStatus::Optimal) return breaks_all();
    g.limit_binds = Better(free.objective, bound.objective, request.maximise);
  }
  CountC2(t, g.options);

  const CTabulka balanced = BalancedTable(t);
  const Optimum o = SolveOptimum(balanced, g.options, 10.0);
  CTabulka started = balanced;
  StartTable(request.start, started, g.options);
  const StepsTask task = StepsTaskOf(started, g.options);
  const std::vector<std::int64_t> start = AmountsOf(started);
  if (o.status != OptimumStatus::Optimal || !StartFaults(task, start).empty()) return breaks_all();
  const StepsResult s = SolveSteps(task, start);
  if (s.status != StepsStatus::Optimal || s.objective != o.objective) return breaks_all();

  g.optimum = o.objective;
  for (std::size_t k = 0; k < start.size(); ++k) g.start_hkf += task.rate[k] * start[k];
  g.improvements = static_cast<int>(s.iterations.size()) - 1;
  g.degenerate_start = Degenerate(start, task.limit, task.m + task.n);
  for (std::size_t k = 1; k < s.iterations.size(); ++k)
    g.degenerate_during |= Degenerate(task, s.iterations[k]);
  g.unique = !s.alternative_optima;

  c.broken[static_cast<int>(Promise::Iterations)] =
      request.iterations && !request.iterations->Holds(g.improvements);
  bool degenerate = true;
  switch (request.degenerate) {
    case Degeneracy::Unasked:
      break;
    case Degeneracy::None:
      degenerate = !g.degenerate_start && !g.degenerate_during;
      break;
    case Degeneracy::Start:
      degenerate = g.degenerate_start;
      break;
    case Degeneracy::During:
      degenerate = g.degenerate_during;
      break;
    case Degeneracy::Any:
      degenerate = g.degenerate_start || g.degenerate_during;
      break;
  }
  c.broken[static_cast<int>(Promise::Degenerate)] = !degenerate;
  c.broken[static_cast<int>(Promise::Unique)] = request.unique && !g.unique;
  c.broken[static_cast<int>(Promise::LimitBinds)] = request.limits && !g.limit_binds;
  return c;
}

std::optional<Promise> ImpossibleOnItsFace(const ExerciseRequest& request) {
  const bool equal_rates = request.rates.lo == request.rates.hi;
  if (request.assignment > 0) {
    if (request.unique && equal_rates && request.assignment > 1) return Promise::Unique;
    if (request.rounds && request.rounds->lo > 1 && (equal_rates || request.assignment == 1))
      return Promise::Rounds;
    return std::nullopt;
  }
  // The fewest and the most improvements any size of the range allows, on
  // the balanced table; without limits every start meets the margins, so
  // there is no artificial phase. A 2 x 2 basis leaves one cell outside, and
  // after a step that cell's reduced cost is the entering one's negated.
  const int extra_rows = request.unbalanced == Unbalanced::Supplier ? 1 : 0;
  const int extra_columns = request.unbalanced == Unbalanced::Consumer ? 1 : 0;
  const int rows_lo = request.rows.lo + extra_rows, columns_lo = request.columns.lo + extra_columns;
  const int rows_hi = request.rows.hi + (request.unbalanced == Unbalanced::No ? 0 : 1);
  const int columns_hi = request.columns.hi + (request.unbalanced == Unbalanced::No ? 0 : 1);
  if (!request.limits) {
    int most = 1 << 30;
    if (rows_hi == 1 || columns_hi == 1) {
      most = 0;
    } else if (rows_hi == 2 && columns_hi == 2) {
      most = 1;
    }
    if (equal_rates) most = 0;
    if (request.iterations && request.iterations->lo > most) return Promise::Iterations;
    // One line: every table has its m + n - 1 cells above 0 and the start is
    // the optimum.
    const bool one_line = rows_hi == 1 || columns_hi == 1;
    if (one_line && (request.degenerate == Degeneracy::Start || request.degenerate == Degeneracy::During ||
                     request.degenerate == Degeneracy::Any)) {
      return Promise::Degenerate;
    }
  }
  if (equal_rates && request.limits) return Promise::LimitBinds;
  if (equal_rates && request.unique && rows_lo >= 2 && columns_lo >= 2) return Promise::Unique;
  return std::nullopt;
}

GenerateResult Generate(const ExerciseRequest& request, std::uint64_t seed, int count, double time_limit_s) {
  GenerateResult result;
  const auto begin = std::chrono::steady_clock::now();
  const auto limit = std::chrono::duration<double>(time_limit_s);
  for (std::uint64_t s = seed; static_cast<int>(result.tasks.size()) < count; s = NextSeed(s)) {
    if (std::chrono::steady_clock::now() - begin > limit) break;
    Certified c = Certify(request, s);
    ++result.candidates;
    for (int p = 0; p < kPromises; ++p) result.broken[p] += c.broken[p] ? 1 : 0;
    if (c.Keeps()) result.tasks.push_back(std::move(c.task));
  }
  return result;
}

}  // namespace optimality
