// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The task properties without the screen: balanced, secondarily balanced,
// degenerate, and the value of the objective function.
#include <cstdint>

#include "table/table.h"

TaskProperties ComputeProperties(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  TaskProperties p{};
  const int m = t.DimY;
  const int n = t.DimX;

  p.balanced = AvailabilityTotal(t) == CapacityTotal(t);

  // Secondarily balanced: the limits of every supplier's routes can carry its
  // whole availability, and those of every consumer's its whole capacity.
  if (nastaveni[MezniZpusobilost]) {
    p.secondarily_balanced = true;
    for (int i = 0; i < m && p.secondarily_balanced; ++i) {
      std::int64_t s = 0;
      for (int j = 0; j < n; ++j) s += t.Tab[i][j].M;
      if (t.Tab[i][kMargin].X > s) p.secondarily_balanced = false;
    }
    for (int j = 0; j < n && p.secondarily_balanced; ++j) {
      std::int64_t s = 0;
      for (int i = 0; i < m; ++i) s += t.Tab[i][j].M;
      if (t.Tab[kMargin][j].X > s) p.secondarily_balanced = false;
    }
  }

  // A route counts for the basis only when both its rate and its amount are
  // non-zero. The objective value is summed in 64 bits: 50 x 50 routes of rate
  // 999 carrying up to 99999 each pass the 32-bit range.
  int used = 0;
  std::int64_t objective = 0;
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      const CBunka& c = t.Tab[i][j];
      if (c.C != 0 && c.X != 0) ++used;
      objective += static_cast<std::int64_t>(c.C) * c.X;
      if (nastaveni[SekNaklChar] && c.X > 0) objective += c.P;
    }
  }
  p.degenerate = used < m + n - 1;
  p.objective = objective;
  return p;
}
