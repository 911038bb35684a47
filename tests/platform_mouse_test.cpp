// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The mouse driver behind interrupt 0x33 on the headless host: reset, the
// show/hide counter, position and ranges, button masks, and no driver at all.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/interrupt.h"
#include "platform/mouse_driver.h"

namespace {

REGPACK Call(std::uint16_t function, std::uint16_t cx = 0, std::uint16_t dx = 0) {
  REGPACK r{};
  r.r_ax = function;
  r.r_cx = cx;
  r.r_dx = dx;
  intr(kMouseInterrupt, &r);
  return r;
}

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, ".");
    ASSERT_EQ(Call(kMouseReset).r_ax, kMousePresent);
  }
};

TEST_F(Driver, ResetHidesTheCursorAndCentresIt) {
  EXPECT_FALSE(headless::MouseCursorShown());
  const REGPACK r = Call(3);
  EXPECT_EQ(r.r_cx, 320);
  EXPECT_EQ(r.r_dx, 240);
  EXPECT_EQ(r.r_bx, 0);
}

TEST_F(Driver, ShowAndHideNest) {
  struct Step {
    int function;
    bool shown;
  };
  // Reset leaves the counter at -1; show never raises it above 0.
  const Step steps[] = {{1, true},  {1, true},  {2, false}, {1, true},  {2, false},
                        {2, false}, {1, false}, {1, true},  {0, false}, {1, true}};
  int n = 0;
  for (const Step& s : steps) {
    Call(static_cast<std::uint16_t>(s.function));
    EXPECT_EQ(headless::MouseCursorShown(), s.shown) << "after step " << n;
    ++n;
  }
}

TEST_F(Driver, TheCursorIsNeverDrawnIntoTheScreen) {
  setfillstyle(SOLID_FILL, BLUE);
  bar(0, 0, 639, 479);
  Call(4, 100, 100);
  Call(1);
  ASSERT_TRUE(headless::MouseCursorShown());
  headless::MouseMove(200, 200);
  Call(3);
  for (int y = 95; y < 220; ++y)
    for (int x = 95; x < 220; ++x) ASSERT_EQ(headless::Pixel(x, y), BLUE) << x << ", " << y;
}

TEST_F(Driver, ReportsThePointerConfinedToTheRanges) {
  Call(7, 300, 100);  // swapped: the range is 100..300
  Call(8, 50, 60);
  struct Case {
    int x, y;
    int cx, dx;
  } const cases[] = {{150, 55, 150, 55}, {10, 10, 100, 50}, {639, 479, 300, 60}, {300, 50, 300, 50}};
  for (const Case& c : cases) {
    headless::MouseMove(c.x, c.y);
    const REGPACK r = Call(3);
    EXPECT_EQ(r.r_cx, c.cx) << c.x << ", " << c.y;
    EXPECT_EQ(r.r_dx, c.dx) << c.x << ", " << c.y;
  }
}

TEST_F(Driver, SetPositionIsConfinedAndStaysUntilThePointerMoves) {
  Call(7, 20, 400);
  Call(8, 320, 450);
  Call(4, 500, 10);
  REGPACK r = Call(3);
  EXPECT_EQ(r.r_cx, 400);
  EXPECT_EQ(r.r_dx, 320);
  Call(4, 30, 330);
  r = Call(3);
  EXPECT_EQ(r.r_cx, 30);
  EXPECT_EQ(r.r_dx, 330);
  // A new range pulls the cursor in at once.
  Call(7, 100, 200);
  r = Call(3);
  EXPECT_EQ(r.r_cx, 100);
}

// The window host moves the cursor as the pointer moves, between polls too.
TEST_F(Driver, TheCursorFollowsThePointerConfined) {
  Call(7, 22, 390);
  Call(8, 320, 450);
  int x, y;
  platform::FollowPointer(100, 400);
  platform::MouseCursorPosition(&x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 400);
  platform::FollowPointer(600, 10);
  platform::MouseCursorPosition(&x, &y);
  EXPECT_EQ(x, 390);
  EXPECT_EQ(y, 320);
  const REGPACK r = Call(3);
  EXPECT_EQ(r.r_cx, 390);
  EXPECT_EQ(r.r_dx, 320);
}

TEST_F(Driver, ButtonsGiveTheirMasks) {
  struct Case {
    const char* what;
    int down;  // buttons pressed in turn
    int up;    // then released
    int mask;
  } const cases[] = {{"left", 1, 0, 1},   {"right", 2, 0, 2},
                     {"middle", 4, 0, 4}, {"left_and_right", 1 | 2, 0, 3},
                     {"all", 7, 0, 7},    {"right_released", 1 | 2, 2, 1}};
  for (const Case& c : cases) {
    for (int b : {1, 2, 4})
      if (c.down & b) headless::MouseDown(10, 20, b);
    for (int b : {1, 2, 4})
      if (c.up & b) headless::MouseUp(10, 20, b);
    REGPACK r{};
    while (!headless::ScriptEmpty()) r = Call(3);
    EXPECT_EQ(r.r_bx, c.mask) << c.what;
    EXPECT_EQ(r.r_cx, 10) << c.what;
    EXPECT_EQ(r.r_dx, 20) << c.what;
    headless::MouseUp(10, 20, 7);
    Call(3);
  }
}

TEST(NoDriver, LeavesEveryRegisterAsItWas) {
  headless::Options o;
  o.mouse_present = false;
  headless::Install(o);
  headless::MouseDown(5, 5);
  for (const int function : {0, 1, 2, 3, 4, 7, 8, 11, 36}) {
    REGPACK before;
    std::memset(&before, 0xA5, sizeof before);
    before.r_ax = static_cast<std::uint16_t>(function);
    before.r_cx = 17;
    before.r_dx = 23;
    REGPACK after = before;
    intr(0x33, &after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "function " << function;
  }
  EXPECT_FALSE(headless::MouseCursorShown());
}

TEST(OtherInterrupts, AreNotAnswered) {
  headless::Install();
  REGPACK before{};
  before.r_ax = 0;
  REGPACK after = before;
  intr(0x10, &after);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

}  // namespace
