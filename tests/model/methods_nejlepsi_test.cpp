// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The best-element method works out the order of the turns once; here it is
// held against the method in its literal form, one pass over the whole used
// area for every turn, on many random tasks full of ties.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

#include "methods/methods.h"
#include "tests/methods_fixture.h"

namespace {

// The method step by step as the program first did it: every pass goes
// through the used area row by row, skips the cells that have had their turn,
// takes the first other cell and replaces it only by a strictly better rate.
bool NejlepsiDoslova(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  std::int32_t a[kMaxDim];
  std::int32_t b[kMaxDim];
  std::int8_t c0[kMaxDim][kMaxDim];
  for (int n = 0; n < kMaxDim; ++n) {
    a[n] = t.Tab[n][kMargin].X;
    b[n] = t.Tab[kMargin][n].X;
  }
  std::memset(c0, 0, sizeof c0);
  for (int n = 0; n < kMaxDim; ++n)
    for (int m = 0; m < kMaxDim; ++m) t.Tab[n][m].X = 0;
  // Neither rate is converted: C compares as u16, C2 as float.
  auto lepsi = [&](const CBunka& x, const CBunka& y) {
    if (nastaveni[Reprezentant])
      return (nastaveni[Minimalizovat] && x.C2 < y.C2) || (nastaveni[Maximalizovat] && x.C2 > y.C2);
    return (nastaveni[Minimalizovat] && x.C < y.C) || (nastaveni[Maximalizovat] && x.C > y.C);
  };
  for (;;) {
    std::int8_t s = 0;
    int i0 = 0;
    int j0 = 0;
    for (int i = 0; i < t.DimY; ++i) {
      for (int j = 0; j < t.DimX; ++j) {
        if (c0[i][j]) continue;
        if (!s || lepsi(t.Tab[i][j], t.Tab[i0][j0])) {
          i0 = i;
          j0 = j;
          s = 1;
        }
      }
    }
    if (!s) break;
    c0[i0][j0] = 1;
    CBunka& cell = t.Tab[i0][j0];
    const std::int32_t mini =
        nastaveni[MezniZpusobilost] ? SmallestAmount(a[i0], b[j0], cell.M) : SmallestAmount(a[i0], b[j0]);
    cell.X = mini;
    a[i0] -= mini;
    b[j0] -= mini;
  }
  return ColourRests(t, a, b);
}

// Working rates as a task file may bring them: a few values again and again,
// both zeros, infinities and NaN among them.
constexpr float kC2[] = {-1.5f,
                         -0.0f,
                         0.0f,
                         0.5f,
                         0.5f,
                         2.0f,
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};

// A task made for ties: rates from a small range, limits mostly 0 and 1,
// small margins that need not balance (the core runs without the check).
std::unique_ptr<CTabulka> TiedTask(std::mt19937& rng, std::int8_t (&n)[kOptions]) {
  auto pick = [&rng](int lo, int hi) {
    return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
  };
  auto t = std::make_unique<CTabulka>();
  const int top = rng() % 4 == 0 ? kMaxDim : 8;
  t->SetDim(pick(1, top), pick(1, top));
  const int rate_top = pick(0, 3) == 0 ? 65535 : pick(0, 4);
  const int limit_top = pick(0, 1) ? 1 : 6;
  const int margin_top = pick(0, 1) ? 3 : 40;
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) {
      CBunka& c = t->Tab[i][j];
      c.C = static_cast<std::uint16_t>(rate_top == 65535 ? pick(65533, 65535) : pick(0, rate_top));
      c.M = static_cast<std::uint16_t>(pick(0, limit_top));
      c.P = static_cast<std::uint16_t>(pick(0, 3));
      c.X = 7;
    }
  }
  for (int i = 0; i < kMaxDim; ++i) t->Tab[i][kMargin].X = pick(0, margin_top);
  for (int j = 0; j < kMaxDim; ++j) t->Tab[kMargin][j].X = pick(0, margin_top);

  methods_test::RandomOptions(rng, n);
  // The representative rates of small rates repeat; or they come from a file.
  if (pick(0, 1)) {
    const std::int8_t all_rates[kOptions] = {0, 1, 1, 1, 1, 0};
    CountC2(*t, all_rates);
  } else {
    const bool with_nan = pick(0, 3) == 0;
    const int last = static_cast<int>(std::size(kC2)) - (with_nan ? 1 : 2);
    for (int i = 0; i < t->DimY; ++i)
      for (int j = 0; j < t->DimX; ++j) t->Tab[i][j].C2 = kC2[pick(0, last)];
  }
  return t;
}

