// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Runs the program in the headless host as a user does: script the input,
// start it from VestrinMain (or go on with EventHandler once a script ran
// out), then read the screen, the tones and the program's globals.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "screen/mouse.h"
#include "shell/shell.h"
#include "table/table.h"

namespace shell_test {

// Extended-key scan codes.
constexpr int kF1 = kScanF1, kUp = kScanUp, kLeft = kScanLeft, kRight = kScanRight, kDown = kScanDown;

// The controls' places on the main screen (the buttons' corners and the
// check boxes' top-left corners).
struct Rect {
  int x1, y1, x2, y2;
  int cx() const { return (x1 + x2) / 2; }
  int cy() const { return (y1 + y2) / 2; }
};
constexpr Rect kNova{22, 320, 122, 348}, kNacist{22, 354, 122, 382}, kUlozit{22, 388, 122, 416},
    kRozmer{22, 422, 122, 450}, kSzRoh{132, 320, 272, 348}, kNejlepsi{132, 354, 272, 382},
    kSdruzena{132, 388, 272, 416}, kNapoveda{132, 422, 272, 450}, kKonec{282, 422, 390, 450};
constexpr Rect CheckBox(int k) { return {282, 320 + 17 * k, 292, 330 + 17 * k}; }

using Shot = std::vector<std::uint8_t>;

inline Shot Capture() {
  Shot s(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      s[y * kScreenWidth + x] = static_cast<std::uint8_t>(headless::Pixel(x, y));
  return s;
}

// Rows y1..y2 of two shots, as the first differing pixel (or "same").
inline std::string CompareRows(const Shot& a, const Shot& b, int y1 = 0, int y2 = kScreenHeight - 1) {
  for (int y = y1; y <= y2; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (a[y * kScreenWidth + x] != b[y * kScreenWidth + x])
        return "differs at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "same";
}

// True when the shot shows text at (x, y) exactly as the graphics services
// draw it in colour fg over bg, in the given font. Draws on the screen, so
// call it after the shot was taken.
inline testing::AssertionResult ShowsText(const Shot& shot, int x, int y, const char* text, int fg, int bg,
                                          int font = DEFAULT_FONT, int size = 0) {
  settextstyle(font, HORIZ_DIR, size);
  const int w = textwidth(text);
  const int h = textheight(text);
  setfillstyle(SOLID_FILL, bg);
  bar(x, y, x + w - 1, y + h - 1);
  setcolor(fg);
  outtextxy(x, y, text);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx)
      if (headless::Pixel(xx, yy) != shot[yy * kScreenWidth + xx])
        return testing::AssertionFailure()
               << "\"" << text << "\" at (" << x << ", " << y << ") differs at (" << xx << ", " << yy
               << "): shown " << int(shot[yy * kScreenWidth + xx]) << ", expected "
               << headless::Pixel(xx, yy);
  return testing::AssertionSuccess();
}

// How a run ended: by itself (Esc, a refused start) with its status, or
// because the script was used up while the program waited for input.
struct Outcome {
  bool ended;
  int status;
};

inline Outcome RunProgram(std::vector<std::string> args = {}) {
  std::vector<std::string> words{"vestrin"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  try {
    return {true, VestrinMain(static_cast<int>(words.size()), argv.data())};
  } catch (const headless::OutOfInput&) {
    return {false, -1};
  }
}

// Goes on with the event loop of a program whose script ran out.
inline Outcome Continue() {
  try {
    EventHandler();
    return {true, 0};
  } catch (const headless::OutOfInput&) {
    return {false, -1};
  }
}

inline unsigned CountTones(unsigned frequency, unsigned length_ms) {
  unsigned n = 0;
  for (const headless::Tone& t : headless::Tones())
    if (t.frequency == frequency && t.length_ms == length_ms) ++n;
  return n;
}

// Every test starts from the program as it is before main.
class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    headless::Install();
  }
  // The program on its main screen, waiting in the event loop.
  void Start(std::vector<std::string> args = {}) {
    const Outcome r = RunProgram(std::move(args));
    ASSERT_FALSE(r.ended) << "the program ended with status " << r.status;
  }
};

// Screen origin of data cell (column, row) of a table that has not scrolled.
inline int CellX(int column) { return Tabulka.PocX + 64 * column + 38; }
inline int CellY(int row) { return Tabulka.PocY + 33 * row + 23; }

}  // namespace shell_test
