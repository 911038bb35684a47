// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Buttons, check boxes and captions with a marked hot key.
#include <gtest/gtest.h>

#include <string>

#include "pixel_probe.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "screen/mouse.h"

namespace {

using probe::ColoursIn;
using probe::PixelIs;
using probe::RegionIs;
using probe::ShowsText;

class ControlsTest : public probe::ScreenTest {
 protected:
  void SetUp() override {
    probe::ScreenTest::SetUp();
    setfillstyle(SOLID_FILL, CYAN);
    bar(0, 0, 639, 479);
  }
};

TEST_F(ControlsTest, ButtonTakesItsCornersInArgumentOrder) {
  const CButton b(10, 20, 30, 40, "Nova", 'o', 1);
  EXPECT_EQ(b.X1, 10);
  EXPECT_EQ(b.Y1, 20);
  EXPECT_EQ(b.X2, 30);
  EXPECT_EQ(b.Y2, 40);
}

// "Nova" between 22 and 122: the caption starts at 56, "o" marked in white.
TEST_F(ControlsTest, ButtonWithAGivenRightEdgeCentresItsCaption) {
  CButton b(22, 320, 122, 0, "Nova", 'o', 1);
  EXPECT_EQ(b.Draw(), 100);
  EXPECT_EQ(b.X2, 122);
  EXPECT_EQ(b.Y2, 348);
  EXPECT_TRUE(ShowsText(56, 330, "N", BLACK));
  EXPECT_TRUE(ShowsText(64, 330, "o", WHITE));
  EXPECT_TRUE(ShowsText(72, 330, "va", BLACK));
  for (auto [x, y] : {std::pair{22, 320}, {122, 320}, {22, 348}, {122, 348}, {70, 320}, {22, 335}})
    EXPECT_TRUE(PixelIs(x, y, BLACK));
  EXPECT_TRUE(RegionIs(23, 321, 121, 329, LIGHTGRAY));
  EXPECT_TRUE(RegionIs(23, 338, 121, 347, LIGHTGRAY));
  EXPECT_TRUE(PixelIs(123, 348, CYAN));
  EXPECT_TRUE(PixelIs(22, 349, CYAN));
}

// The size follows from the caption at the first drawing only.
TEST_F(ControlsTest, ComputedSizeIsWorkedOutOnceAndKept) {
  CButton b(22, 422, 0, 0, "Rozmer (*)", '*', 1);
  EXPECT_EQ(b.Draw(), 100);
  EXPECT_EQ(b.X2, 122);
  EXPECT_EQ(b.Y2, 450);
  b.Text = "Rozmer tabulky (*)";
  EXPECT_EQ(b.Draw(), 100);
  EXPECT_EQ(b.X2, 122);
  EXPECT_EQ(b.Y2, 450);
  EXPECT_TRUE(PixelIs(122, 450, BLACK));
}

struct Point {
  int x, y;
  bool inside;
};

TEST_F(ControlsTest, InsideCountsTheFrame) {
  const CButton b(22, 320, 122, 348, "Nova", 'o', 1);
  const Point button_points[] = {{22, 320, true},   {122, 348, true}, {122, 320, true},
                                 {22, 348, true},   {70, 330, true},  {21, 320, false},
                                 {123, 348, false}, {22, 319, false}, {122, 349, false}};
  for (const Point& p : button_points) EXPECT_EQ(b.Inside(p.x, p.y), p.inside ? 1 : 0) << p.x << ", " << p.y;
  const CCheckBut box(282, 337, 1);
  const Point box_points[] = {{282, 337, true},  {292, 347, true},  {292, 337, true},  {282, 347, true},
                              {281, 337, false}, {293, 347, false}, {282, 336, false}, {292, 348, false}};
  for (const Point& p : box_points) EXPECT_EQ(box.Inside(p.x, p.y), p.inside ? 1 : 0) << p.x << ", " << p.y;
}

void ExpectCross(int x, int y, int colour) {
  for (int d = 1; d <= 9; ++d) {
    EXPECT_TRUE(PixelIs(x + d, y + d, colour));
    EXPECT_TRUE(PixelIs(x + 10 - d, y + d, colour));
  }
}

TEST_F(ControlsTest, CheckBoxDrawsFrameFaceAndCross) {
  CCheckBut box(282, 337, 1);
  box.Draw();
  for (auto [x, y] : {std::pair{282, 337}, {292, 337}, {282, 347}, {292, 347}, {287, 337}})
    EXPECT_TRUE(PixelIs(x, y, BLACK));
  ExpectCross(282, 337, BLACK);
  EXPECT_TRUE(PixelIs(284, 338, LIGHTGRAY));
  EXPECT_TRUE(PixelIs(287, 339, LIGHTGRAY));
  EXPECT_TRUE(PixelIs(293, 337, CYAN));

  CCheckBut empty(282, 320, 0);
  empty.Draw();
  EXPECT_TRUE(RegionIs(283, 321, 291, 329, LIGHTGRAY));
}

TEST_F(ControlsTest, CheckAndUncheckDrawAndEraseTheCross) {
  CCheckBut box(282, 354, 0);
  box.Draw();
  box.Uncheck();
  EXPECT_EQ(box.Checked, 0);
  EXPECT_TRUE(RegionIs(283, 355, 291, 363, LIGHTGRAY));
  box.Check();
  EXPECT_EQ(box.Checked, 1);
  ExpectCross(282, 354, BLACK);
  box.Check();
  EXPECT_EQ(box.Checked, 1);
  ExpectCross(282, 354, BLACK);
  box.Uncheck();
  EXPECT_EQ(box.Checked, 0);
  EXPECT_TRUE(RegionIs(283, 355, 291, 363, LIGHTGRAY));
  EXPECT_TRUE(PixelIs(282, 354, BLACK));
  EXPECT_TRUE(PixelIs(292, 364, BLACK));
}

// Every Hide is matched by a Display: a hidden cursor stays hidden, a shown
// one shows again.
TEST_F(ControlsTest, CheckAndUncheckGiveBackTheCursorStateTheyFound) {
  CCheckBut box(282, 354, 0);
  box.Draw();
  ASSERT_FALSE(headless::MouseCursorShown());
  box.Check();
  EXPECT_FALSE(headless::MouseCursorShown());
  box.Uncheck();
  EXPECT_FALSE(headless::MouseCursorShown());
  Mouse.Display();
  ASSERT_TRUE(headless::MouseCursorShown());
  box.Check();
  EXPECT_TRUE(headless::MouseCursorShown());
  box.Uncheck();
  EXPECT_TRUE(headless::MouseCursorShown());
}

struct Caption {
  const char* text;
  char key;
  int count;
  int marked_from;  // index of the first marked character, -1 for none
  int marked_length;
};

class MarkedCaption : public ControlsTest, public ::testing::WithParamInterface<Caption> {};

// The caption in black, the marked part in white over it; the key matches
// with its case, the first occurrence counts, the count stops at the end.
TEST_P(MarkedCaption, MarksTheHotKey) {
  const Caption c = GetParam();
  DrawText(300, 322, c.text, static_cast<std::int8_t>(c.key), static_cast<std::int8_t>(c.count));
  const std::string text = c.text;
  const int len = static_cast<int>(text.size());
  if (c.marked_from < 0) {
    EXPECT_TRUE(ShowsText(300, 322, c.text, BLACK));
    EXPECT_EQ(ColoursIn(300, 322, 300 + 8 * len - 1, 329).count(WHITE), 0u);
    return;
  }
  const int end = c.marked_from + c.marked_length;
  EXPECT_TRUE(ShowsText(300, 322, text.substr(0, static_cast<std::size_t>(c.marked_from)).c_str(), BLACK));
  EXPECT_TRUE(ShowsText(
      300 + 8 * c.marked_from, 322,
      text.substr(static_cast<std::size_t>(c.marked_from), static_cast<std::size_t>(c.marked_length)).c_str(),
      WHITE));
  EXPECT_TRUE(ShowsText(300 + 8 * end, 322, text.substr(static_cast<std::size_t>(end)).c_str(), BLACK));
}

INSTANTIATE_TEST_SUITE_P(Captions, MarkedCaption,
                         ::testing::Values(Caption{"Ulozit", 'U', 1, 0, 1}, Caption{"Ulozit", 'u', 1, -1, 0},
                                           Caption{"Nacist", 'c', 1, 2, 1},
                                           Caption{"Napoveda (F1)", 'F', 2, 10, 2},
                                           Caption{"Konec (Esc)", 'E', 3, 7, 3},
                                           Caption{"Sek. nakl. char.", 'k', 1, 2, 1},
                                           Caption{"Esc", 'E', 5, 0, 3}, Caption{"Nova", 'x', 1, -1, 0}));

}  // namespace
