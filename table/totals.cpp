// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The totals of a task: 50 margins or amounts of up to 2^31 - 1 each pass the
// 32-bit range, so every total is kept in 64 bits.
#include "table/table.h"

std::int64_t AvailabilityTotal(const CTabulka& t, int from, int to) {
  std::int64_t s = 0;
  for (int i = from; i <= to; ++i) s += t.Tab[i][kMargin].X;
  return s;
}

std::int64_t AvailabilityTotal(const CTabulka& t) { return AvailabilityTotal(t, 0, t.DimY - 1); }

std::int64_t CapacityTotal(const CTabulka& t) {
  std::int64_t s = 0;
  for (int j = 0; j < t.DimX; ++j) s += t.Tab[kMargin][j].X;
  return s;
}

std::int64_t RowTotal(const CTabulka& t, int i) {
  std::int64_t s = 0;
  for (int j = 0; j < t.DimX; ++j) s += t.Tab[i][j].X;
  return s;
}

std::int64_t ColumnTotal(const CTabulka& t, int j) {
  std::int64_t s = 0;
  for (int i = 0; i < t.DimY; ++i) s += t.Tab[i][j].X;
  return s;
}
