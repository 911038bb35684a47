// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The three methods on small tasks whose distributions are worked out by hand:
// the amounts row by row, the red margins and the answer "complete" follow.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "methods/methods.h"
#include "tests/methods_fixture.h"

namespace {

using methods_test::Amounts;
using methods_test::ColumnSum;
using methods_test::RowSum;
using methods_test::Task;

enum Metoda { kSever, kNejlepsi, kCentra };
enum Volby { kMin = 0, kMax = 1, kMezni = 2, kRepr = 4 };

struct Case {
  const char* name;
  Metoda metoda;
  int volby;
  std::vector<std::int32_t> a, b;
  std::vector<int> c, m;
  std::vector<std::int32_t> x;  // expected amounts, row by row
  bool complete;
};

// A margin is red exactly when its line falls short, and the method answers
// "complete" exactly when none is.
void ExpectMarginsTellTheRests(const CTabulka& t, bool complete) {
  bool all = true;
  for (int i = 0; i < t.DimY; ++i) {
    const bool rest = RowSum(t, i) != t.Tab[i][kMargin].X;
    EXPECT_EQ(t.Tab[i][kMargin].Color, rest ? 4 : 0) << "supplier " << i + 1;
    all = all && !rest;
  }
  for (int j = 0; j < t.DimX; ++j) {
    const bool rest = ColumnSum(t, j) != t.Tab[kMargin][j].X;
    EXPECT_EQ(t.Tab[kMargin][j].Color, rest ? 4 : 0) << "consumer " << j + 1;
    all = all && !rest;
  }
  EXPECT_EQ(all, complete);
}

bool RunMethod(Metoda metoda, CTabulka& t, const std::int8_t (&n)[kOptions]) {
  switch (metoda) {
    case kSever:
      return SeverDistribution(t, n);
    case kNejlepsi:
      return NejlepsiDistribution(t, n);
    case kCentra:
      return CentraDistribution(t, n);
  }
  return false;
}

void PrintTo(const Case& k, std::ostream* os) { *os << k.name; }

class MethodCase : public ::testing::TestWithParam<Case> {};

TEST_P(MethodCase, GivesTheAmountsWorkedOutByHand) {
  const Case& k = GetParam();
  auto t = Task(k.a, k.b, k.c, k.m);
  // Every margin red beforehand, so that a colour left unset shows.
  for (int i = 0; i < kMargin; ++i) t->Tab[i][kMargin].Color = t->Tab[kMargin][i].Color = 4;
  const std::int8_t n[kOptions] = {static_cast<std::int8_t>((k.volby & kMax) ? 1 : 0),
                                   static_cast<std::int8_t>((k.volby & kMax) ? 0 : 1),
                                   static_cast<std::int8_t>((k.volby & kMezni) ? 1 : 0),
                                   0,
                                   static_cast<std::int8_t>((k.volby & kRepr) ? 1 : 0),
                                   0};
  const bool complete = RunMethod(k.metoda, *t, n);
  EXPECT_EQ(Amounts(*t), k.x);
  EXPECT_EQ(complete, k.complete);
  ExpectMarginsTellTheRests(*t, complete);
}

const std::vector<int> kAll10 = {10, 10, 10, 10, 10, 10, 10, 10, 10};

// The cases keep a row each, as they were laid out by hand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sever, MethodCase,
    ::testing::Values(
        Case{"OneSupplierLeftDown", kSever, kMin, {30, 20}, {10, 40}, {}, {}, {10, 20, 0, 20}, true},
        Case{"BothExhaustedStepsDiagonally", kSever, kMin, {10, 10}, {10, 10}, {}, {}, {10, 0, 0, 10}, true},
        Case{"OneByOne", kSever, kMin, {7}, {7}, {}, {}, {7}, true},
        Case{"RatesAndMaximiseDoNotMatter", kSever, kMax, {30, 20}, {10, 40}, {1, 999, 5, 0}, {},
             {10, 20, 0, 20}, true},
        Case{"LimitsLeaveRestsAndTheFirstCellKeepsItsFive", kSever, kMezni, {10, 10}, {10, 10}, {},
             {5, 3, 10, 10}, {5, 3, 5, 5}, false},
        Case{"EveryLimitZero", kSever, kMezni, {4, 6}, {5, 5}, {}, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
        Case{"LimitThreeLeavesTwo", kSever, kMezni, {5, 5}, {5, 5}, {}, {3, 3, 3, 3}, {3, 2, 0, 3},
             false},
        // The detour runs to the right end of its row, turns down the start
        // column, and a normal step takes over; the row keeps its rest of 4.
        Case{"DetourTurnsDownTheStartColumn", kSever, kMezni, {10, 10, 10}, {10, 10, 10}, {},
             {2, 2, 2, 10, 10, 10, 10, 10, 10}, {2, 2, 2, 8, 2, 0, 0, 6, 4}, false},
        // Down the start column past the last row: the path goes on from the
        // cell diagonally below the start cell.
        Case{"DetourPassesTheLastRow", kSever, kMezni, {10, 10, 10}, {10, 10, 10}, {},
             {2, 2, 2, 2, 99, 99, 2, 99, 99}, {2, 2, 2, 2, 8, 0, 2, 0, 8}, false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });
// clang-format on

// The cases keep a row each, as they were laid out by hand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Nejlepsi, MethodCase,
    ::testing::Values(
        Case{"MinimiseTakesTheLowestRateFirst", kNejlepsi, kMin, {20, 30}, {25, 25}, {4, 1, 2, 3}, {},
             {0, 20, 25, 5}, true},
        Case{"MaximiseTakesTheHighestRateFirst", kNejlepsi, kMax, {20, 30}, {25, 25}, {4, 1, 2, 3}, {},
             {20, 0, 5, 25}, true},
        Case{"TieInARowGoesLeft", kNejlepsi, kMin, {10, 10}, {10, 10}, {1, 1, 5, 5}, {}, {10, 0, 0, 10},
             true},
        Case{"TieInAColumnGoesUp", kNejlepsi, kMin, {10, 10}, {10, 10}, {1, 5, 1, 5}, {}, {10, 0, 0, 10},
             true},
        Case{"TieUnderMaximiseGoesLeft", kNejlepsi, kMax, {10, 10}, {10, 10}, {9, 9, 1, 1}, {},
             {10, 0, 0, 10}, true},
        Case{"LimitThreeCompletesWhereTheCornerDoesNot", kNejlepsi, kMezni, {5, 5}, {5, 5},
             {1, 1, 1, 1}, {3, 3, 3, 3}, {3, 2, 2, 3}, true},
        Case{"EveryLimitZero", kNejlepsi, kMezni, {4, 6}, {5, 5}, {1, 2, 3, 4}, {0, 0, 0, 0},
             {0, 0, 0, 0}, false},
        Case{"OneByOne", kNejlepsi, kMax, {7}, {7}, {3}, {}, {7}, true},
        // All rates equal: the turns go row by row, as the corner's path does.
        Case{"EqualRatesGiveTheCornerDistribution", kNejlepsi, kMin, {30, 20}, {10, 40},
             {5, 5, 5, 5}, {}, {10, 20, 0, 20}, true}),
    [](const auto& case_info) { return std::string(case_info.param.name); });
// clang-format on

// The cases keep a row each, as they were laid out by hand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Centra, MethodCase,
    ::testing::Values(
        Case{"OneSupplierTakesTheCapacities", kCentra, kMin, {30}, {10, 20}, {3, 1}, {}, {10, 20}, true},
        Case{"TwoSuppliersMinimise", kCentra, kMin, {10, 20}, {15, 15}, {1, 5, 4, 2}, {},
             {10, 0, 5, 15}, true},
        Case{"TwoSuppliersMaximise", kCentra, kMax, {10, 20}, {15, 15}, {1, 5, 4, 2}, {},
             {0, 10, 15, 5}, true},
        // The second centre (suppliers 2 and 3) has the rates 4 and 4/3.
        Case{"ThreeSuppliersWeightedByAvailability", kCentra, kMin, {10, 10, 20}, {20, 20},
             {1, 3, 2, 2, 5, 1}, {}, {10, 0, 10, 0, 0, 20}, true},
        // The centre of suppliers 2 and 3 may take 6 of consumer 1, the mean of
        // the limits and not their sum: one unit is dropped.
        Case{"MeanLimitDropsOneUnit", kCentra, kMezni, {5, 5, 5}, {12, 3}, {1, 1, 1, 1, 1, 1},
             {6, 6, 6, 6, 6, 6}, {5, 0, 5, 0, 1, 3}, false},
        Case{"WithoutLimitsNothingIsDropped", kCentra, kMin, {5, 5, 5}, {12, 3}, {1, 1, 1, 1, 1, 1},
             {6, 6, 6, 6, 6, 6}, {5, 0, 5, 0, 2, 3}, true},
        Case{"EqualRatesTakeConsumersFromTheLeft", kCentra, kMin, {10, 10}, {5, 15}, {2, 2, 2, 2}, {},
             {5, 5, 0, 10}, true},
        // Each half passes down the shares of its own call: the second half must
        // get 0, 20 although the first half's split gave its second centre 10, 0.
        Case{"EachHalfKeepsItsOwnShares", kCentra, kMin, {10, 10, 10, 10}, {20, 20},
             {1, 9, 9, 1, 1, 9, 9, 1}, {}, {10, 0, 10, 0, 0, 10, 0, 10}, true},
        // A task of one supplier keeps within the limits of its routes.
        Case{"OneSupplierKeepsItsLimits", kCentra, kMezni, {30}, {10, 20}, {3, 1}, {5, 30}, {5, 20},
             false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });
// clang-format on

TEST(Minimum, TakesTheSmallerSignedValue) {
  struct {
    std::int32_t a, b, c, two, three;
    // The cases keep a row each, as they were laid out by hand.
    // clang-format off
  } const cases[] = {
      {3, 5, 4, 3, 3}, {5, 3, 4, 3, 3}, {5, 4, 3, 4, 3}, {-1, 0, 7, -1, -1},
      {0, -2147483647 - 1, 5, -2147483647 - 1, -2147483647 - 1}, {7, 7, 7, 7, 7}, {9, 8, -9, 8, -9},
  };
  // clang-format on
  for (const auto& k : cases) {
    EXPECT_EQ(SmallestAmount(k.a, k.b), k.two) << k.a << " " << k.b;
    EXPECT_EQ(SmallestAmount(k.a, k.b, k.c), k.three) << k.a << " " << k.b << " " << k.c;
  }
}

TEST(Nejlepsi, ReprezentantOrdersByTheWorkingRate) {
  // C says 0, 20 / 25, 5 under minimise; C2 turned the other way round says
  // 20, 0 / 5, 25.
  auto t = Task({20, 30}, {25, 25}, {4, 1, 2, 3});
  const float c2[2][2] = {{1.0f, 4.0f}, {3.0f, 2.0f}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) t->Tab[i][j].C2 = c2[i][j];
  const std::int8_t repr[kOptions] = {0, 1, 0, 0, 1, 0};
  EXPECT_TRUE(NejlepsiDistribution(*t, repr));
  EXPECT_EQ(Amounts(*t), (std::vector<std::int32_t>{20, 0, 5, 25}));
  const std::int8_t plain[kOptions] = {0, 1, 0, 0, 0, 0};
  EXPECT_TRUE(NejlepsiDistribution(*t, plain));
  EXPECT_EQ(Amounts(*t), (std::vector<std::int32_t>{0, 20, 25, 5}));
}

TEST(Centra, ReprezentantOrdersByTheWorkingRate) {
  // By C the first centre takes consumer 1 (10, 0 / 5, 15); C2 reversed makes
  // it take consumer 2.
  auto t = Task({10, 20}, {15, 15}, {1, 5, 4, 2});
  const float c2[2][2] = {{5.0f, 1.0f}, {2.0f, 4.0f}};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) t->Tab[i][j].C2 = c2[i][j];
  const std::int8_t repr[kOptions] = {0, 1, 0, 0, 1, 0};
  EXPECT_TRUE(CentraDistribution(*t, repr));
  EXPECT_EQ(Amounts(*t), (std::vector<std::int32_t>{0, 10, 15, 5}));
}

