// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Pixel probes on the headless screen for the drawing tests. Every probe that
// fails saves the screen as a PNG under VESTRIN_TEST_ARTIFACTS and names the
// file in its failure message, so a broken picture can be looked at.
//
// Use: derive the test's fixture from ScreenTest (headless host, graphics on,
// start values of the table, the options and the screen room), draw, then
// EXPECT_TRUE(PixelIs(x, y, colour)), RegionIs, ShowsText or ColoursIn.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "screen/mouse.h"
#include "table/table.h"

namespace probe {

inline const char* ColourName(int c) {
  static const char* const names[16] = {
      "BLACK",    "BLUE",      "GREEN",      "CYAN",      "RED",      "MAGENTA",      "BROWN",  "LIGHTGRAY",
      "DARKGRAY", "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN", "LIGHTRED", "LIGHTMAGENTA", "YELLOW", "WHITE"};
  return (c >= 0 && c < 16) ? names[c] : "?";
}

// Saves the screen once per failing probe and returns where it went.
inline std::string SaveScreen() {
  static int count = 0;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "screen";
  for (char& ch : name)
    if (ch == '/' || ch == ' ') ch = '_';
  const std::filesystem::path dir = VESTRIN_TEST_ARTIFACTS;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / (name + "-" + std::to_string(++count) + ".png");
  if (!headless::SavePng(file.string())) return "(saving " + file.string() + " failed)";
  return file.string();
}

inline ::testing::AssertionResult Fail(const std::string& what) {
  return ::testing::AssertionFailure() << what << "; screen saved as " << SaveScreen();
}

inline ::testing::AssertionResult PixelIs(int x, int y, int colour) {
  const int got = headless::Pixel(x, y);
  if (got == colour) return ::testing::AssertionSuccess();
  std::ostringstream s;
  s << "pixel (" << x << ", " << y << ") is " << ColourName(got) << ", expected " << ColourName(colour);
  return Fail(s.str());
}

// Every pixel of the rectangle, corners inclusive, has the colour.
inline ::testing::AssertionResult RegionIs(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (headless::Pixel(x, y) != colour) {
        std::ostringstream s;
        s << "region (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << "): pixel (" << x << ", " << y
          << ") is " << ColourName(headless::Pixel(x, y)) << ", expected " << ColourName(colour);
        return Fail(s.str());
      }
  return ::testing::AssertionSuccess();
}

// The colours found in the rectangle, corners inclusive.
inline std::set<int> ColoursIn(int x1, int y1, int x2, int y2) {
  std::set<int> found;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) found.insert(headless::Pixel(x, y));
  return found;
}

inline ::testing::AssertionResult ColoursAre(int x1, int y1, int x2, int y2, const std::set<int>& expected) {
  const std::set<int> got = ColoursIn(x1, y1, x2, y2);
  if (got == expected) return ::testing::AssertionSuccess();
  std::ostringstream s;
  s << "region (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") holds";
  for (int c : got) s << " " << ColourName(c);
  s << "; expected";
  for (int c : expected) s << " " << ColourName(c);
  return Fail(s.str());
}

// The 8 x 8 cells from (x, y) show exactly the pixels of text in colour that
// the font draws there: the reference is the platform's own outtextxy on a
// background of another colour, after which the region is put back.
inline ::testing::AssertionResult ShowsText(int x, int y, const char* text, int colour) {
  const int w = 8 * static_cast<int>(std::strlen(text));
  if (w == 0) return ::testing::AssertionSuccess();
  std::vector<int> saved;
  std::vector<bool> shown;
  for (int yy = y; yy < y + 8; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      saved.push_back(headless::Pixel(xx, yy));
      shown.push_back(headless::Pixel(xx, yy) == colour);
    }
  const int other = (colour + 1) % 16;
  setfillstyle(SOLID_FILL, other);
  bar(x, y, x + w - 1, y + 7);
  setcolor(colour);
  outtextxy(x, y, text);
  std::vector<bool> expected;
  for (int yy = y; yy < y + 8; ++yy)
    for (int xx = x; xx < x + w; ++xx) expected.push_back(headless::Pixel(xx, yy) == colour);
  std::size_t k = 0;
  for (int yy = y; yy < y + 8; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      setfillstyle(SOLID_FILL, saved[k++]);
      bar(xx, yy, xx, yy);
    }
  for (k = 0; k < shown.size(); ++k)
    if (shown[k] != expected[k]) {
      const int xx = x + static_cast<int>(k) % w;
      const int yy = y + static_cast<int>(k) / w;
      std::ostringstream s;
      s << "\"" << text << "\" in " << ColourName(colour) << " at (" << x << ", " << y << "): pixel (" << xx
        << ", " << yy << ") is " << ColourName(headless::Pixel(xx, yy));
      return Fail(s.str());
    }
  return ::testing::AssertionSuccess();
}

// The headless host in graphics mode with the program's start values of the
// table, the options, the file name and the screen room.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, ".");
    ASSERT_EQ(graphresult(), 0);
    ResetScreenState();
    GraphOn = 1;
    Tabulka.DimX = Tabulka.DimY = 7;
    ClearCells(Tabulka);
    Tabulka.SetDim(7, 7);
    const std::int8_t start[kOptions] = {0, 1, 0, 0, 0, 0};
    std::memcpy(Nastaveni, start, sizeof Nastaveni);
    Soubor = "Uloha.vsn";
    Mouse.Init();
  }
  void TearDown() override {
    ResetScreenState();
    closegraph();
  }
};

}  // namespace probe
