// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The window host's decisions that need no display, and its refusal to start
// graphics mode without a window system.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/host_impl.h"
#include "platform/interrupt.h"
#include "platform/window_rules.h"

namespace {

TEST(WindowRules, ButtonsMapToTheDriverMasks) {
  const struct {
    std::uint8_t sdl;
    unsigned mask;
  } cases[] = {{SDL_BUTTON_LEFT, 1},
               {SDL_BUTTON_RIGHT, 2},
               {SDL_BUTTON_MIDDLE, 4},
               {SDL_BUTTON_X1, 0},
               {SDL_BUTTON_X2, 0}};
  for (const auto& c : cases) EXPECT_EQ(platform::DriverButton(c.sdl), c.mask) << int(c.sdl);
}

TEST(WindowRules, OnlyRealWindowSystemsUnlessADriverWasAskedFor) {
  const struct {
    const char* driver;
    bool requested;
    bool shows;
  } cases[] = {{"x11", false, true},      {"wayland", false, true}, {"offscreen", false, false},
               {"dummy", false, false},   {"KMSDRM", false, false}, {"dummy", true, true},
               {"offscreen", true, true}, {nullptr, false, false},  {nullptr, true, false}};
  for (const auto& c : cases)
    EXPECT_EQ(platform::ShowsAWindow(c.driver, c.requested), c.shows)
        << (c.driver ? c.driver : "none") << " requested " << c.requested;
}

TEST(WindowRules, FirstWindowIsTwiceThePictureWhereItFits) {
  const struct {
    int w, h, scale;
  } cases[] = {{1920, 1050, 2}, {1280, 960, 2}, {1279, 1000, 1}, {1400, 959, 1},
               {800, 600, 1},   {640, 480, 1},  {320, 200, 1}};
  for (const auto& c : cases) EXPECT_EQ(platform::InitialScale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, ".");
    for (int c = 0; c < 16; ++c) {
      setfillstyle(SOLID_FILL, c);
      bar(c * 40, 0, c * 40 + 39, 479);
    }
    Mouse(0);
  }
  static void Mouse(std::uint16_t function, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    REGPACK r{};
    r.r_ax = function;
    r.r_cx = cx;
    r.r_dx = dx;
    intr(0x33, &r);
  }
  std::vector<std::uint32_t> Convert() {
    std::vector<std::uint32_t> out(kPitch * kScreenHeight, 0x12345678u);
    platform::ConvertFrame(platform::framebuffer, out.data(), kPitch);
    return out;
  }
  static constexpr int kPitch = 700;
};

TEST_F(Frames, ConvertThroughThePalette) {
  const std::uint32_t expected[16] = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                                      0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                                      0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
  const std::vector<std::uint32_t> out = Convert();
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(out[5 * kPitch + c * 40 + 7], expected[c]) << c;
    EXPECT_EQ(out[479 * kPitch + c * 40 + 39], expected[c]) << c;
  }
  EXPECT_EQ(out[3 * kPitch + 650], 0x12345678u);  // beyond the row: untouched
}

TEST_F(Frames, ShowTheCursorOverThePictureOnlyWhileTheDriverShowsIt) {
  Mouse(4, 300, 200);
  const std::vector<std::uint32_t> hidden = Convert();
  EXPECT_EQ(hidden[200 * kPitch + 300], 0xFFAAAAAAu);  // the light grey bar
  Mouse(1);
  const std::vector<std::uint32_t> shown = Convert();
  EXPECT_EQ(shown[200 * kPitch + 300], 0xFF000000u);                 // the tip's outline
  EXPECT_EQ(shown[202 * kPitch + 301], 0xFFFFFFFFu);                 // inside the arrow
  EXPECT_EQ(shown[200 * kPitch + 301], hidden[200 * kPitch + 301]);  // right of the tip
  EXPECT_EQ(headless::Pixel(300, 200), LIGHTGRAY);                   // the framebuffer keeps its picture
  int differing = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != hidden[i];
  EXPECT_GT(differing, 50);
  EXPECT_LT(differing, 200);
  Mouse(2);
  EXPECT_EQ(Convert(), hidden);
}

// In a child process, so that the environment and SDL's state stay the test's own.
TEST(WindowHost, WithoutADisplayGraphicsFailWithSdlsReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        window::Install();
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, ".");
        const int code = graphresult();
        std::fprintf(stderr, "[%d] %s\n", code < 0 ? 1 : 0, grapherrormsg(code));
        std::exit(code < 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "\\[1\\] Graphics hardware not detected: [^\n]+");
}

}  // namespace