TEST(Centra, SharedStorageDoesNotCarryOverBetweenRuns) {
  auto first = Task({3, 9, 4, 7, 2}, {6, 10, 9}, {5, 1, 8, 2, 7, 3, 9, 4, 1, 6, 6, 2, 3, 8, 5});
  auto other = Task({40, 1, 1}, {2, 20, 20}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  const std::int8_t n[kOptions] = {0, 1, 0, 0, 0, 0};
  EXPECT_TRUE(CentraDistribution(*first, n));
  const auto once = Amounts(*first);
  EXPECT_TRUE(CentraDistribution(*other, n));
  EXPECT_TRUE(CentraDistribution(*first, n));
  EXPECT_EQ(Amounts(*first), once);
}

TEST(CornerAndBest, ClearAmountsOutsideTheUsedAreaButNotTheMargins) {
  for (const methods_test::DistributionCore core : {&SeverDistribution, &NejlepsiDistribution}) {
    auto t = Task({30, 20}, {10, 40});
    for (int i = 0; i < kMaxDim; ++i) {
      for (int j = 0; j < kMaxDim; ++j) {
        if (i >= 2 || j >= 2) t->Tab[i][j].X = 77;
      }
    }
    t->Tab[5][kMargin].X = 55;
    t->Tab[kMargin][5].X = 66;
    t->Tab[kMargin][kMargin].X = 88;
    const std::int8_t n[kOptions] = {0, 1, 0, 0, 0, 0};
    EXPECT_TRUE(core(*t, n));
    for (int i = 0; i < kMaxDim; ++i) {
      for (int j = 0; j < kMaxDim; ++j) {
        if (i >= 2 || j >= 2) {
          ASSERT_EQ(t->Tab[i][j].X, 0) << i << "," << j;
        }
      }
    }
    EXPECT_EQ(t->Tab[5][kMargin].X, 55);
    EXPECT_EQ(t->Tab[kMargin][5].X, 66);
    EXPECT_EQ(t->Tab[kMargin][kMargin].X, 88);
    EXPECT_EQ(t->Tab[5][kMargin].Color, 0) << "margins of unused lines are not coloured";
  }
}

TEST(Centra, KeepsAmountsOutsideTheUsedArea) {
  auto t = Task({30, 20}, {10, 40});
  t->Tab[0][2].X = 77;
  t->Tab[2][0].X = 78;
  const std::int8_t n[kOptions] = {0, 1, 0, 0, 0, 0};
  EXPECT_TRUE(CentraDistribution(*t, n));
  EXPECT_EQ(t->Tab[0][2].X, 77);
  EXPECT_EQ(t->Tab[2][0].X, 78);
}

}  // namespace
