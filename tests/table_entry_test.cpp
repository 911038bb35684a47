// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Typing numbers into the cells and the dimension prompt, driven through the
// event loop in the headless host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_harness.h"

namespace shell_test {
namespace {

using Entry = Program;

void Type(const std::string& keys) { headless::Keys(keys); }

struct DigitCase {
  const char* name;
  int focused;          // sub-field of data cell (0, 0)
  std::int32_t before;  // its value before typing
  const char* keys;
  std::int32_t after;
  const char* shown;  // its text in the cell, three characters
};

class DataCellDigits : public Entry, public ::testing::WithParamInterface<DigitCase> {};

std::int32_t Field(const CBunka& c, int focused) {
  switch (focused) {
    case 0:
      return c.C;
    case 1:
      return c.P;
    case 2:
      return c.M;
    default:
      return c.X;
  }
}

void SetField(CBunka& c, int focused, std::int32_t v) {
  switch (focused) {
    case 0:
      c.C = static_cast<std::uint16_t>(v);
      break;
    case 1:
      c.P = static_cast<std::uint16_t>(v);
      break;
    case 2:
      c.M = static_cast<std::uint16_t>(v);
      break;
    default:
      c.X = v;
      break;
  }
}

TEST_P(DataCellDigits, ReplaceThenAppendUpToThreeDigits) {
  const DigitCase& c = GetParam();
  CBunka& cell = Tabulka.Tab[0][0];
  SetField(cell, c.focused, c.before);
  cell.Focused = static_cast<std::int8_t>(c.focused);
  // Both options that show P and M are on, so every quarter is drawn.
  Nastaveni[MezniZpusobilost] = Nastaveni[SekNaklChar] = 1;
  // A cursor move first: the digits come after a command.
  headless::ExtendedKey(kRight);
  headless::ExtendedKey(kLeft);
  Type(c.keys);
  Start();
  EXPECT_EQ(Field(cell, c.focused), c.after);
  const Shot shot = Capture();
  const int dx[4] = {5, 35, 5, 35};
  const int dy[4] = {5, 5, 20, 20};
  EXPECT_TRUE(ShowsText(shot, CellX(0) + dx[c.focused], CellY(0) + dy[c.focused], c.shown, BLACK, YELLOW));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataCellDigits,
                         ::testing::Values(DigitCase{"replaces", 0, 45, "7", 7, "  7"},
                                           DigitCase{"appends", 0, 45, "712", 712, "712"},
                                           DigitCase{"fourth_digit_ignored", 0, 45, "7123", 712, "712"},
                                           DigitCase{"leading_zeros", 3, 0, "0005", 5, "  5"},
                                           DigitCase{"limit_on_the_value", 3, 0, "0057", 57, " 57"},
                                           DigitCase{"into_P", 1, 3, "99", 99, " 99"},
                                           DigitCase{"into_M", 2, 0, "100", 100, "100"},
                                           DigitCase{"into_M_full", 2, 0, "1009", 100, "100"}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

struct MarginCase {
  const char* name;
  int column, row;         // the margin cell
  std::vector<int> moves;  // scan codes that bring the cursor there
  const char* keys;
  std::int32_t after;
  const char* shown;  // five characters
};

class MarginDigits : public Entry, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(MarginDigits, TakeUpToFiveDigits) {
  const MarginCase& c = GetParam();
  for (int m : c.moves) headless::ExtendedKey(m);
  Type(c.keys);
  Start();
  ASSERT_EQ(Tabulka.Selected.X, c.column);
  ASSERT_EQ(Tabulka.Selected.Y, c.row);
  EXPECT_EQ(Tabulka.Tab[c.row][c.column].X, c.after);
  const int sx = c.column == kMargin ? Tabulka.DimX0 : c.column;
  const int sy = c.row == kMargin ? Tabulka.DimY0 : c.row;
  EXPECT_TRUE(ShowsText(Capture(), CellX(sx) + 15, CellY(sy) + 20, c.shown, BLACK, YELLOW));
}

const std::vector<int> kToMarginColumn(7, kRight);
const std::vector<int> kToMarginRow = {kRight, kRight, kDown, kDown, kDown, kDown, kDown, kDown, kDown};

INSTANTIATE_TEST_SUITE_P(
    Cases, MarginDigits,
    ::testing::Values(MarginCase{"availability", kMargin, 0, kToMarginColumn, "12345", 12345, "12345"},
                      MarginCase{"sixth_digit_ignored", kMargin, 0, kToMarginColumn, "123456", 12345,
                                 "12345"},
                      MarginCase{"capacity", 2, kMargin, kToMarginRow, "0305", 305, "  305"},
                      MarginCase{"largest", 2, kMargin, kToMarginRow, "99999", 99999, "99999"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Any command between digits ends the number; the next digit starts anew.
TEST_F(Entry, ACommandStartsANewNumber) {
  Type("12");
  headless::ExtendedKey(kLeft);  // a cursor key that leaves the cursor in column 0
  Type("3");
  Start();
  EXPECT_EQ(Tabulka.Tab[0][0].C, 3);
}

struct AssignmentCase {
  const char* keys;
  std::int32_t after;
};

class AssignmentDigits : public Entry, public ::testing::WithParamInterface<AssignmentCase> {};

// An assignment task holds 0 and 1 only; each such digit replaces the value.
TEST_P(AssignmentDigits, TakeOnlyZeroAndOne) {
  Tabulka.Tab[0][0].C = 1;
  Tabulka.Tab[0][kMargin].X = 1;
  headless::Key('p');
  Type(GetParam().keys);
  // The same digits into the availability of the first supplier.
  for (int i = 0; i < 7; ++i) headless::ExtendedKey(kRight);
  Type(GetParam().keys);
  Start();
  ASSERT_EQ(Nastaveni[Prirazovaci], 1);
  EXPECT_EQ(Tabulka.Tab[0][0].C, GetParam().after);
  EXPECT_EQ(Tabulka.Tab[0][kMargin].X, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, AssignmentDigits,
                         ::testing::Values(AssignmentCase{"1", 1}, AssignmentCase{"7", 1},
                                           AssignmentCase{"0", 0}, AssignmentCase{"01", 1},
                                           AssignmentCase{"10", 0}, AssignmentCase{"0789", 0}));

// A solved 2 x 2 task whose distribution adds up; typing a smaller amount into
// a cell makes its row and column margins red at the next command.
TEST_F(Entry, MarginsTurnRedAfterTypingIntoASolvedTask) {
  Tabulka.SetDim(2, 2);
  for (int i = 0; i < 2; ++i) {
    Tabulka.Tab[i][kMargin].X = 10;
    Tabulka.Tab[kMargin][i].X = 10;
    Tabulka.Tab[i][i].X = 10;
  }
  Tabulka.Solved = 1;
  Tabulka.Tab[0][0].Focused = 3;
  Type("5");
  headless::ExtendedKey(kRight);
  Start();
  ASSERT_EQ(Tabulka.Tab[0][0].X, 5);
  const Shot shot = Capture();
  // Row 0's availability and column 0's capacity no longer add up; row 1's
  // and column 1's still do.
  EXPECT_TRUE(ShowsText(shot, CellX(2) + 15, CellY(0) + 20, "   10", RED, WHITE));
  EXPECT_TRUE(ShowsText(shot, CellX(0) + 15, CellY(2) + 20, "   10", RED, WHITE));
  EXPECT_TRUE(ShowsText(shot, CellX(2) + 15, CellY(1) + 20, "   10", BLACK, WHITE));
  EXPECT_TRUE(ShowsText(shot, CellX(1) + 15, CellY(2) + 20, "   10", BLACK, WHITE));
}

struct DimensionCase {
  const char* name;
  std::vector<int> keys;  // 0 stands for the prefix of an extended key
  int suppliers, consumers;
};

class DimensionPrompt : public Entry, public ::testing::WithParamInterface<DimensionCase> {};

TEST_P(DimensionPrompt, SetsSuppliersByConsumers) {
  headless::Key('*');
  for (int k : GetParam().keys) headless::Key(k);
  Start();
  EXPECT_EQ(Tabulka.DimY, GetParam().suppliers);
  EXPECT_EQ(Tabulka.DimX, GetParam().consumers);
}

constexpr int kEnter = 13, kBs = 8;

INSTANTIATE_TEST_SUITE_P(
    Cases, DimensionPrompt,
    ::testing::Values(
        DimensionCase{"seven_by_twelve", {'0', '7', '1', '2', kEnter}, 7, 12},
        DimensionCase{"clamped_to_fifty", {'9', '9', '9', '9', kEnter}, 50, 50},
        DimensionCase{"single_digit_is_tens", {'5', kEnter}, 50, 1},
        DimensionCase{"empty_is_one_by_one", {kEnter}, 1, 1},
        DimensionCase{"blanks_at_tens", {' ', '3', ' ', '4', kEnter}, 3, 4},
        DimensionCase{"blank_at_units_ignored", {'0', ' ', '6', '0', '2', kEnter}, 6, 2},
        DimensionCase{"fifth_digit_ignored", {'0', '7', '1', '2', '3', kEnter}, 7, 12},
        DimensionCase{"backspace_units", {'1', '2', kBs, '5', kEnter}, 15, 1},
        DimensionCase{"backspace_back_over_the_jump", {'1', '2', '3', kBs, kBs, '4', kEnter}, 14, 1},
        DimensionCase{"backspace_at_first_place_ignored", {kBs, '0', '4', '0', '3', kEnter}, 4, 3},
        DimensionCase{"extended_keys_ignored", {'0', 0, kRight, '2', 0, 50, '0', '9', kEnter}, 2, 9},
        DimensionCase{"letters_ignored", {'0', 'a', '3', 'x', '1', '1', kEnter}, 3, 11}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(Entry, DimensionButtonOpensThePrompt) {
  headless::Click(kRozmer.cx(), kRozmer.cy());
  Type("0305\r");
  Start();
  EXPECT_EQ(Tabulka.DimY, 3);
  EXPECT_EQ(Tabulka.DimX, 5);
  EXPECT_EQ(CountTones(5000, 1), 1u);
}

TEST_F(Entry, PromptShowsTheDigitsInItsBox) {
  Type("*07");
  Start();  // the script runs out inside the prompt
  const Shot shot = Capture();
  EXPECT_EQ(shot[132 * kScreenWidth + 270], BLUE);
  EXPECT_EQ(shot[133 * kScreenWidth + 271], BLUE);
  EXPECT_EQ(shot[159 * kScreenWidth + 282], BLACK);
  EXPECT_TRUE(ShowsText(shot, 290, 144, "Rozmer :", BLACK, WHITE));
  EXPECT_TRUE(ShowsText(shot, 287, 164, "0", BLACK, WHITE));
  EXPECT_TRUE(ShowsText(shot, 297, 164, "7", BLACK, WHITE));
  EXPECT_TRUE(ShowsText(shot, 304, 164, " x ", BLACK, WHITE));
}

// Esc keeps dimension, values, cursor and the solved mark, and paints the
// table back over the box.
TEST_F(Entry, EscInThePromptChangesNothing) {
  Tabulka.Tab[3][4].C = 17;
  Tabulka.Tab[6][kMargin].X = 99;
  Tabulka.Solved = 1;
  headless::ExtendedKey(kRight);
  headless::ExtendedKey(kDown);
  Start();
  const Shot before = Capture();
  Type("*0312");
  headless::Key(27);
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Tabulka.DimX, 7);
  EXPECT_EQ(Tabulka.DimY, 7);
  EXPECT_EQ(Tabulka.Tab[3][4].C, 17);
  EXPECT_EQ(Tabulka.Tab[6][kMargin].X, 99);
  EXPECT_EQ(Tabulka.Selected.X, 1);
  EXPECT_EQ(Tabulka.Selected.Y, 1);
  EXPECT_EQ(Tabulka.Solved, 1);
  EXPECT_EQ(CompareRows(before, Capture()), "same");
}

}  // namespace
}  // namespace shell_test
