// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The headless host: scripted input consumed one item per poll, OutOfInput
// instead of a hang, the virtual clock, tones, terminal text, a failing
// graphics mode, the window-close handler and the PNG dump.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/interrupt.h"
#include "platform/sound.h"

namespace {

REGPACK MousePoll() {
  REGPACK r{};
  r.r_ax = 3;
  intr(kMouseInterrupt, &r);
  return r;
}

TEST(Script, EachKeyboardPollTakesOneItem) {
  headless::Install();
  headless::Keys("ab");
  headless::ExtendedKey(72);
  EXPECT_TRUE(kbhit());
  EXPECT_EQ(getch(), 'a');  // 'a' was queued: getch takes no item
  EXPECT_FALSE(headless::ScriptEmpty());
  EXPECT_TRUE(kbhit());  // takes 'b'
  EXPECT_TRUE(kbhit());  // takes the 0 prefix
  EXPECT_EQ(getch(), 'b');
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 72);  // polls until the scan code is queued
  EXPECT_TRUE(headless::ScriptEmpty());
  EXPECT_THROW(kbhit(), headless::OutOfInput);
  EXPECT_THROW(getch(), headless::OutOfInput);
}

TEST(Script, AMouseItemWaitsForTheMousePollOfThePass) {
  headless::Install();
  REGPACK reset{};
  intr(kMouseInterrupt, &reset);
  headless::MouseDown(50, 60);
  headless::MouseUp(50, 60);
  headless::Key('x');
  EXPECT_FALSE(kbhit());           // leaves the press to the mouse
  EXPECT_EQ(MousePoll().r_bx, 1);  // pressed
  EXPECT_EQ(MousePoll().r_bx, 0);  // released
  EXPECT_TRUE(kbhit());
  EXPECT_EQ(getch(), 'x');
}

TEST(Script, AKeyOnlyLoopGetsPastMouseItems) {
  headless::Install();
  headless::Click(50, 60);
  headless::MouseMove(70, 80);
  headless::Key('y');
  EXPECT_EQ(getch(), 'y');
  EXPECT_TRUE(headless::ScriptEmpty());
}

TEST(Script, KeysTypedWhileTheButtonIsHeldStayQueued) {
  headless::Install();
  REGPACK reset{};
  intr(kMouseInterrupt, &reset);
  headless::MouseDown(1, 2);
  headless::Keys("12");
  headless::MouseUp(1, 2);
  int polls = 0;
  while (MousePoll().r_bx != 0) ++polls;
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(getch(), '1');
  EXPECT_EQ(getch(), '2');
}

TEST(Script, EndlessMousePollsWithNothingScriptedEndInOutOfInput) {
  headless::Install();
  REGPACK reset{};
  intr(kMouseInterrupt, &reset);
  headless::MouseDown(1, 2);
  EXPECT_THROW(
      {
        while (MousePoll().r_bx & 1) {
        }
      },
      headless::OutOfInput);
}

TEST(Script, ClosingTheWindowCallsTheHandler) {
  static int closed = 0;
  closed = 0;
  SetWindowCloseHandler([] { ++closed; });
  headless::Install();
  headless::Key('a');
  headless::CloseWindow();
  headless::Key('b');
  EXPECT_EQ(getch(), 'a');
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(getch(), 'b');
  EXPECT_EQ(closed, 1);
  SetWindowCloseHandler(nullptr);
}

TEST(Clock, DelayAndTonesUseVirtualTime) {
  headless::Install();
  delay(2000);
  EXPECT_EQ(headless::Now(), 2000u);
  sound(5000);
  delay(1);
  nosound();
  sound(400);
  delay(100);
  sound(800);  // a new tone ends the one still sounding
  delay(7);
  EXPECT_EQ(headless::Tones().back().length_ms, 7u);  // still sounding
  delay(3);
  nosound();
  nosound();
  const std::vector<headless::Tone>& t = headless::Tones();
  ASSERT_EQ(t.size(), 3u);
  const unsigned expected[3][3] = {{2000, 1, 5000}, {2001, 100, 400}, {2101, 10, 800}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t[i].start_ms, expected[i][0]) << i;
    EXPECT_EQ(t[i].length_ms, expected[i][1]) << i;
    EXPECT_EQ(t[i].frequency, expected[i][2]) << i;
  }
  headless::Install();
  EXPECT_EQ(headless::Now(), 0u);
  EXPECT_TRUE(headless::Tones().empty());
}

