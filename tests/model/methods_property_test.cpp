// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// What every distribution must satisfy, on random balanced tasks of every
// size up to 50 x 50 under every combination of the options.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>

#include "methods/methods.h"
#include "tests/methods_fixture.h"

namespace {

using methods_test::ColumnSum;
using methods_test::DistributionCore;
using methods_test::RowSum;

// Runs each method of the table below on the same random balanced tasks and checks properties
// instead of fixed amounts. RandomTask draws the task and its options, and every run works on a
// fresh copy, so the original stays as the reference for margins and repeats. The sums of amounts
// are held against the margins, their colours and the returned answer. Cells outside the used area
// are checked by clears_outside, the one point where the methods are expected to differ.
struct Metoda {
  const char* name;
  DistributionCore core;
  bool clears_outside;  // corner and best clear all of rows and columns 0-49
};

constexpr Metoda kMetody[] = {
    {"Sever", &SeverDistribution, true},
    {"Nejlepsi", &NejlepsiDistribution, true},
    {"Centra", &CentraDistribution, false},
};

// Not zero, so that a cleared cell and a cell left alone can be told apart.
constexpr std::int32_t kJunk = 31337;

// A balanced task: random margins, and the difference of the totals added to
// one line of the smaller side. Outside the used area every cell holds junk.
std::unique_ptr<CTabulka> RandomTask(std::mt19937& rng, std::int8_t (&n)[kOptions]) {
  // Both ends are included: pick(1, 6) is 1 plus a remainder by 6. hi must not be below lo.
  auto pick = [&rng](int lo, int hi) {
    return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
  };
  auto t = std::make_unique<CTabulka>();
  // Small tasks are where the ties and detours are; every fifth is large.
  const int limit = rng() % 5 == 0 ? kMaxDim : 6;
  t->SetDim(pick(1, limit), pick(1, limit));
  // The used cells get junk as well, so a method that builds on old amounts instead of replacing
  // them gives wrong sums.
  for (int i = 0; i < kMaxDim; ++i)
    for (int j = 0; j < kMaxDim; ++j) t->Tab[i][j].X = kJunk;
  const int rate_top = pick(0, 1) ? 3 : 999;  // few distinct rates make ties
  const int limit_top = pick(0, 1) ? 5 : 200;
  for (int i = 0; i < t->DimY; ++i) {
    for (int j = 0; j < t->DimX; ++j) {
      CBunka& c = t->Tab[i][j];
      c.C = static_cast<std::uint16_t>(pick(0, rate_top));
      c.M = static_cast<std::uint16_t>(pick(0, limit_top));
      c.P = static_cast<std::uint16_t>(pick(0, 999));
    }
  }
  const int margin_top = pick(0, 1) ? 20 : 99999;
  // Each margin is at least 1 and is stored and added up in one step. If the suppliers total 12
  // and the consumers 9, one random consumer gets 3 more; equal totals add 0 to a supplier.
  std::int64_t sa = 0;
  std::int64_t sb = 0;
  for (int i = 0; i < t->DimY; ++i) sa += t->Tab[i][kMargin].X = pick(1, margin_top);
  for (int j = 0; j < t->DimX; ++j) sb += t->Tab[kMargin][j].X = pick(1, margin_top);
  if (sa > sb)
    t->Tab[kMargin][pick(0, t->DimX - 1)].X += static_cast<std::int32_t>(sa - sb);
  else
    t->Tab[pick(0, t->DimY - 1)][kMargin].X += static_cast<std::int32_t>(sb - sa);

  methods_test::RandomOptions(rng, n);
  const std::int8_t all_rates[kOptions] = {0, 1, 1, 1, 1, 0};
  const std::int8_t secondary[kOptions] = {0, 1, 1, 1, 0, 0};
  // Has to come after C, P and M are filled, because the working rates are computed from them.
  // With n[4] set the representative rates replace the secondary cost ones.
  CountC2(*t, n[4] ? all_rates : secondary);
  return t;
}

TEST(MethodProperties, EveryDistributionIsFeasibleAndDeterministic) {
  std::mt19937 rng(20240611u);
  for (int task = 0; task < 400; ++task) {
    std::int8_t n[kOptions];
    const auto original = RandomTask(rng, n);
    // The demand for a complete answer without limits, further down, rests on this balance.
    ASSERT_EQ(CheckInput(*original).state, InputState::Balanced);
    for (const Metoda& metoda : kMetody) {
      SCOPED_TRACE(::testing::Message()
                   << metoda.name << " task " << task << " " << original->DimY << "x" << original->DimX
                   << " max " << int(n[0]) << " mezni " << int(n[2]) << " repr " << int(n[4]));
      auto t = std::make_unique<CTabulka>();
      // A byte copy takes over junk, colours and working rates alike. The cast to void* tells the
      // compiler that writing raw bytes over a class object is intended.
      std::memcpy(static_cast<void*>(t.get()), original.get(), sizeof(CTabulka));
      const bool complete = metoda.core(*t, n);

      bool all_met = true;
      for (int i = 0; i < t->DimY; ++i) {
        for (int j = 0; j < t->DimX; ++j) {
          const CBunka& c = t->Tab[i][j];
          ASSERT_GE(c.X, 0) << i << "," << j;
          // M binds only when n[2] is on; otherwise an amount may exceed it.
          if (n[2]) {
            ASSERT_LE(c.X, c.M) << i << "," << j;
          }
        }
      }
      for (int i = 0; i < t->DimY; ++i) {
        const std::int64_t sum = RowSum(*t, i);
        // A line may fall short but never go over. With a margin of 10 and amounts 5 and 3 the sum
        // is 8: the colour must be 4 and all_met turns false.
        ASSERT_LE(sum, t->Tab[i][kMargin].X) << "supplier " << i;
        ASSERT_EQ(t->Tab[i][kMargin].Color, sum == t->Tab[i][kMargin].X ? 0 : 4);
        all_met = all_met && sum == t->Tab[i][kMargin].X;
      }
      for (int j = 0; j < t->DimX; ++j) {
        const std::int64_t sum = ColumnSum(*t, j);
        ASSERT_LE(sum, t->Tab[kMargin][j].X) << "consumer " << j;
        ASSERT_EQ(t->Tab[kMargin][j].Color, sum == t->Tab[kMargin][j].X ? 0 : 4);
        all_met = all_met && sum == t->Tab[kMargin][j].X;
      }
      ASSERT_EQ(complete, all_met);
      // With equal totals and no limits, any supplier with a rest faces a consumer with a rest, so
      // nothing may be left over.
      if (!n[2]) {
        ASSERT_TRUE(complete) << "without limits every distribution is complete";
      }

      for (int i = 0; i < kMaxDim; ++i) {
        for (int j = 0; j < kMaxDim; ++j) {
          if (i < t->DimY && j < t->DimX) continue;
          ASSERT_EQ(t->Tab[i][j].X, metoda.clears_outside ? 0 : kJunk) << i << "," << j;
        }
      }
      // The sums above were compared with the margins of the solved table, so a method that
      // lowered them to the rests could pass unnoticed. This also covers unused lines and the
      // corner.
      for (int i = 0; i <= kMargin; ++i) {
        ASSERT_EQ(t->Tab[i][kMargin].X, original->Tab[i][kMargin].X);
        ASSERT_EQ(t->Tab[kMargin][i].X, original->Tab[kMargin][i].X);
      }

      // The second run starts from the same bytes right after the first, so anything the first
      // left in working storage would show as a difference.
      auto again = std::make_unique<CTabulka>();
      std::memcpy(static_cast<void*>(again.get()), original.get(), sizeof(CTabulka));
      ASSERT_EQ(metoda.core(*again, n), complete);
      for (int i = 0; i <= kMargin; ++i) {
        for (int j = 0; j <= kMargin; ++j) {
          ASSERT_EQ(again->Tab[i][j].X, t->Tab[i][j].X) << "a second run differs at " << i << "," << j;
          ASSERT_EQ(again->Tab[i][j].Color, t->Tab[i][j].Color) << i << "," << j;
        }
      }
    }
  }
}

}  // namespace
