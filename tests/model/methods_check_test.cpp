// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The input check without the screen: the first faulty line, the totals and
// whether a fictitious line is needed and can be added.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

#include "methods/methods.h"
#include "tests/methods_fixture.h"

namespace {

using methods_test::Task;

struct Case {
  const char* name;
  std::vector<std::int32_t> a, b;
  InputState state;
  int faulty_line;
  std::int64_t sa, sb;
  std::int32_t x = 0;  // the margin of the fictitious line
};

void PrintTo(const Case& k, std::ostream* os) { *os << k.name; }

class CheckCase : public ::testing::TestWithParam<Case> {};

TEST_P(CheckCase, FindsWhatTheCheckReports) {
  const Case& k = GetParam();
  auto t = Task(k.a, k.b);
  // Margins of unused lines never count.
  t->Tab[t->DimY][kMargin].X = 0;
  t->Tab[kMargin][t->DimX].X = 0;
  const InputCheck r = CheckInput(*t);
  EXPECT_EQ(r.state, k.state);
  EXPECT_EQ(r.faulty_line, k.faulty_line);
  if (k.state != InputState::ZeroAvailability && k.state != InputState::ZeroCapacity) {
    EXPECT_EQ(r.sa, k.sa);
    EXPECT_EQ(r.sb, k.sb);
  }
  EXPECT_EQ(r.x, k.x);
}

const std::vector<std::int32_t> k50Ones(50, 1);
constexpr std::int32_t kMax = 2147483647;

std::vector<std::int32_t> With(std::vector<std::int32_t> v, std::size_t at, std::int32_t x) {
  v[at] = x;
  return v;
}

// The cases keep a row each, as they were laid out by hand.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tasks, CheckCase,
    ::testing::Values(
        Case{"Balanced", {30, 20}, {10, 40}, InputState::Balanced, -1, 50, 50},
        Case{"FirstFaultySupplierBeforeConsumers", {5, 0, 5, 0}, {0, 10}, InputState::ZeroAvailability, 1, 0, 0},
        Case{"SupplierTwelve", With(std::vector<std::int32_t>(12, 3), 11, 0), {36}, InputState::ZeroAvailability,
             11, 0, 0},
        Case{"NegativeAvailability", {-4, 9}, {5}, InputState::ZeroAvailability, 0, 0, 0},
        Case{"ZeroCapacity", {10}, {4, 6, 0}, InputState::ZeroCapacity, 2, 0, 0},
        Case{"MoreAvailability", {40, 30}, {25, 25}, InputState::AddConsumer, -1, 70, 50, 20},
        Case{"MoreCapacity", {10}, {25, 25}, InputState::AddSupplier, -1, 10, 50, 40},
        Case{"TotalsPast32Bits", {kMax, kMax, 2}, {kMax, kMax, 1}, InputState::AddConsumer, -1,
             4294967296, 4294967295, 1},
        Case{"DifferenceOfTheLargestMargin", {kMax, 1}, {1}, InputState::AddConsumer, -1, 2147483648, 1, kMax},
        Case{"DifferenceNoMarginHolds", {kMax, 2}, {1}, InputState::ConsumerTooLarge, -1, 2147483649, 1},
        Case{"ShortfallNoMarginHolds", {1, 1}, {kMax, kMax}, InputState::SupplierTooLarge, -1, 2, 4294967294},
        // Too large is the answer even where there is no room either.
        Case{"TooLargeBeforeFull", {kMax, kMax}, std::vector<std::int32_t>(50, 1), InputState::ConsumerTooLarge, -1,
             4294967294, 50},
        Case{"FiftyConsumersCannotGrow", {51}, k50Ones, InputState::ConsumersFull, -1, 51, 50},
        Case{"FiftySuppliersCannotGrow", k50Ones, {51}, InputState::SuppliersFull, -1, 50, 51},
        Case{"FiftyConsumersMayStillGetASupplier", {49}, k50Ones, InputState::AddSupplier, -1, 49, 50, 1},
        Case{"FiftySuppliersMayStillGetAConsumer", k50Ones, {49}, InputState::AddConsumer, -1, 50, 49, 1}),
    [](const auto& case_info) { return std::string(case_info.param.name); });
// clang-format on

TEST(CheckTexts, RefusalsFitTheStatusLine) {
  for (const char* text : {kConsumersFull, kSuppliersFull, kConsumerTooLarge, kSupplierTooLarge,
                           kAddConsumerQuestion, kAddSupplierQuestion, kNotSolved})
    EXPECT_LE(std::strlen(text), 77u) << text;
}

}  // namespace

namespace {

// The fictitious line: a new last column or row with the difference as its
// margin and the typed rate on every used line; the rest of the table kept.
TEST(FictitiousLine, ConsumerAndSupplierGrowTheTableByOneLine) {
  auto t = Task({40, 30}, {25, 25});
  t->Tab[1][1].C = 7;
  ASSERT_TRUE(AddFictitiousLine(*t, 0, 20, 5));
  EXPECT_EQ(t->DimX, 3);
  EXPECT_EQ(t->Tab[kMargin][2].X, 20);
  EXPECT_EQ(t->Tab[0][2].C, 5);
  EXPECT_EQ(t->Tab[1][2].C, 5);
  EXPECT_EQ(t->Tab[2][2].C, 0) << "only the used rows get the rate";
  EXPECT_EQ(t->Tab[1][1].C, 7);
  EXPECT_EQ(t->Tab[0][kMargin].X, 40);

  ASSERT_TRUE(AddFictitiousLine(*t, 1, 9, 1));
  EXPECT_EQ(t->DimY, 3);
  EXPECT_EQ(t->Tab[2][kMargin].X, 9);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(t->Tab[2][j].C, 1);
  EXPECT_EQ(t->Selected.X, 0);
  EXPECT_EQ(t->Solved, 0);
}

TEST(FictitiousLine, NoRoomOnASideOfFiftyLeavesTheTable) {
  auto t = Task(std::vector<std::int32_t>(50, 1), {60});
  t->Solved = 1;
  EXPECT_FALSE(AddFictitiousLine(*t, 1, 10, 3));
  EXPECT_EQ(t->DimY, 50);
  EXPECT_EQ(t->Solved, 1);
  EXPECT_TRUE(AddFictitiousLine(*t, 0, 10, 3)) << "the other side still has room";
  EXPECT_EQ(t->DimX, 2);
}

}  // namespace
