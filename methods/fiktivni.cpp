// SPDX-License-Identifier: GPL-3.0-or-later
// The fictitious line that balances a task: an ordinary line of the task from
// then on, shown, edited, solved and saved like any other.
#include "methods/methods.h"

bool AddFictitiousLine(CTabulka& t, std::int8_t co, std::int32_t x, std::uint16_t sazba) {
  // Growing the table through SetDim clears only cells new in both directions
  // and puts the cursor, the scroll offsets and Solved back to the start.
  if (co == 0) {
    if (t.DimX >= kMaxDim) return false;
    t.SetDim(t.DimX + 1, t.DimY);
    t.Tab[kMargin][t.DimX - 1].X = x;
    for (int i = 0; i < t.DimY; ++i) t.Tab[i][t.DimX - 1].C = sazba;
  } else {
    if (t.DimY >= kMaxDim) return false;
    t.SetDim(t.DimX, t.DimY + 1);
    t.Tab[t.DimY - 1][kMargin].X = x;
    for (int j = 0; j < t.DimX; ++j) t.Tab[t.DimY - 1][j].C = sazba;
  }
  return true;
}
