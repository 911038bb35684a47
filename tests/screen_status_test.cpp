// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The status line, the beep, the message convention and the fatal exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pixel_probe.h"
#include "platform/host.h"
#include "screen/screen.h"

namespace {

using probe::PixelIs;
using probe::RegionIs;
using probe::ShowsText;

class StatusLineTest : public probe::ScreenTest {
 protected:
  void SetUp() override {
    probe::ScreenTest::SetUp();
    setfillstyle(SOLID_FILL, CYAN);
    bar(0, 0, 639, 479);
  }
};

TEST_F(StatusLineTest, WritesThreeTextsInWhiteOnTheDarkGreyBar) {
  StatusLineWrite(0, "Soubor ", 100, "12", 200, "ok");
  EXPECT_TRUE(ShowsText(22, 466, "Soubor ", WHITE));
  EXPECT_TRUE(ShowsText(122, 466, "12", WHITE));
  EXPECT_TRUE(ShowsText(222, 466, "ok", WHITE));
  EXPECT_TRUE(RegionIs(2, 462, 21, 477, DARKGRAY));
  EXPECT_TRUE(RegionIs(238, 462, 637, 477, DARKGRAY));
  EXPECT_TRUE(PixelIs(1, 462, CYAN));
  EXPECT_TRUE(PixelIs(638, 477, CYAN));
  EXPECT_TRUE(PixelIs(2, 461, CYAN));
  EXPECT_TRUE(PixelIs(637, 478, CYAN));
}

TEST_F(StatusLineTest, EachCallWipesEveryEarlierText) {
  StatusLineWrite(0, "Prvni zprava", 300, "druha", 500, "treti");
  StatusLineWrite(0, "", 0, "", 0, "");
  EXPECT_TRUE(RegionIs(2, 462, 637, 477, DARKGRAY));
}

// 77 characters end at the right end of the bar; a longer text is not cut but
// runs on past it.
TEST_F(StatusLineTest, SeventySevenCharactersFillTheBarExactly) {
  const std::string text = std::string(76, 'x') + "HW";
  StatusLineWrite(0, text.c_str(), 0, "", 0, "");
  EXPECT_TRUE(ShowsText(22 + 76 * 8, 466, "H", WHITE));
  EXPECT_TRUE(ShowsText(638, 466, "W", WHITE));
}

TEST_F(StatusLineTest, BeepSoundsForItsLengthOnTheVirtualClock) {
  const std::uint32_t start = headless::Now();
  Beep(5000, 1);
  ASSERT_EQ(headless::Tones().size(), 1u);
  EXPECT_EQ(headless::Tones()[0].frequency, 5000u);
  EXPECT_EQ(headless::Tones()[0].start_ms, start);
  EXPECT_EQ(headless::Tones()[0].length_ms, 1u);
}

TEST_F(StatusLineTest, MessageAlertsWaitsTwoSecondsAndClearsTheLine) {
  const std::uint32_t start = headless::Now();
  StatusMessage("Soubor neexistuje.", 200, "Uloha.vsn");
  ASSERT_EQ(headless::Tones().size(), 1u);
  EXPECT_EQ(headless::Tones()[0].frequency, 400u);
  EXPECT_EQ(headless::Tones()[0].length_ms, 100u);
  EXPECT_EQ(headless::Now() - start, 2100u);
  EXPECT_TRUE(RegionIs(2, 462, 637, 477, DARKGRAY));
}

// The child prints what it left behind at exit, so the parent can match it.
void ReportAtExit() {
  std::fprintf(stderr, "[%s|graphics %d|GraphOn %d]", headless::TerminalText().c_str(),
               headless::GraphicsOn() ? 1 : 0, static_cast<int>(GraphOn));
}

TEST_F(StatusLineTest, ErrorMsgLeavesGraphicsPrintsTheTextAsItIsAndExitsWithOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        headless::Install();
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, ".");
        GraphOn = 1;
        std::atexit(ReportAtExit);
        ErrorMsg("Chyba: 100% %d");
      },
      ::testing::ExitedWithCode(1), "\\[Chyba: 100% %d\\|graphics 0\\|GraphOn 0\\]");
}

}  // namespace
