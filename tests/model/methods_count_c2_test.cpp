// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The working rates C2: which options compute them, the two formulas, and what
// is left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "methods/methods.h"
#include "tests/methods_fixture.h"

namespace {

using methods_test::Task;

// Runs CountC2 on small tables and compares every C2 of the used area with values worked out by
// hand. A table is built by Task and filled with P where the case needs it. Preset then marks each
// C2, CountC2 runs under one set of options, and WorkingRates reads the result back. The marker
// has to go in before the call, since it is what separates a cell that was skipped from one that
// was computed.
constexpr float kUntouched = 42.25f;

// Covers the whole array, margins included, so a stray write anywhere shows. The marker 42.25 is
// exact in binary, so it can be compared with ==.
void Preset(CTabulka& t) {
  for (auto& row : t.Tab)
    for (auto& c : row) c.C2 = kUntouched;
}

std::vector<float> WorkingRates(const CTabulka& t) {
  std::vector<float> v;
  for (int i = 0; i < t.DimY; ++i)
    for (int j = 0; j < t.DimX; ++j) v.push_back(t.Tab[i][j].C2);
  return v;
}

struct Case {
  const char* name;
  std::int8_t mezni, sek, repr;
  // Rates, secondary costs and limits, row by row; an empty p stands for zeros.
  std::vector<int> c, p, m;  // one row of two consumers, or two rows
  int rows;
  std::vector<float> c2;
};

void PrintTo(const Case& k, std::ostream* os) { *os << k.name; }

class CountC2Case : public ::testing::TestWithParam<Case> {};

TEST_P(CountC2Case, StoresTheRateOfTheOptions) {
  const Case& k = GetParam();
  // The number of columns follows from the rates: four rates in two rows make 2 x 2, two rates in
  // one row make 1 x 2.
  const int cols = static_cast<int>(k.c.size()) / k.rows;
  // The margins of 1 are only fillers and need not balance: a 1 x 2 case has one supplier against
  // two consumers.
  auto t = Task(std::vector<std::int32_t>(static_cast<std::size_t>(k.rows), 1),
                std::vector<std::int32_t>(static_cast<std::size_t>(cols), 1), k.c, k.m);
  for (int i = 0; i < k.rows; ++i)
    for (int j = 0; j < cols; ++j)
      t->Tab[i][j].P =
          static_cast<std::uint16_t>(k.p.empty() ? 0 : k.p[static_cast<std::size_t>(i * cols + j)]);
  Preset(*t);
  const std::int8_t n[kOptions] = {0, 1, k.mezni, k.sek, k.repr, 0};
  CountC2(*t, n);
  EXPECT_EQ(WorkingRates(*t), k.c2);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CountC2Case,
    ::testing::Values(
        Case{"SecondaryCostOverTheLimit", 1, 1, 0, {10, 10}, {7, 7}, {2, 0}, 1, {13.5f, 10.0f}},
        Case{"OnlyMezniKeepsTheValues", 1, 0, 0, {10, 10}, {7, 7}, {2, 0}, 1, {kUntouched, kUntouched}},
        Case{"OnlySekKeepsTheValues", 0, 1, 0, {10, 10}, {7, 7}, {2, 0}, 1, {kUntouched, kUntouched}},
        Case{"RowAndColumnMeansExplainTheRates", 0, 0, 1, {1, 2, 3, 4}, {}, {}, 2, {0, 0, 0, 0}},
        Case{"RepresentativeOfADiagonal", 0, 0, 1, {1, 0, 0, 1}, {}, {}, 2, {0.5f, -0.5f, -0.5f, 0.5f}},
        Case{"OneCellIsZero", 0, 0, 1, {9}, {}, {}, 1, {0}},
        // Both formulas apply: the representative rate, from C alone, wins.
        Case{"RepresentativeReplacesSecondaryCost",
             1,
             1,
             1,
             {1, 0, 0, 1},
             {5, 5, 5, 5},
             {1, 1, 1, 1},
             2,
             {0.5f, -0.5f, -0.5f, 0.5f}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The expected values are 4/9, 1/9 and -2/9: rate minus row mean minus column mean plus overall
// mean.
TEST(CountC2, RepresentativeIsWorkedOutInDoublePrecision) {
  // 3 x 3 with thirds: rounding each mean to single precision first would land
  // on another float than the exact value rounded once.
  auto t = Task({1, 1, 1}, {1, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::int8_t n[kOptions] = {0, 1, 0, 0, 1, 0};
  CountC2(*t, n);
  EXPECT_EQ(t->Tab[0][0].C2, static_cast<float>(((1.0 - 1.0 / 3) - 1.0 / 3) + 1.0 / 9));
  EXPECT_EQ(t->Tab[1][1].C2, static_cast<float>(((0.0 - 0.0 / 3) - 0.0 / 3) + 1.0 / 9));
  EXPECT_EQ(t->Tab[0][1].C2, static_cast<float>(((0.0 - 0.0 / 3) - 1.0 / 3) + 1.0 / 9));
}

TEST(CountC2, LeavesCellsOutsideTheUsedAreaAndTheMargins) {
  auto t = Task({1, 1}, {1, 1}, {1, 2, 3, 4}, {1, 1, 1, 1});
  // Were these rates counted, the means of row 0 and column 0 would move and the 0 expected at the
  // end would not come out: 1 - 1.5 - 2 + 2.5 = 0.
  t->Tab[0][2].C = 500;
  t->Tab[2][0].C = 500;
  Preset(*t);
  const std::int8_t n[kOptions] = {0, 1, 1, 1, 1, 0};
  CountC2(*t, n);
  // The bound is inclusive, so the margin row, the margin column and their corner are checked too.
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) {
      if (i < 2 && j < 2) continue;
      ASSERT_EQ(t->Tab[i][j].C2, kUntouched) << i << "," << j;
    }
  }
  EXPECT_EQ(t->Tab[0][0].C2, 0.0f) << "the rates outside do not enter the means";
}

TEST(CountC2, SwitchingReprezentantOffKeepsItsValues) {
  auto t = Task({1, 1}, {1, 1}, {1, 0, 0, 1});
  const std::int8_t on[kOptions] = {0, 1, 0, 0, 1, 0};
  CountC2(*t, on);
  // Recomputing would give 300 - 150 - 150 + 75.25 = 75.25 in this cell, and copying the plain
  // rate 300; the expected 0.5 rules out both.
  t->Tab[0][0].C = 300;  // an edit after the switch changes nothing by itself
  const std::int8_t off[kOptions] = {0, 1, 0, 0, 0, 0};
  CountC2(*t, off);
  EXPECT_EQ(WorkingRates(*t), (std::vector<float>{0.5f, -0.5f, -0.5f, 0.5f}));
}

}  // namespace
