// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The best-element method: the cells of the used area take their turns from
// the best rate to the worst, each getting what its supplier, its consumer and
// its limit still allow.
//
// The method as first written makes one pass over the waiting cells for every
// turn: the first waiting cell met row by row is chosen, and a later one
// replaces it only when its rate is strictly better. A full task takes 2500
// such passes. The turns that gives are those of a stable sort of the cells by
// the same strict comparison, so the order is worked out once: cells of equal
// rate keep their row order, exactly as in the passes. The only rate that is
// not ordered by that comparison is a NaN working rate (a task file may bring
// one): in a pass it never replaces the chosen cell and, once chosen as the
// first waiting cell, is never replaced, so it has its turn exactly when it is
// the first waiting cell row by row.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "methods/methods.h"

namespace {

template <typename R>
struct WaitingCell {  // its rate and its place in row order
  R rate;
  std::int16_t pos;
};

template <typename R>
bool Unordered(R rate) {
  if constexpr (std::is_floating_point_v<R>)
    return std::isnan(rate);
  else
    return false;
}

// The turns of the cells, as positions in row order of the used area.
template <typename R, typename Better>
void TurnsByRate(const R* rate, int count, Better better, std::int16_t (&turn)[kMaxDim * kMaxDim]) {
  WaitingCell<R> sorted[kMaxDim * kMaxDim];
  bool nan[kMaxDim * kMaxDim];
  int ordered = 0;
  for (int p = 0; p < count; ++p) {
    nan[p] = Unordered(rate[p]);
    if (!nan[p]) sorted[ordered++] = {rate[p], static_cast<std::int16_t>(p)};
  }
  // Ties by row order make std::sort give the stable order without a buffer.
  std::sort(sorted, sorted + ordered, [better](const WaitingCell<R>& x, const WaitingCell<R>& y) {
    if (better(x.rate, y.rate)) return true;
    if (better(y.rate, x.rate)) return false;
    return x.pos < y.pos;
  });

  // Ordered cells have their turns only from the sorted list, NaN cells only
  // as the first waiting cell, so the first waiting cell moves only forward.
  bool served[kMaxDim * kMaxDim] = {};
  int first = 0;
  int next = 0;
  for (int n = 0; n < count; ++n) {
    while (served[first]) ++first;
    const int p = nan[first] ? first : sorted[next++].pos;
    served[p] = true;
    turn[n] = static_cast<std::int16_t>(p);
  }
}

template <typename R, typename Rate, typename Better>
bool DistributeInTurns(CTabulka& t, const std::int8_t (&nastaveni)[kOptions], Rate rate_of, Better better) {
  Rests r = StartDistribution(t);
  auto& [a, b] = r;

  R rate[kMaxDim * kMaxDim];  // the used area row by row
  int count = 0;
  for (int i = 0; i < t.DimY; ++i)
    for (int j = 0; j < t.DimX; ++j) rate[count++] = rate_of(t.Tab[i][j]);
  std::int16_t turn[kMaxDim * kMaxDim];
  TurnsByRate(rate, count, better, turn);

  // A cell of an exhausted line still has its turn and gets 0.
  for (int n = 0; n < count; ++n) {
    const int i0 = turn[n] / t.DimX;
    const int j0 = turn[n] % t.DimX;
    CBunka& cell = t.Tab[i0][j0];
    const std::int32_t mini =
        nastaveni[MezniZpusobilost] ? SmallestAmount(a[i0], b[j0], cell.M) : SmallestAmount(a[i0], b[j0]);
    if (StartTrace* trace = RecordedStart(); trace != nullptr && mini > 0) {
      trace->allocations.push_back({i0,
                                    j0,
                                    a[i0],
                                    b[j0],
                                    nastaveni[MezniZpusobilost] ? cell.M : -1,
                                    mini,
                                    static_cast<double>(rate[turn[n]]),
                                    {},
                                    -1});
    }
    cell.X = mini;
    a[i0] -= mini;
    b[j0] -= mini;
  }
  return ColourRests(t, a, b);
}

template <typename R, typename Rate>
bool DistributeBetterFirst(CTabulka& t, const std::int8_t (&nastaveni)[kOptions], Rate rate) {
  if (nastaveni[Minimalizovat])
    return DistributeInTurns<R>(t, nastaveni, rate, [](R x, R y) { return x < y; });
  return DistributeInTurns<R>(t, nastaveni, rate, [](R x, R y) { return x > y; });
}

}  // namespace

bool NejlepsiDistribution(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  if (StartTrace* trace = RecordedStart()) trace->method = TracedMethod::BestElements;
  // C compares as an unsigned 16-bit number, C2 as a single-precision one.
  if (nastaveni[Reprezentant])
    return DistributeBetterFirst<float>(t, nastaveni, [](const CBunka& c) { return c.C2; });
  return DistributeBetterFirst<std::uint16_t>(t, nastaveni, [](const CBunka& c) { return c.C; });
}
