// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Small tasks written inline for the tests of the solution methods.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "table/table.h"

namespace methods_test {

// The table lives on the heap in tests; the program's own is static and so
// starts with C2 at 0, which the fixture does as well.
// A task with availabilities a and capacities b; rates and limits row by row
// (empty: all 0). SetDim runs first, so nothing of the used area is left over.
inline std::unique_ptr<CTabulka> Task(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b,
                                      const std::vector<int>& c = {}, const std::vector<int>& m = {}) {
  auto t = std::make_unique<CTabulka>();
  const int rows = static_cast<int>(a.size());
  const int cols = static_cast<int>(b.size());
  t->SetDim(cols, rows);
  for (int i = 0; i < rows; ++i) t->Tab[i][kMargin].X = a[i];
  for (int j = 0; j < cols; ++j) t->Tab[kMargin][j].X = b[j];
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      const auto n = static_cast<std::size_t>(i * cols + j);
      if (!c.empty()) t->Tab[i][j].C = static_cast<std::uint16_t>(c[n]);
      if (!m.empty()) t->Tab[i][j].M = static_cast<std::uint16_t>(m[n]);
    }
  }
  return t;
}

// The amounts of the used area, row by row.
inline std::vector<std::int32_t> Amounts(const CTabulka& t) {
  std::vector<std::int32_t> x;
  for (int i = 0; i < t.DimY; ++i)
    for (int j = 0; j < t.DimX; ++j) x.push_back(t.Tab[i][j].X);
  return x;
}

inline std::int64_t RowSum(const CTabulka& t, int i) {
  std::int64_t s = 0;
  for (int j = 0; j < t.DimX; ++j) s += t.Tab[i][j].X;
  return s;
}

inline std::int64_t ColumnSum(const CTabulka& t, int j) {
  std::int64_t s = 0;
  for (int i = 0; i < t.DimY; ++i) s += t.Tab[i][j].X;
  return s;
}

using DistributionCore = bool (*)(CTabulka&, const std::int8_t (&)[kOptions]);

// Random options: one of maximise and minimise, the others at random,
// "Prirazovaci" off.
template <typename Rng>
void RandomOptions(Rng& rng, std::int8_t (&n)[kOptions]) {
  const auto bit = [&rng] { return static_cast<std::int8_t>(rng() % 2); };
  n[0] = bit();
  n[1] = static_cast<std::int8_t>(1 - n[0]);
  n[2] = bit();
  n[3] = bit();
  n[4] = bit();
  n[5] = 0;
}

}  // namespace methods_test