TEST(Terminal, CapturesTextAndClears) {
  headless::Install();
  clrscr();
  cprintf("Inicializace mysi ... ");
  cprintf("%s %d", "OK", 42);
  clrscr();
  EXPECT_EQ(headless::TerminalText(), "\fInicializace mysi ... OK 42\f");
}

TEST(Graphics, ModeFollowsInitgraphAndClosegraph) {
  headless::Install();
  EXPECT_FALSE(headless::GraphicsOn());
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, ".");
  EXPECT_EQ(graphresult(), 0);
  EXPECT_TRUE(headless::GraphicsOn());
  setfillstyle(SOLID_FILL, RED);
  bar(0, 0, 9, 9);
  closegraph();
  EXPECT_FALSE(headless::GraphicsOn());
  EXPECT_EQ(headless::Pixel(9, 9), RED);  // still readable after the run
  initgraph(&driver, &mode, ".");
  EXPECT_EQ(headless::Pixel(9, 9), BLACK);
}

TEST(Graphics, AFailureGivesItsReason) {
  headless::Options o;
  o.graphics_failure = "no display";
  headless::Install(o);
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, ".");
  const int code = graphresult();
  EXPECT_LT(code, 0);
  EXPECT_EQ(std::string(grapherrormsg(code)), "Graphics hardware not detected: no display");
  EXPECT_FALSE(headless::GraphicsOn());
}

TEST(Graphics, DrawnTextsAreLoggedWithPlaceColourAndTimeUntilForgotten) {
  headless::Install();
  setcolor(RED);
  outtextxy(10, 20, "first");
  delay(5);
  setcolor(WHITE);
  outtextxy(-3, 470, "second");
  const auto texts = headless::DrawnTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "first");
  EXPECT_EQ(texts[0].x, 10);
  EXPECT_EQ(texts[0].y, 20);
  EXPECT_EQ(texts[0].color, RED);
  EXPECT_EQ(texts[0].at_ms, 0u);
  EXPECT_EQ(texts[1].text, "second");
  EXPECT_EQ(texts[1].at_ms, 5u);
  headless::ForgetDrawnTexts();
  EXPECT_TRUE(headless::DrawnTexts().empty());
  // A long run keeps only its latest texts.
  for (int n = 0; n < 10000; ++n) outtextxy(0, 0, std::to_string(n).c_str());
  const auto kept = headless::DrawnTexts();
  ASSERT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), 10000u);
  EXPECT_EQ(kept.back().text, "9999");
  headless::Install();
  EXPECT_TRUE(headless::DrawnTexts().empty());
}

TEST(Png, HoldsTheScreenInPaletteColours) {
  headless::Install();
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, ".");
  for (int c = 0; c < 16; ++c) {
    setfillstyle(SOLID_FILL, c);
    bar(c * 40, 0, c * 40 + 39, 479);
  }
  setcolor(YELLOW);
  line(0, 479, 639, 0);
  const std::string path = testing::TempDir() + "platform_headless_screen.png";
  ASSERT_TRUE(headless::SavePng(path));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  std::filesystem::remove(path);

  struct Probe {
    int x, y;
    png_byte r, g, b;
  } const probes[] = {{5, 5, 0, 0, 0},         {45, 5, 0, 0, 170},      {245, 100, 170, 85, 0},
                      {285, 5, 170, 170, 170}, {325, 5, 85, 85, 85},    {445, 5, 85, 255, 255},
                      {565, 5, 255, 255, 85},  {605, 5, 255, 255, 255}, {0, 479, 255, 255, 85}};
  for (const Probe& p : probes) {
    const png_byte* px = &rgb[(p.y * 640 + p.x) * 3];
    EXPECT_EQ(px[0], p.r) << p.x << ", " << p.y;
    EXPECT_EQ(px[1], p.g) << p.x << ", " << p.y;
    EXPECT_EQ(px[2], p.b) << p.x << ", " << p.y;
  }
  EXPECT_FALSE(headless::SavePng("/nonexistent-folder/screen.png"));
}

}  // namespace
