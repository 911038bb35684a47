// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The task table model: construction, dimension and labels.
#include "table/table.h"

#include <algorithm>

// Built by the compiler: the program starts with its table ready.
constinit CTabulka Tabulka;
std::int8_t Nastaveni[kOptions] = {kStartOptions[Maximalizovat],    kStartOptions[Minimalizovat],
                                   kStartOptions[MezniZpusobilost], kStartOptions[SekNaklChar],
                                   kStartOptions[Reprezentant],     kStartOptions[Prirazovaci]};
const char* const kOptionLabels[kOptions] = {"Maximalizovat",    "Minimalizovat", "Mezni zpusobilost",
                                             "Sek. nakl. char.", "Reprezentant",  "Prirazovaci"};

void ClearCells(CTabulka& t) {
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) {
      CBunka& c = t.Tab[i][j];
      c.C = c.M = c.P = 0;
      c.X = 0;
      c.Color = 0;
      c.Focused = (i == kMargin || j == kMargin) ? FieldX : FieldC;
    }
  }
}

void CTabulka::SetDim(int x, int y) {
  const int pomx = std::min<int>(DimX, x);
  const int pomy = std::min<int>(DimY, y);
  // Only cells new in both directions are cleared: a new row keeps what it held
  // in the old columns, so shrinking and growing back shows the earlier values.
  for (int j = pomy; j < y; ++j) {
    for (int k = pomx; k < x; ++k) {
      CBunka& c = Tab[j][k];
      c.C = c.M = c.P = 0;
      c.X = 0;
    }
  }
  LayOut(x, y);
}
