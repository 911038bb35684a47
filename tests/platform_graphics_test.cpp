// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The drawing calls on the headless screen: inclusive corners, clipping at
// every edge, colour numbers out of range, the 8 x 8 font and the stroked fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/host.h"

namespace {

using Points = std::set<std::pair<int, int>>;

void StartGraphics(const headless::Options& options = {}) {
  headless::Install(options);
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, ".");
  ASSERT_EQ(graphresult(), 0);
}

// Every pixel of the screen that is not black.
Points Lit() {
  Points p;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (headless::Pixel(x, y) != BLACK) p.insert({x, y});
  return p;
}

Points Rect(int x1, int y1, int x2, int y2) {
  Points p;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) p.insert({x, y});
  return p;
}

struct BarCase {
  const char* name;
  int x1, y1, x2, y2;
  int fx1, fy1, fx2, fy2;  // the filled pixels; fx1 > fx2 for none
};

class Bars : public ::testing::TestWithParam<BarCase> {};

TEST_P(Bars, FillBothCornersInclusiveClippedToTheScreen) {
  const BarCase& c = GetParam();
  StartGraphics();
  setfillstyle(SOLID_FILL, LIGHTCYAN);
  bar(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(Lit(), c.fx1 > c.fx2 ? Points{} : Rect(c.fx1, c.fy1, c.fx2, c.fy2));
  if (c.fx1 <= c.fx2) {
    EXPECT_EQ(headless::Pixel(c.fx1, c.fy1), LIGHTCYAN);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bars,
    ::testing::Values(BarCase{"inside", 10, 20, 13, 22, 10, 20, 13, 22},
                      BarCase{"corners_swapped", 13, 22, 10, 20, 10, 20, 13, 22},
                      BarCase{"one_pixel", 5, 5, 5, 5, 5, 5, 5, 5},
                      BarCase{"over_top_left", -5, -7, 3, 2, 0, 0, 3, 2},
                      BarCase{"over_bottom_right", 630, 470, 700, 900, 630, 470, 639, 479},
                      BarCase{"whole_screen_and_more", 900, 900, -900, -900, 0, 0, 639, 479},
                      BarCase{"left_of_screen", -20, 10, -1, 30, 1, 0, 0, 0},
                      BarCase{"below_screen", 10, 480, 30, 500, 1, 0, 0, 0}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(Rectangles, OutlineOnlyWithInclusiveCorners) {
  StartGraphics();
  setcolor(WHITE);
  rectangle(12, 14, 10, 10);
  Points expected = Rect(10, 10, 12, 14);
  expected.erase({11, 11}), expected.erase({11, 12}), expected.erase({11, 13});
  EXPECT_EQ(Lit(), expected);
}

TEST(Rectangles, PartlyOffScreenKeepsTheVisibleSides) {
  StartGraphics();
  setcolor(WHITE);
  rectangle(-3, 475, 2, 490);
  Points expected = Rect(2, 475, 2, 479);
  for (int x = 0; x <= 2; ++x) expected.insert({x, 475});
  EXPECT_EQ(Lit(), expected);
}

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  Points pixels;
};

class ShortLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ShortLines, IncludeBothEndPoints) {
  const LineCase& c = GetParam();
  StartGraphics();
  setcolor(YELLOW);
  line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(Lit(), c.pixels);
  EXPECT_EQ(headless::Pixel(c.x1, c.y1), YELLOW);
  EXPECT_EQ(headless::Pixel(c.x2, c.y2), YELLOW);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortLines,
    ::testing::Values(LineCase{"point", 7, 9, 7, 9, {{7, 9}}},
                      LineCase{"horizontal", 6, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
                      LineCase{"vertical", 4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
                      LineCase{"diagonal", 3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
                      LineCase{
                          "shallow", 0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
                      LineCase{"steep", 1, 0, 0, 3, {{1, 0}, {1, 1}, {0, 2}, {0, 3}}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// A line that leaves the screen shows exactly the pixels that the same line
// shows where it lies wholly on the screen, moved by the same offset.
struct ClipCase {
  const char* name;
  int x1, y1, x2, y2;
  int dx, dy;  // moves the line wholly onto the screen
};

class ClippedLines : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClippedLines, ShowTheVisiblePixelsOfTheWholeLine) {
  const ClipCase& c = GetParam();
  StartGraphics();
  setcolor(WHITE);
  line(c.x1 + c.dx, c.y1 + c.dy, c.x2 + c.dx, c.y2 + c.dy);
  Points expected;
  for (const auto& [x, y] : Lit()) {
    const int ox = x - c.dx, oy = y - c.dy;
    if (ox >= 0 && oy >= 0 && ox < kScreenWidth && oy < kScreenHeight) expected.insert({ox, oy});
  }
  ASSERT_FALSE(expected.empty());
  StartGraphics();
  setcolor(WHITE);
  line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(Lit(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClippedLines,
                         ::testing::Values(ClipCase{"over_left_shallow", -77, 10, 150, 93, 100, 0},
                                           ClipCase{"over_left_reversed", 150, 93, -77, 10, 100, 0},
                                           ClipCase{"over_top_steep", 40, -130, 90, 200, 0, 150},
                                           ClipCase{"over_right", 600, 400, 721, 371, -200, 0},
                                           ClipCase{"over_bottom_steep", 300, 300, 250, 611, 0, -150},
                                           ClipCase{"through_a_corner", -20, 440, 30, 490, 50, -50}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(Lines, WhollyOffScreenDrawNothing) {
  StartGraphics();
  setcolor(WHITE);
  line(-10, -10, -1, 700);
  line(641, 0, 2000, 479);
  line(-50, 40, 30, -40);  // passes the corner outside
  line(-2000000000, 5, 2000000000, 5);
  EXPECT_EQ(Lit(), Rect(0, 5, 639, 5));
}

TEST(Colours, NumbersOutsideTheRangeTakeTheirLowFourBits) {
  StartGraphics();
  const int cases[][2] = {{16 + RED, RED}, {255, WHITE}, {-1, WHITE}, {-16 + BROWN, BROWN}};
  int x = 0;
  for (const auto& c : cases) {
    setcolor(c[0]);
    EXPECT_EQ(getcolor(), c[1]);
    line(x, 0, x, 0);
    setfillstyle(SOLID_FILL, c[0]);
    bar(x, 1, x, 1);
    EXPECT_EQ(headless::Pixel(x, 0), c[1]) << c[0];
    EXPECT_EQ(headless::Pixel(x, 1), c[1]) << c[0];
    ++x;
  }
}

TEST(Pixels, OutsideTheScreenReadAsBlack) {
  StartGraphics();
  setfillstyle(SOLID_FILL, WHITE);
  bar(0, 0, 639, 479);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}}) EXPECT_EQ(getpixel(x, y), 0);
  EXPECT_EQ(getpixel(639, 479), WHITE);
}

// The letter A of the 8 x 8 font, row by row.
const char* const kLetterA[8] = {"..XXX...", ".XX.XX..", "XX...XX.", "XXXXXXX.",
                                 "XX...XX.", "XX...XX.", "XX...XX.", "........"};

std::string Picture(int x0, int y0, int w, int h, int scale = 1) {
  std::string s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s += headless::Pixel(x0 + x * scale, y0 + y * scale) ? 'X' : '.';
    s += '\n';
  }
  return s;
}

std::string LetterA(int from_column = 0, int to_column = 7) {
  std::string s;
  for (const char* row : kLetterA) s += std::string(row + from_column, row + to_column + 1) + '\n';
  return s;
}

TEST(BitmapText, PutsTheGlyphWithItsTopLeftCornerAtThePoint) {
  StartGraphics();
  setcolor(LIGHTGRAY);
  outtextxy(100, 50, "A");
  EXPECT_EQ(Picture(100, 50, 8, 8), LetterA());
  EXPECT_EQ(Lit().size(), 30u);
  EXPECT_EQ(headless::Pixel(102, 50), LIGHTGRAY);
  EXPECT_EQ(textwidth("Nova"), 32);
  EXPECT_EQ(textheight("Nova"), 8);
}

TEST(BitmapText, RunsOffTheRightEdgeWithoutWrapping) {
  StartGraphics();
  setcolor(WHITE);
  outtextxy(636, 100, "AAAA");
  EXPECT_EQ(Picture(636, 100, 4, 8), LetterA(0, 3));
  for (const auto& [x, y] : Lit()) {
    EXPECT_GE(x, 636);
    EXPECT_GE(y, 100);
    EXPECT_LE(y, 107);
  }
}

TEST(BitmapText, StartsLeftOfTheScreenAndBelowTheTop) {
  StartGraphics();
  setcolor(WHITE);
  outtextxy(-4, -3, "AA");
  EXPECT_EQ(Picture(0, 0, 4, 5), LetterA(4, 7).substr(3 * 5));
  EXPECT_EQ(Picture(4, 0, 8, 5), LetterA().substr(3 * 9));
  for (const auto& p : Lit()) EXPECT_LE(p.second, 4);
}

TEST(StrokedText, SizeTwoIsAboutTwiceTheBodyText) {
  StartGraphics();
  const char* title = "\"Horke\" klavesy, tlacitka a zaskrtavaci policka";
  for (int font : {TRIPLEX_FONT, SANS_SERIF_FONT}) {
    settextstyle(font, HORIZ_DIR, 2);
    EXPECT_EQ(textheight(title), 16) << font;
    // The help page rules the title from x 80 to 560.
    EXPECT_GT(textwidth(title), 400) << font;
    EXPECT_LE(textwidth(title), 480) << font;
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, 639, 479);
    setcolor(YELLOW);
    outtextxy(80, 100, title);
    const Points lit = Lit();
    ASSERT_FALSE(lit.empty());
    int top = 479, bottom = 0, left = 639, right = 0;
    for (const auto& [x, y] : lit) {
      top = std::min(top, y), bottom = std::max(bottom, y);
      left = std::min(left, x), right = std::max(right, x);
    }
    EXPECT_GE(top, 100 - 3) << font;
    EXPECT_LE(top, 102) << font;
    EXPECT_GE(bottom, 110) << font;
    EXPECT_LE(bottom, 100 + 16) << font;
    EXPECT_GE(left, 80) << font;
    EXPECT_LE(right, 80 + textwidth(title)) << font;
  }
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
  EXPECT_EQ(textwidth("ab"), 16);
  EXPECT_EQ(textheight("ab"), 8);
}

TEST(StrokedText, WithoutTheFontFilesFallsBackToTheBitmapFontAtDoubleSize) {
  headless::Options o;
  o.stroked_font_folder = "/nonexistent-font-folder";
  StartGraphics(o);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  EXPECT_EQ(textwidth("AB"), 32);
  EXPECT_EQ(textheight("AB"), 16);
  setcolor(GREEN);
  outtextxy(10, 20, "A");
  EXPECT_EQ(Picture(10, 20, 8, 8, 2), LetterA());
  EXPECT_EQ(Picture(11, 21, 8, 8, 2), LetterA());
  EXPECT_EQ(Lit().size(), 4 * 30u);
}

}  // namespace
