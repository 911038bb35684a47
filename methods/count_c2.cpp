// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The working rates C2 of the used area, worked out from C, M and P by the
// options: the secondary-cost rate and the representative rate.
#include "methods/methods.h"

void CountC2(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  if (nastaveni[MezniZpusobilost] && nastaveni[SekNaklChar]) {
    // The fixed cost of a route shared out over the most it may carry.
    for (int i = 0; i < t.DimY; ++i) {
      for (int j = 0; j < t.DimX; ++j) {
        CBunka& c = t.Tab[i][j];
        c.C2 = c.M != 0 ? static_cast<float>(c.C + static_cast<double>(c.P) / c.M) : static_cast<float>(c.C);
      }
    }
  }
  if (nastaveni[Reprezentant]) {
    // The rate less what its row and column explain: the rate, less the mean
    // of its column, less the mean of its row, plus the mean of the task.
    std::int32_t sv = 0;
    for (int i = 0; i < t.DimY; ++i)
      for (int j = 0; j < t.DimX; ++j) sv += t.Tab[i][j].C;
    for (int i = 0; i < t.DimY; ++i) {
      for (int j = 0; j < t.DimX; ++j) {
        std::int32_t sb = 0;
        for (int k = 0; k < t.DimY; ++k) sb += t.Tab[k][j].C;
        std::int32_t sa = 0;
        for (int k = 0; k < t.DimX; ++k) sa += t.Tab[i][k].C;
        CBunka& c = t.Tab[i][j];
        const double c2 = ((c.C - static_cast<double>(sb) / t.DimY) - static_cast<double>(sa) / t.DimX) +
                          static_cast<double>(sv) / (t.DimX * t.DimY);
        c.C2 = static_cast<float>(c2);
      }
    }
  }
}
