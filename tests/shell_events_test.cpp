// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The event loop driven through the headless host: option commands from keys
// and clicks, the serving order within one pass, Tab and the cursor keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_harness.h"

namespace shell_test {
namespace {

using EventLoop = Program;

// One input of a case: a plain key code, an extended key, or a click.
struct Input {
  enum Kind { kKey, kExtended, kClickAt } kind;
  int code;
  int x = 0, y = 0;
};
Input K(int code) { return {Input::kKey, code}; }
Input X(int scan) { return {Input::kExtended, scan}; }
Input C(const Rect& r) { return {Input::kClickAt, 0, r.cx(), r.cy()}; }

void Script(const std::vector<Input>& inputs) {
  for (const Input& in : inputs) {
    switch (in.kind) {
      case Input::kKey:
        headless::Key(in.code);
        break;
      case Input::kExtended:
        headless::ExtendedKey(in.code);
        break;
      case Input::kClickAt:
        headless::Click(in.x, in.y);
        break;
    }
  }
}

struct OptionCase {
  const char* name;
  std::vector<Input> inputs;
  std::int8_t options[kOptions];
  unsigned clicks;  // the 5000 Hz click of every served command but the cursor keys
};

class OptionCommands : public EventLoop, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionCommands, FlipTheFlagsAndTheirBoxes) {
  const OptionCase& c = GetParam();
  Start();
  Script(c.inputs);
  ASSERT_FALSE(Continue().ended);
  for (int k = 0; k < kOptions; ++k) {
    EXPECT_EQ(Nastaveni[k], c.options[k]) << "option " << k;
    EXPECT_EQ(Checks[k]->Checked, c.options[k]) << "box " << k;
    // The cross runs through the middle of the box.
    const Rect box = CheckBox(k);
    EXPECT_EQ(headless::Pixel(box.x1 + 5, box.y1 + 5), c.options[k] ? BLACK : LIGHTGRAY) << "box " << k;
  }
  EXPECT_EQ(CountTones(5000, 1), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndBoxes, OptionCommands,
    ::testing::Values(
        OptionCase{"e", {K('e')}, {0, 1, 1, 0, 0, 0}, 1},
        OptionCase{"e_box", {C(CheckBox(2))}, {0, 1, 1, 0, 0, 0}, 1},
        OptionCase{"e_twice", {K('e'), K('e')}, {0, 1, 0, 0, 0, 0}, 2},
        OptionCase{"k", {K('k')}, {0, 1, 0, 1, 0, 0}, 1},
        OptionCase{"k_box", {C(CheckBox(3))}, {0, 1, 0, 1, 0, 0}, 1},
        OptionCase{"z", {K('z')}, {0, 1, 0, 0, 1, 0}, 1},
        OptionCase{"z_box", {C(CheckBox(4))}, {0, 1, 0, 0, 1, 0}, 1},
        OptionCase{"p", {K('p')}, {0, 1, 0, 0, 0, 1}, 1},
        OptionCase{"p_box", {C(CheckBox(5))}, {0, 1, 0, 0, 0, 1}, 1},
        OptionCase{"m", {K('m')}, {1, 0, 0, 0, 0, 0}, 1},
        OptionCase{"m_box", {C(CheckBox(0))}, {1, 0, 0, 0, 0, 0}, 1},
        OptionCase{"m_then_n", {K('m'), K('n')}, {0, 1, 0, 0, 0, 0}, 2},
        OptionCase{"n_when_on", {K('n')}, {0, 1, 0, 0, 0, 0}, 1},
        // A code marked "either" counts after the 0 prefix too.
        OptionCase{"e_as_scan_code", {X('e')}, {0, 1, 1, 0, 0, 0}, 1},
        // Upper case letters and the plain characters of the extended keys do nothing.
        OptionCase{"upper_case", {K('E'), K('K'), K('M'), K('P'), K('Z')}, {0, 1, 0, 0, 0, 0}, 0},
        OptionCase{"plain_semicolon_and_arrows", {K(';'), K('H'), K('K'), K('P')}, {0, 1, 0, 0, 0, 0}, 0},
        OptionCase{"all_four_switches", {K('e'), K('k'), K('z'), K('p')}, {0, 1, 1, 1, 1, 1}, 4}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(EventLoop, MaximiseWhenAlreadyOnOnlyClicks) {
  headless::Key('m');
  Start();
  ASSERT_EQ(Nastaveni[Maximalizovat], 1);
  const Shot before = Capture();
  const auto tones = headless::Tones().size();
  headless::Key('m');
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Nastaveni[Maximalizovat], 1);
  EXPECT_EQ(Nastaveni[Minimalizovat], 0);
  EXPECT_EQ(CompareRows(before, Capture()), "same");
  ASSERT_EQ(headless::Tones().size(), tones + 1);
  EXPECT_EQ(headless::Tones().back().frequency, 5000u);
  EXPECT_EQ(headless::Tones().back().length_ms, 1u);
}

// In one pass the keyboard is read before the mouse, but the commands are
// served in table order: "Minimalizovat" (order 15) before "m" (order 17).
TEST_F(EventLoop, KeyAndClickOfOnePassServedInTableOrder) {
  Start();
  headless::Key('m');
  headless::Click(CheckBox(1).cx(), CheckBox(1).cy());
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Nastaveni[Maximalizovat], 1);
  EXPECT_EQ(Nastaveni[Minimalizovat], 0);
  EXPECT_EQ(CountTones(5000, 1), 2u);
}

// The digit of a pass goes into the cell before the pass's commands: 7 lands
// in C, then "Prirazovaci" reduces it to 1. Served the other way round, the 7
// would be refused by the assignment task and C would stay 0.
TEST_F(EventLoop, DigitEnteredBeforeTheCommandsOfItsPass) {
  Start();
  headless::Key('7');
  headless::Click(CheckBox(5).cx(), CheckBox(5).cy());
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Nastaveni[Prirazovaci], 1);
  EXPECT_EQ(Tabulka.Tab[0][0].C, 1);
}

// Switching the assignment task on or off, every non-zero C, P, M and X of
// the whole array, margins and cells outside the used area included, becomes 1.
TEST_F(EventLoop, AssignmentSwitchReducesEveryValueBothWays) {
  auto fill = [] {
    for (int i = 0; i <= kMargin; ++i)
      for (int j = 0; j <= kMargin; ++j) {
        CBunka& c = Tabulka.Tab[i][j];
        c.C = static_cast<std::uint16_t>((i + j) % 3 == 0 ? 0 : 400 + i);
        c.P = static_cast<std::uint16_t>(i % 2 == 0 ? 0 : 77);
        c.M = static_cast<std::uint16_t>(j % 2 == 0 ? 0 : 999);
        c.X = (i * j) % 4 == 0 ? 0 : 12345;
      }
  };
  auto expect_reduced = [](const char* when) {
    for (int i = 0; i <= kMargin; ++i)
      for (int j = 0; j <= kMargin; ++j) {
        const CBunka& c = Tabulka.Tab[i][j];
        ASSERT_EQ(c.C, (i + j) % 3 == 0 ? 0 : 1) << when << " " << i << "," << j;
        ASSERT_EQ(c.P, i % 2 == 0 ? 0 : 1) << when << " " << i << "," << j;
        ASSERT_EQ(c.M, j % 2 == 0 ? 0 : 1) << when << " " << i << "," << j;
        ASSERT_EQ(c.X, (i * j) % 4 == 0 ? 0 : 1) << when << " " << i << "," << j;
      }
  };
  Start();
  fill();
  headless::Key('p');
  ASSERT_FALSE(Continue().ended);
  ASSERT_EQ(Nastaveni[Prirazovaci], 1);
  expect_reduced("on");
  fill();
  headless::Key('p');
  ASSERT_FALSE(Continue().ended);
  ASSERT_EQ(Nastaveni[Prirazovaci], 0);
  expect_reduced("off");
}

// Tab cycles the sub-field that takes digits; the green frame follows it.
TEST_F(EventLoop, TabCyclesTheSubFieldOfADataCell) {
  Start();
  const int x0 = CellX(0), y0 = CellY(0);
  // Points on the outer edge of the C, P, M and X frames.
  const int px[4] = {x0, x0 + 62, x0, x0 + 62};
  const int py[4] = {y0 + 8, y0 + 8, y0 + 24, y0 + 24};
  for (int step = 1; step <= 5; ++step) {
    headless::Key(9);
    ASSERT_FALSE(Continue().ended);
    const int focused = step % 4;
    EXPECT_EQ(Tabulka.Tab[0][0].Focused, focused) << "after " << step << " Tabs";
    for (int f = 0; f < 4; ++f)
      EXPECT_EQ(headless::Pixel(px[f], py[f]), f == focused ? GREEN : YELLOW)
          << "frame " << f << " after " << step << " Tabs";
  }
  EXPECT_EQ(CountTones(5000, 1), 0u);
}

TEST_F(EventLoop, TabOnAMarginCellChangesNothingOnTheScreen) {
  for (int i = 0; i < 7; ++i) headless::ExtendedKey(kRight);
  Start();
  ASSERT_EQ(Tabulka.Selected.X, kMargin);
  ASSERT_EQ(Tabulka.Tab[0][kMargin].Focused, 3);
  const Shot before = Capture();
  headless::Key(9);
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Tabulka.Tab[0][kMargin].Focused, 0);
  EXPECT_EQ(CompareRows(before, Capture()), "same");
}

