// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The drawn task table: frame, grid, numbers, cursor, moves and scrolling.
//
// Sections: the frame, grid and margin cells; the cursor and its steps;
// scrolling; the numbers of a cell and their short forms; the sub-field
// frames; the margins' colours once solved; the properties panel.
#include <gtest/gtest.h>

#include <string>

#include "pixel_probe.h"
#include "platform/host.h"
#include "table/table.h"

namespace {

using probe::ColoursAre;
using probe::ColoursIn;
using probe::PixelIs;
using probe::RegionIs;
using probe::ShowsText;

constexpr char kLeft = 0, kRight = 1, kUp = 2, kDown = 3;

// Origin of the screen cell at visible column sc, row sr.
int X0(int sc) { return Tabulka.PocX + 64 * sc + 38; }
int Y0(int sr) { return Tabulka.PocY + 33 * sr + 23; }

class TableDrawTest : public probe::ScreenTest {
 protected:
  void Dimension(int suppliers, int consumers) {
    Tabulka.SetDim(consumers, suppliers);
    Tabulka.DrawAll();
  }
  void Steps(const std::string& dirs) {
    for (char d : dirs) Tabulka.Move(d == 'L' ? kLeft : d == 'R' ? kRight : d == 'U' ? kUp : kDown);
  }
};

TEST_F(TableDrawTest, SevenBySevenFrameGridAndFirstCell) {
  Tabulka.DrawAll();
  for (auto [x, y] : {std::pair{44, 23}, {595, 311}, {45, 24}, {594, 310}, {300, 23}, {44, 200}})
    EXPECT_TRUE(PixelIs(x, y, BLUE));
  EXPECT_TRUE(PixelIs(43, 23, CYAN));
  EXPECT_TRUE(PixelIs(596, 311, CYAN));
  EXPECT_TRUE(PixelIs(44, 312, CYAN));
  EXPECT_TRUE(PixelIs(46, 25, WHITE));
  EXPECT_TRUE(PixelIs(79, 30, BLACK));   // right of the label column
  EXPECT_TRUE(PixelIs(300, 43, BLACK));  // under the header row
  EXPECT_TRUE(PixelIs(81, 60, BLACK));   // first vertical grid line
  EXPECT_TRUE(PixelIs(100, 45, BLACK));  // first horizontal grid line
  EXPECT_TRUE(PixelIs(80, 60, WHITE));
  // The cursor on the first cell with its green C sub-field.
  EXPECT_TRUE(PixelIs(82, 46, GREEN));
  EXPECT_TRUE(PixelIs(112, 61, GREEN));
  EXPECT_TRUE(PixelIs(113, 46, YELLOW));
  EXPECT_TRUE(PixelIs(144, 77, YELLOW));
  EXPECT_TRUE(PixelIs(145, 77, BLACK));
  EXPECT_TRUE(PixelIs(146, 47, WHITE));
  EXPECT_TRUE(ShowsText(87, 51, "  0", BLACK));
  EXPECT_TRUE(ShowsText(117, 66, "  0", BLACK));
  // Labels.
  EXPECT_TRUE(ShowsText(44 + 59, 30, " O1", BLACK));
  EXPECT_TRUE(ShowsText(44 + 64 * 6 + 59, 30, " O7", BLACK));
  EXPECT_TRUE(ShowsText(44 + 64 * 7 + 59, 30, " a ", BLACK));
  EXPECT_TRUE(ShowsText(51, 23 + 35, " D1", BLACK));
  EXPECT_TRUE(ShowsText(51, 23 + 33 * 7 + 35, " b ", BLACK));
  // The crossing of the margins stays empty.
  EXPECT_TRUE(ColoursAre(530, 277, 593, 309, {WHITE}));
}

TEST_F(TableDrawTest, MarginCellsReachTheFrame) {
  Tabulka.DrawAll();
  Steps("RRRRRRR");
  ASSERT_EQ(Tabulka.Selected.X, kMargin);
  EXPECT_TRUE(RegionIs(530, 46, 593, 46, YELLOW));
  EXPECT_TRUE(RegionIs(530, 46, 530, 77, YELLOW));
  EXPECT_TRUE(PixelIs(529, 46, BLACK));
  EXPECT_TRUE(PixelIs(594, 46, BLUE));
  EXPECT_TRUE(PixelIs(530, 78, BLACK));
  Steps("LDDDDDDD");
  ASSERT_EQ(Tabulka.Selected.Y, kMargin);
  ASSERT_EQ(Tabulka.Selected.X, 6);
  EXPECT_TRUE(RegionIs(466, 277, 466, 309, YELLOW));
  EXPECT_TRUE(RegionIs(466, 277, 528, 277, YELLOW));
  EXPECT_TRUE(PixelIs(466, 276, BLACK));
  EXPECT_TRUE(PixelIs(466, 310, BLUE));
  EXPECT_TRUE(PixelIs(529, 300, BLACK));
}

struct Walk {
  const char* name;
  int suppliers, consumers;
  int from_x, from_y;
  const char* steps;
  int to_x, to_y;
};

const Walk kWalks[] = {
    {"right into the margin column", 3, 4, 3, 1, "R", kMargin, 1},
    {"right in the margin column", 3, 4, kMargin, 1, "R", kMargin, 1},
    {"left out of the margin column", 3, 4, kMargin, 1, "L", 3, 1},
    {"down into the margin row", 3, 4, 2, 2, "D", 2, kMargin},
    {"down in the margin row", 3, 4, 2, kMargin, "D", 2, kMargin},
    {"up out of the margin row", 3, 4, 2, kMargin, "U", 2, 2},
    {"down in the margin column at the last row", 3, 4, kMargin, 2, "D", kMargin, 2},
    {"right in the margin row at the last column", 3, 4, 3, kMargin, "R", 3, kMargin},
    {"left in column 0", 3, 4, 0, 1, "L", 0, 1},
    {"up in row 0", 3, 4, 1, 0, "U", 1, 0},
    {"round the table", 2, 2, 0, 0, "RRDDLLUU", 0, 0},
    {"up the margin column", 3, 4, kMargin, 2, "UUU", kMargin, 0},
};

// The cursor never reaches the corner, which has no cell on the screen.
TEST_F(TableDrawTest, CursorSteps) {
  for (const Walk& w : kWalks) {
    SCOPED_TRACE(w.name);
    Tabulka.SetDim(w.consumers, w.suppliers);
    Tabulka.Selected = {static_cast<std::int16_t>(w.from_x), static_cast<std::int16_t>(w.from_y)};
    Tabulka.DrawAll();
    Steps(w.steps);
    EXPECT_EQ(Tabulka.Selected.X, w.to_x);
    EXPECT_EQ(Tabulka.Selected.Y, w.to_y);
    EXPECT_EQ(Tabulka.MovedX, 0);
    EXPECT_EQ(Tabulka.MovedY, 0);
  }
}

// A step repaints the old cell white and the new one yellow, and nothing else.
TEST_F(TableDrawTest, StepRepaintsOnlyTheTwoCells) {
  Tabulka.DrawAll();
  setfillstyle(SOLID_FILL, MAGENTA);
  bar(X0(4) + 50, Y0(4) + 2, X0(4) + 52, Y0(4) + 4);
  Steps("R");
  EXPECT_TRUE(PixelIs(X0(4) + 51, Y0(4) + 3, MAGENTA));
  EXPECT_TRUE(ColoursAre(X0(0), Y0(0), X0(0) + 62, Y0(0) + 31, {WHITE, BLACK}));
  EXPECT_TRUE(PixelIs(X0(1), Y0(1) - 1, BLACK));
  EXPECT_TRUE(PixelIs(X0(1), Y0(0), GREEN));
  EXPECT_TRUE(PixelIs(X0(1) + 62, Y0(0) + 31, YELLOW));
  Steps("L");
  EXPECT_TRUE(PixelIs(X0(4) + 51, Y0(4) + 3, MAGENTA));
  EXPECT_TRUE(ColoursAre(X0(1), Y0(0), X0(1) + 62, Y0(0) + 31, {WHITE, BLACK}));
  // Standing still still repaints the cell.
  setfillstyle(SOLID_FILL, MAGENTA);
  bar(X0(0) + 50, Y0(0) + 2, X0(0) + 52, Y0(0) + 4);
  Steps("L");
  EXPECT_TRUE(PixelIs(X0(0) + 51, Y0(0) + 3, YELLOW));
}

void ExpectColumnLabels(int first) {
  for (int sc = 0; sc < 7; ++sc) {
    const int j = first + sc;
    const std::string label = j < 9 ? " O" + std::to_string(j + 1) : "O" + std::to_string(j + 1);
    EXPECT_TRUE(ShowsText(Tabulka.PocX + 64 * sc + 59, Tabulka.PocY + 7, label.c_str(), BLACK)) << label;
  }
}

TEST_F(TableDrawTest, TenConsumersScrollOneColumnAtATime) {
  Dimension(7, 10);
  Tabulka.Tab[0][9].C = 99;
  Steps("RRRRRR");
  EXPECT_EQ(Tabulka.MovedX, 0);
  Steps("R");
  EXPECT_EQ(Tabulka.Selected.X, 7);
  EXPECT_EQ(Tabulka.MovedX, 1);
  ExpectColumnLabels(1);
  EXPECT_TRUE(PixelIs(X0(6), Y0(0), GREEN));
  Steps("RR");
  EXPECT_EQ(Tabulka.MovedX, 3);
  ExpectColumnLabels(3);
  EXPECT_TRUE(ShowsText(X0(6) + 5, Y0(0) + 5, " 99", BLACK));
  Steps("R");
  EXPECT_EQ(Tabulka.Selected.X, kMargin);
  EXPECT_EQ(Tabulka.MovedX, 3);
  EXPECT_TRUE(PixelIs(X0(7) + 63, Y0(0), YELLOW));
  Steps("L");
  EXPECT_EQ(Tabulka.Selected.X, 9);
  EXPECT_EQ(Tabulka.MovedX, 3);
  EXPECT_TRUE(PixelIs(X0(6), Y0(0), GREEN));
  Steps("LLLLLL");
  EXPECT_EQ(Tabulka.Selected.X, 3);
  EXPECT_EQ(Tabulka.MovedX, 3);
  Steps("L");
  EXPECT_EQ(Tabulka.Selected.X, 2);
  EXPECT_EQ(Tabulka.MovedX, 2);
  ExpectColumnLabels(2);
  EXPECT_TRUE(PixelIs(X0(0), Y0(0), GREEN));
  Steps("LL");
  EXPECT_EQ(Tabulka.MovedX, 0);
  Steps("L");
  EXPECT_EQ(Tabulka.Selected.X, 0);
  EXPECT_EQ(Tabulka.MovedX, 0);
}

TEST_F(TableDrawTest, FiftyByFiftyScrollsBothWaysAndTheMarginRowFollows) {
  Dimension(50, 50);
  Tabulka.Tab[kMargin][49].X = 12345;
  for (int k = 0; k < 49; ++k) Steps("RD");
  EXPECT_EQ(Tabulka.MovedX, 43);
  EXPECT_EQ(Tabulka.MovedY, 43);
  Steps("D");
  EXPECT_EQ(Tabulka.Selected.Y, kMargin);
  EXPECT_TRUE(ShowsText(X0(6) + 15, Y0(7) + 20, "12345", BLACK));
  EXPECT_TRUE(ShowsText(Tabulka.PocX + 7, Tabulka.PocY + 33 * 6 + 35, "D50", BLACK));
}

// Scrolling redraws the grid, so a cell outside the two moved ones is painted anew.
TEST_F(TableDrawTest, ScrollRedrawsTheWholeGrid) {
  Dimension(7, 8);
  setfillstyle(SOLID_FILL, MAGENTA);
  bar(X0(3) + 50, Y0(4) + 2, X0(3) + 52, Y0(4) + 4);
  Steps("RRRRRRR");
  EXPECT_EQ(Tabulka.MovedX, 1);
  EXPECT_TRUE(PixelIs(X0(3) + 51, Y0(4) + 3, WHITE));
}

TEST_F(TableDrawTest, FillWithoutMarkDrawsNoCursor) {
  Tabulka.DrawAll();
  Tabulka.Fill(0);
  EXPECT_FALSE(ColoursIn(44, 23, 595, 311).contains(YELLOW));
  EXPECT_FALSE(ColoursIn(44, 23, 595, 311).contains(GREEN));
}

TEST_F(TableDrawTest, DataCellShowsRateAndAmountAndTheOptionalQuarters) {
  Tabulka.Tab[0][1] = CBunka{45, 7, 8, 120, 0.0f, 0, 0};
  Tabulka.DrawAll();
  const int x0 = X0(1);
  const int y0 = Y0(0);
  EXPECT_TRUE(ShowsText(x0 + 5, y0 + 5, " 45", BLACK));
  EXPECT_TRUE(ShowsText(x0 + 35, y0 + 20, "120", BLACK));
  EXPECT_TRUE(ColoursAre(x0 + 32, y0 + 1, x0 + 61, y0 + 14, {WHITE}));
  EXPECT_TRUE(ColoursAre(x0 + 1, y0 + 17, x0 + 29, y0 + 30, {WHITE}));
  Nastaveni[MezniZpusobilost] = 1;
  Nastaveni[SekNaklChar] = 1;
  Tabulka.DrawAll();
  EXPECT_TRUE(ShowsText(x0 + 35, y0 + 5, "  8", BLACK));
  EXPECT_TRUE(ShowsText(x0 + 5, y0 + 20, "  7", BLACK));
}

struct Large {
  std::int32_t amount;
  const char* text;
};

// A large allocation is never shown as a cut number.
TEST_F(TableDrawTest, LargeAmountsShowTheirShortForm) {
  const Large cases[] = {{3000, "3k0"},  {3456, "3k4"},   {12345, "12k"},
                         {99999, "99k"}, {150000, "***"}, {-3, "***"}};
  for (const Large& c : cases) {
    Tabulka.Tab[0][2].X = c.amount;
    Tabulka.DrawAll();
    EXPECT_TRUE(ShowsText(X0(2) + 35, Y0(0) + 20, c.text, BLACK)) << c.amount;
  }
}

// The fictitious line's margin may pass 99999; it starts further left, whole.
TEST_F(TableDrawTest, LargeMarginsShowInFull) {
  Tabulka.Tab[3][kMargin].X = 4999950;
  Tabulka.Tab[kMargin][3].X = 123456;
  Tabulka.Tab[kMargin][4].X = 305;
  Tabulka.DrawAll();
  EXPECT_TRUE(ShowsText(X0(7) + 3, Y0(3) + 20, "4999950", BLACK));
  EXPECT_TRUE(ColoursAre(X0(7), Y0(3) + 20, X0(7) + 2, Y0(3) + 27, {WHITE}));
  EXPECT_TRUE(ShowsText(X0(3) + 7, Y0(7) + 20, "123456", BLACK));
  EXPECT_TRUE(ShowsText(X0(4) + 15, Y0(7) + 20, "  305", BLACK));
}

TEST_F(TableDrawTest, FocusFramesTheSubFieldThatTakesDigits) {
  const struct {
    int focused;
    int x1, y1, x2, y2;  // the green frame from the cell origin
  } cases[] = {{0, 0, 0, 30, 15}, {1, 31, 0, 62, 15}, {2, 0, 16, 30, 31}, {3, 31, 16, 62, 31}};
  for (const auto& c : cases) {
    Tabulka.Tab[0][0].Focused = static_cast<std::int8_t>(c.focused);
    Tabulka.DrawAll();
    const int x0 = X0(0);
    const int y0 = Y0(0);
    SCOPED_TRACE(c.focused);
    EXPECT_TRUE(RegionIs(x0 + c.x1, y0 + c.y1, x0 + c.x2, y0 + c.y1, GREEN));
    EXPECT_TRUE(RegionIs(x0 + c.x1, y0 + c.y2, x0 + c.x2, y0 + c.y2, GREEN));
    EXPECT_TRUE(RegionIs(x0 + c.x1, y0 + c.y1, x0 + c.x1, y0 + c.y2, GREEN));
    EXPECT_TRUE(RegionIs(x0 + c.x2, y0 + c.y1, x0 + c.x2, y0 + c.y2, GREEN));
    // One green frame of 2 x 31 + 2 x 16 - 4 pixels, no other green.
    int green = 0;
    for (int y = y0; y <= y0 + 31; ++y)
      for (int x = x0; x <= x0 + 62; ++x) green += headless::Pixel(x, y) == GREEN;
    EXPECT_EQ(green, 2 * 31 + 2 * 16 + (c.x2 - c.x1 == 31 ? 2 : 0) - 4);
  }
}

// 2 x 2: a = (10, 5), b = (10, 5); the distribution leaves 2 of the second
// supplier and of the second consumer.
class SolvedMargins : public TableDrawTest {
 protected:
  void SetUp() override {
    TableDrawTest::SetUp();
    Tabulka.SetDim(2, 2);
    Tabulka.Tab[0][kMargin].X = 10;
    Tabulka.Tab[1][kMargin].X = 5;
    Tabulka.Tab[kMargin][0].X = 10;
    Tabulka.Tab[kMargin][1].X = 5;
    Tabulka.Tab[0][0].X = 10;
    Tabulka.Tab[1][1].X = 3;
  }
  void ExpectMargins(int row1_and_column1, int row0_and_column0) {
    EXPECT_TRUE(ShowsText(X0(2) + 15, Y0(1) + 20, "    5", row1_and_column1));
    EXPECT_TRUE(ShowsText(X0(1) + 15, Y0(2) + 20, "    5", row1_and_column1));
    EXPECT_TRUE(ShowsText(X0(2) + 15, Y0(0) + 20, "   10", row0_and_column0));
    EXPECT_TRUE(ShowsText(X0(0) + 15, Y0(2) + 20, "   10", row0_and_column0));
  }
};

TEST_F(SolvedMargins, RedWhereTheDistributionFallsShort) {
  Tabulka.Solved = 1;
  Tabulka.Fill(0);
  ExpectMargins(RED, BLACK);
  EXPECT_EQ(Tabulka.Tab[1][kMargin].Color, RED);
  EXPECT_EQ(Tabulka.Tab[0][kMargin].Color, BLACK);
}

TEST_F(SolvedMargins, BlackAgainOnceTheAllocationsAddUp) {
  Tabulka.Solved = 1;
  Tabulka.Fill(0);
  Tabulka.Tab[1][1].X = 5;
  Tabulka.Fill(0);
  ExpectMargins(BLACK, BLACK);
  EXPECT_EQ(Tabulka.Tab[1][kMargin].Color, BLACK);
}

TEST_F(SolvedMargins, BlackWhileNotSolvedWhateverTheColour) {
  Tabulka.Tab[1][kMargin].Color = RED;
  Tabulka.Tab[kMargin][1].Color = RED;
  Tabulka.Fill(0);
  ExpectMargins(BLACK, BLACK);
}

struct Panel {
  const char* name;
  void (*setup)();
  int colours[3];
  const char* objective;
};

const Panel kPanels[] = {
    {"new task", [] {}, {BLACK, LIGHTGRAY, BLACK}, "0"},
    {"secondarily balanced, not degenerate",
     [] {
       Nastaveni[MezniZpusobilost] = 1;
       Tabulka.SetDim(1, 1);
       Tabulka.Tab[0][kMargin].X = 10;
       Tabulka.Tab[kMargin][0].X = 10;
       Tabulka.Tab[0][0] = CBunka{3, 10, 0, 10, 0.0f, 0, 0};
     },
     {BLACK, BLACK, LIGHTGRAY},
     "30"},
    {"unbalanced", [] { Tabulka.Tab[0][kMargin].X = 4; }, {LIGHTGRAY, LIGHTGRAY, BLACK}, "0"},
    {"objective past 32 bits",
     [] {
       Tabulka.SetDim(50, 50);
       for (int i = 0; i < 50; ++i)
         for (int j = 0; j < 50; ++j) Tabulka.Tab[i][j] = CBunka{999, 0, 0, 99999, 0.0f, 0, 0};
     },
     {BLACK, LIGHTGRAY, LIGHTGRAY},
     "249747502500"},
};

TEST_F(TableDrawTest, PropertiesPanelAndObjectiveValue) {
  const char* const labels[3] = {"Vyrovnana uloha", "Sek. vyrovnana uloha", "Degenerovana uloha"};
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.name);
    ClearCells(Tabulka);
    Tabulka.SetDim(7, 7);
    Nastaveni[MezniZpusobilost] = 0;
    p.setup();
    setfillstyle(SOLID_FILL, MAGENTA);
    bar(475, 385, 639, 405);
    Tabulka.Vlastnosti();
    for (int k = 0; k < 3; ++k)
      EXPECT_TRUE(ShowsText(450, 329 + 15 * k, labels[k], p.colours[k])) << labels[k];
    EXPECT_TRUE(ShowsText(480, 390, p.objective, BLACK));
    EXPECT_EQ(ColoursIn(475, 385, 639, 405), (std::set<int>{CYAN, BLACK}));
    EXPECT_TRUE(ColoursAre(442, 322, 449, 374, {WHITE}));
  }
}

}  // namespace
