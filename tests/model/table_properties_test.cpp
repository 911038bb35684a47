// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The task properties and the objective value, without the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "table/table.h"

namespace {

// Takes the suppliers first, as the case names do, and swaps them for SetDim, which wants the
// consumers first.
std::unique_ptr<CTabulka> Table(int suppliers, int consumers) {
  auto t = std::make_unique<CTabulka>();
  t->SetDim(consumers, suppliers);
  return t;
}

// a = (30, 20), b = (10, 25, 15).
std::unique_ptr<CTabulka> TwoByThree() {
  // Both margins add up to 50, so the table is balanced until a case changes one of them.
  auto t = Table(2, 3);
  t->Tab[0][kMargin].X = 30;
  t->Tab[1][kMargin].X = 20;
  t->Tab[kMargin][0].X = 10;
  t->Tab[kMargin][1].X = 25;
  t->Tab[kMargin][2].X = 15;
  return t;
}

// Fills one cell: rate c, amount x, secondary cost p, limit m. The limit comes last, so a case
// that sets just a limit has to pass zeros for the three values before it.
void Route(CTabulka& t, int i, int j, int c, int x, int p = 0, int m = 0) {
  t.Tab[i][j].C = static_cast<std::uint16_t>(c);
  t.Tab[i][j].X = x;
  t.Tab[i][j].P = static_cast<std::uint16_t>(p);
  t.Tab[i][j].M = static_cast<std::uint16_t>(m);
}

struct Case {
  const char* name;
  // A plain function pointer, which the lambdas below convert to because they capture nothing.
  // Each case thus builds a fresh table when the loop reaches it.
  std::unique_ptr<CTabulka> (*build)();
  // In the cases below, element 2 turns on the check of the limits and element 3 the secondary
  // cost; the maximising case swaps the values of elements 0 and 1.
  std::int8_t options[kOptions];
  bool balanced, secondarily_balanced, degenerate;
  std::int64_t objective;
};

// The cases keep a row each, as they were laid out by hand.
// clang-format off
const Case kCases[] = {
    {"new 7 x 7 table", [] { return Table(7, 7); }, {0, 1, 0, 0, 0, 0}, true, false, true, 0},
    {"2 x 3 with four used routes",
     [] {
       auto t = TwoByThree();
       // Four used routes are 2 + 3 - 1, the number at which the task stops being degenerate. The
       // amounts also fill both margins, for example 20 + 5 = 25 in column 1.
       Route(*t, 0, 0, 2, 10);
       Route(*t, 0, 1, 3, 20);
       Route(*t, 1, 1, 1, 5);
       Route(*t, 1, 2, 4, 15);
       return t;
     },
     {0, 1, 0, 0, 0, 0}, true, false, false, 20 + 60 + 5 + 60},
    {"2 x 3 with three used routes",
     [] {
       auto t = TwoByThree();
       // Three used routes are one short of 2 + 3 - 1 = 4, hence degenerate. Row 1 sends 15 of its
       // 20, yet the task stays balanced, since that compares the margins and not the amounts.
       Route(*t, 0, 0, 2, 10);
       Route(*t, 0, 1, 3, 20);
       Route(*t, 1, 2, 4, 15);
       return t;
     },
     {0, 1, 0, 0, 0, 0}, true, false, true, 20 + 60 + 60},
    {"an amount on a route of rate 0 counts for nothing",
     [] {
       auto t = TwoByThree();
       Route(*t, 0, 0, 2, 10);
       Route(*t, 0, 1, 3, 20);
       Route(*t, 1, 2, 4, 15);
       // A fourth route with an amount, but its rate is 0, so it neither raises the count of used
       // routes to 4 nor adds to the 140.
       Route(*t, 1, 1, 0, 40);
       return t;
     },
     {0, 1, 0, 0, 0, 0}, true, false, true, 140},
    {"a rate without an amount counts for nothing",
     [] {
       auto t = TwoByThree();
       Route(*t, 0, 0, 2, 10);
       Route(*t, 0, 1, 3, 20);
       Route(*t, 1, 2, 4, 15);
       Route(*t, 1, 0, 9, 0);
       return t;
     },
     {0, 1, 0, 0, 0, 0}, true, false, true, 140},
    {"unequal totals",
     [] {
       auto t = TwoByThree();
       // The availabilities now total 30 + 21 = 51 against 50 required.
       t->Tab[1][kMargin].X = 21;
       return t;
     },
     {0, 1, 0, 0, 0, 0}, false, false, true, 0},
    {"limits all 0 with a margin above 0",
     [] { return TwoByThree(); }, {0, 1, 1, 0, 0, 0}, true, false, true, 0},
    {"1 x 1 with the limit equal to the margins",
     [] {
       auto t = Table(1, 1);
       t->Tab[0][kMargin].X = 10;
       t->Tab[kMargin][0].X = 10;
       // The limit 10 just carries the margin 10 in both the row and the column; equality is
       // enough.
       Route(*t, 0, 0, 0, 0, 0, 10);
       return t;
     },
     {0, 1, 1, 0, 0, 0}, true, true, true, 0},
    {"1 x 1 with the limit one below the margins",
     [] {
       auto t = Table(1, 1);
       t->Tab[0][kMargin].X = 10;
       t->Tab[kMargin][0].X = 10;
       Route(*t, 0, 0, 0, 0, 0, 9);
       return t;
     },
     {0, 1, 1, 0, 0, 0}, true, false, true, 0},
    {"limits that fit but the option off",
     [] {
       auto t = Table(1, 1);
       t->Tab[0][kMargin].X = 10;
       t->Tab[kMargin][0].X = 10;
       // The same table as the one that fits above, but without the option the result is false
       // whatever the limits are.
       Route(*t, 0, 0, 0, 0, 0, 10);
       return t;
     },
     {0, 1, 0, 0, 0, 0}, true, false, true, 0},
    {"every row fits its limits, one column does not",
     [] {
       // Row limits 30 and 20 carry the availabilities; column 1 has 25 to
       // carry but limits of only 24.
       auto t = TwoByThree();
       // Rows: 10 + 20 = 30 and 4 + 16 = 20, both enough. Columns: 10 for 10, 20 + 4 = 24 for 25,
       // and 16 for 15, so the check has to look at columns as well as rows.
       Route(*t, 0, 0, 0, 0, 0, 10);
       Route(*t, 0, 1, 0, 0, 0, 20);
       Route(*t, 1, 1, 0, 0, 0, 4);
       Route(*t, 1, 2, 0, 0, 0, 16);
       return t;
     },
     {0, 1, 1, 0, 0, 0}, true, false, true, 0},
    {"secondary cost counted once per used route",
     [] {
       auto t = Table(1, 2);
       Route(*t, 0, 0, 3, 10, 50);
       // This route has a secondary cost but no amount, so its 50 is not added: 3 * 10 + 50 = 80.
       Route(*t, 0, 1, 7, 0, 50);
       return t;
     },
     {0, 1, 0, 1, 0, 0}, true, false, true, 80},
    {"secondary cost ignored with the option off",
     [] {
       auto t = Table(1, 2);
       Route(*t, 0, 0, 3, 10, 50);
       return t;
     },
     {0, 1, 0, 0, 0, 0}, true, false, true, 30},
    {"the same value when maximising",
     [] {
       auto t = Table(1, 2);
       // Maximising changes neither the sign nor the sum: still 3 * 10 + 50 = 80.
       Route(*t, 0, 0, 3, 10, 50);
       return t;
     },
     {1, 0, 0, 1, 0, 0}, true, false, true, 80},
    {"a 50 x 50 table past the 32-bit range",
     [] {
       auto t = Table(50, 50);
       for (int i = 0; i < 50; ++i)
         for (int j = 0; j < 50; ++j) Route(*t, i, j, 999, 99999, 999);
       return t;
     },
     {0, 1, 0, 1, 0, 0}, true, false, false, 249747502500LL + 2500 * 999},
};
// clang-format on

TEST(ComputeProperties, Cases) {
  for (const Case& c : kCases) {
    // Puts the name of the case into a failure message, since the whole list runs as a single
    // test.
    SCOPED_TRACE(c.name);
    const auto t = c.build();
    const TaskProperties p = ComputeProperties(*t, c.options);
    EXPECT_EQ(p.balanced, c.balanced);
    EXPECT_EQ(p.secondarily_balanced, c.secondarily_balanced);
    EXPECT_EQ(p.degenerate, c.degenerate);
    EXPECT_EQ(p.objective, c.objective);
  }
}

// Cells outside the used area keep their values but take no part.
TEST(ComputeProperties, OnlyTheUsedAreaCounts) {
  auto t = Table(3, 3);
  Route(*t, 2, 2, 5, 100);
  t->Tab[2][kMargin].X = 100;
  t->Tab[kMargin][2].X = 100;
  // Shrinking leaves cell [2][2] and its margins filled but outside the area. If the cell were
  // still counted, the objective would be 5 * 100 = 500.
  t->SetDim(2, 2);
  const std::int8_t options[kOptions] = {0, 1, 0, 0, 0, 0};
  const TaskProperties p = ComputeProperties(*t, options);
  EXPECT_TRUE(p.balanced);
  EXPECT_EQ(p.objective, 0);
}

}  // namespace
