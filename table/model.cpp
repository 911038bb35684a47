// SPDX-License-Identifier: GPL-3.0-or-later
// The task table model: construction, dimension and labels.
#include "table/table.h"

#include <algorithm>
#include <cstring>

CTabulka Tabulka;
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

CTabulka::CTabulka() {
  DimX = DimY = 7;
  ClearCells(*this);
  // ClearCells keeps C2 for New; a table built anywhere but in static storage
  // would otherwise carry whatever its memory held into the saved file.
  for (auto& row : Tab)
    for (CBunka& c : row) c.C2 = 0.0f;
  SetDim(7, 7);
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
  DimX = static_cast<std::int16_t>(x);
  DimY = static_cast<std::int16_t>(y);
  DimX0 = static_cast<std::int16_t>(std::min(x, kShown));
  DimY0 = static_cast<std::int16_t>(std::min(y, kShown));
  SizeX = static_cast<std::int16_t>(64 * DimX0 + 103);
  SizeY = static_cast<std::int16_t>(33 * DimY0 + 57);
  PocX = static_cast<std::int16_t>((640 - SizeX) / 2);
  PocY = static_cast<std::int16_t>((290 - SizeY) / 2 + 22);
  Selected = {0, 0};
  MovedX = MovedY = 0;
  Solved = 0;
  // Written digit by digit: every task the tool reads passes here, and
  // formatting a hundred labels would cost more than reading the task.
  auto label = [](char(&l)[4], char letter, int n) {
    const char tens = static_cast<char>('0' + n / 10), ones = static_cast<char>('0' + n % 10);
    l[0] = n < 10 ? ' ' : letter;
    l[1] = n < 10 ? letter : tens;
    l[2] = ones;
    l[3] = '\0';
  };
  for (int i = 0; i < kMaxDim; ++i) {
    label(IndexyD[i], 'D', i + 1);
    label(IndexyO[i], 'O', i + 1);
  }
  std::memcpy(IndexyD[kMargin], " b ", sizeof IndexyD[kMargin]);
  std::memcpy(IndexyO[kMargin], " a ", sizeof IndexyO[kMargin]);
}
