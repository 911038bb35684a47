// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The north-west corner method: the path from the top-left cell, with the
// detours that the route limits force.
#include "methods/methods.h"

bool SeverDistribution(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  if (StartTrace* trace = RecordedStart()) trace->method = TracedMethod::NorthWest;
  Rests r = StartDistribution(t);
  auto& [a, b] = r;
  std::int8_t s = 0;
  std::int8_t k = 0;
  int i0 = 0;
  int j0 = 0;

  int i = 0;
  int j = 0;
  while (i < t.DimY && j < t.DimX) {
    CBunka& cell = t.Tab[i][j];
    const std::int32_t mini =
        nastaveni[MezniZpusobilost] ? SmallestAmount(a[i], b[j], cell.M) : SmallestAmount(a[i], b[j]);
    if (StartTrace* trace = RecordedStart()) {
      trace->allocations.push_back({i,
                                    j,
                                    a[i],
                                    b[j],
                                    nastaveni[MezniZpusobilost] ? cell.M : -1,
                                    mini,
                                    static_cast<double>(cell.C),
                                    {},
                                    -1});
    }
    cell.X = mini;
    a[i] -= mini;
    b[j] -= mini;
    if (a[i] == 0 || b[j] == 0) {
      // Both exhausted: the step is diagonal, so no zero amount is placed.
      if (a[i] == 0) {
        ++i;
        s = 0;
      }
      if (b[j] == 0) {
        ++j;
        s = 0;
      }
    } else {
      // Only a limit leaves both with a rest: go right along the start row,
      // then down its column, then on from the cell diagonally below.
      if (s == 0) {
        i0 = i;
        j0 = j;
        s = 1;
        k = 0;
      }
      if (k == 0)
        ++j;
      else
        ++i;
      if (j == t.DimX) {
        j = j0;
        i = i0 + 1;
        k = 1;
      }
      if (i == t.DimY) {
        i = i0 + 1;
        j = j0 + 1;
        s = 0;
      }
    }
  }
  return ColourRests(t, a, b);
}