void ExpectSameTable(const CTabulka& got, const CTabulka& want) {
  ASSERT_EQ(got.DimX, want.DimX);
  ASSERT_EQ(got.DimY, want.DimY);
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) {
      const CBunka& g = got.Tab[i][j];
      const CBunka& w = want.Tab[i][j];
      ASSERT_EQ(g.X, w.X) << "amount at " << i << "," << j;
      ASSERT_EQ(g.Color, w.Color) << "colour at " << i << "," << j;
      ASSERT_EQ(g.C, w.C);
      ASSERT_EQ(g.M, w.M);
      ASSERT_EQ(g.P, w.P);
      ASSERT_EQ(std::memcmp(&g.C2, &w.C2, sizeof g.C2), 0);
      ASSERT_EQ(g.Focused, w.Focused);
    }
  }
}

TEST(NejlepsiOrder, EqualsTheLiteralPassesOnTiedTasks) {
  std::mt19937 rng(31415u);
  int with_limits = 0;
  int incomplete = 0;
  for (int task = 0; task < 5000; ++task) {
    std::int8_t n[kOptions];
    const auto original = TiedTask(rng, n);
    SCOPED_TRACE(::testing::Message()
                 << "task " << task << " " << original->DimY << "x" << original->DimX << " max " << int(n[0])
                 << " mezni " << int(n[2]) << " repr " << int(n[4]));
    auto want = std::make_unique<CTabulka>();
    auto got = std::make_unique<CTabulka>();
    std::memcpy(static_cast<void*>(want.get()), original.get(), sizeof(CTabulka));
    std::memcpy(static_cast<void*>(got.get()), original.get(), sizeof(CTabulka));
    const bool complete = NejlepsiDoslova(*want, n);
    ASSERT_EQ(NejlepsiDistribution(*got, n), complete);
    ExpectSameTable(*got, *want);
    with_limits += n[2];
    incomplete += !complete;
  }
  // The tasks reached the limits and left rests, where the order shows most.
  EXPECT_GT(with_limits, 1000);
  EXPECT_GT(incomplete, 1000);
}

// The turns of NaN rates, written out: in a pass a NaN never wins a
// comparison, so it has its turn only as the first waiting cell.
TEST(NejlepsiOrder, NanRateHasItsTurnAsTheFirstWaitingCell) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::int8_t maximise;
    float c2[4];
    std::vector<std::int32_t> x;
  };
  // One supplier of 1 and four consumers of 1: only the first turn gets 1.
  const Case cases[] = {
      {"NanFirstGoesFirst", 0, {nan, 1, 0, 2}, {1, 0, 0, 0}},
      {"NanLaterIsPassedOver", 0, {1, nan, 0, 2}, {0, 0, 1, 0}},
      {"NanLaterUnderMaximise", 1, {1, nan, 0, 2}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = methods_test::Task({1}, {1, 1, 1, 1});
    for (int j = 0; j < 4; ++j) t->Tab[0][j].C2 = c.c2[j];
    const std::int8_t n[kOptions] = {c.maximise, static_cast<std::int8_t>(1 - c.maximise), 0, 0, 1, 0};
    NejlepsiDistribution(*t, n);
    EXPECT_EQ(methods_test::Amounts(*t), c.x);
  }
}

}  // namespace
