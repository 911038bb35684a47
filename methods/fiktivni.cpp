// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The fictitious line that balances a task: an ordinary line of the task from
// then on, shown, edited, solved and saved like any other.
#include "methods/methods.h"

bool AddFictitiousLine(CTabulka& t, std::int8_t side, std::int32_t margin, std::uint16_t rate) {
  // Growing the table through SetDim clears only cells new in both directions
  // and puts the cursor, the scroll offsets and Solved back to the start.
  if (side == 0) {
    if (t.DimX >= kMaxDim) return false;
    t.SetDim(t.DimX + 1, t.DimY);
    t.Tab[kMargin][t.DimX - 1].X = margin;
    for (int i = 0; i < t.DimY; ++i) t.Tab[i][t.DimX - 1].C = rate;
  } else {
    if (t.DimY >= kMaxDim) return false;
    t.SetDim(t.DimX, t.DimY + 1);
    t.Tab[t.DimY - 1][kMargin].X = margin;
    for (int j = 0; j < t.DimX; ++j) t.Tab[t.DimY - 1][j].C = rate;
  }
  return true;
}

Preparation PrepareTask(CTabulka& t, const std::int8_t (&options)[kOptions],
                        std::optional<std::uint16_t> rate) {
  Preparation p;
  p.check = CheckInput(t);
  p.rows = t.DimY;
  p.columns = t.DimX;
  const bool consumer = p.check.state == InputState::AddConsumer;
  if (!consumer && p.check.state != InputState::AddSupplier) return p;
  if (!rate) {
    p.needs_rate = true;
    return p;
  }
  if (options[Prirazovaci] != 0 && *rate > 1) {
    p.assignment_rate = true;
    return p;
  }
  p.added = AddFictitiousLine(t, consumer ? 0 : 1, p.check.x, *rate);
  return p;
}

void ClearFictitiousLine(CTabulka& t, const Preparation& p) {
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j) {
      if (i >= p.rows || j >= p.columns) t.Tab[i][j].X = 0;
    }
  }
}