struct MoveCase {
  const char* name;
  std::vector<Input> inputs;
  int x, y;
};

class CursorKeys : public EventLoop, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CursorKeys, MoveTheCursorWithoutAClick) {
  Start();
  Script(GetParam().inputs);
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Tabulka.Selected.X, GetParam().x);
  EXPECT_EQ(Tabulka.Selected.Y, GetParam().y);
  EXPECT_EQ(CountTones(5000, 1), 0u);
}

INSTANTIATE_TEST_SUITE_P(Arrows, CursorKeys,
                         ::testing::Values(MoveCase{"right_down", {X(kRight), X(kRight), X(kDown)}, 2, 1},
                                           MoveCase{
                                               "left_up_back", {X(kRight), X(kDown), X(kLeft), X(kUp)}, 0, 0},
                                           // The scan codes count only after the 0 prefix.
                                           MoveCase{"plain_M_and_P", {K('M'), K('P')}, 0, 0}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// Esc ends the loop after the other commands of its pass, with the click;
// the counter stays raised.
TEST_F(EventLoop, EscEndsAfterTheCommandsOfItsPass) {
  Start();
  headless::Key(27);
  headless::Click(CheckBox(2).cx(), CheckBox(2).cy());
  EXPECT_TRUE(Continue().ended);
  EXPECT_EQ(Nastaveni[MezniZpusobilost], 1);
  EXPECT_EQ(bEsc, 1);
  EXPECT_EQ(CountTones(5000, 1), 2u);
}

TEST_F(EventLoop, EndButtonEndsTheRun) {
  headless::Click(kKonec.cx(), kKonec.cy());
  const Outcome r = RunProgram();
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(headless::GraphicsOn());
}

}  // namespace
}  // namespace shell_test
