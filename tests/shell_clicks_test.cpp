// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Mouse clicks on the controls: which counter a press and release raise, and
// the clicks the program must not see (made during a command, or outside the
// block of controls).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_harness.h"

namespace shell_test {
namespace {

using Clicks = Program;

std::int16_t* const kAllCounters[] = {&::kTab, &bStar, &::kLeft, &::kRight, &::kUp, &::kDown, &bE,
                                      &bC,     &bP,    &bS,      &bZ,       &bK,    &bU,      &bJ,
                                      &bN,     &bR,    &bM,      &bO,       &bF1,   &bEsc};

// The counters raised, as the sum of all of them and the one named.
int Raised() {
  int sum = 0;
  for (std::int16_t* c : kAllCounters) sum += *c;
  return sum;
}

struct ClickCase {
  const char* name;
  int press_x, press_y, release_x, release_y;
  int button;
  std::int16_t* counter;  // null when nothing may be raised
};

class OneClick : public Clicks, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(OneClick, RaisesTheCounterOfThePressedControl) {
  const ClickCase& c = GetParam();
  Start();
  headless::MouseDown(c.press_x, c.press_y, c.button);
  headless::MouseMove((c.press_x + c.release_x) / 2, (c.press_y + c.release_y) / 2);
  headless::MouseUp(c.release_x, c.release_y, c.button);
  MouseEvents();
  if (c.counter == nullptr) {
    EXPECT_EQ(Raised(), 0);
  } else {
    EXPECT_EQ(*c.counter, 1);
    EXPECT_EQ(Raised(), 1);
  }
}

ClickCase On(const char* name, const Rect& r, std::int16_t* counter) {
  return {name, r.cx(), r.cy(), r.cx(), r.cy(), 1, counter};
}

INSTANTIATE_TEST_SUITE_P(
    Controls, OneClick,
    ::testing::Values(
        On("Nova", kNova, &bO), On("Nacist", kNacist, &bC), On("Ulozit", kUlozit, &bU),
        On("Rozmer", kRozmer, &bStar), On("SZ_roh", kSzRoh, &bR), On("Nejlepsi", kNejlepsi, &bJ),
        On("Sdruzena_centra", kSdruzena, &bS), On("Napoveda", kNapoveda, &bF1), On("Konec", kKonec, &bEsc),
        On("Maximalizovat", CheckBox(Maximalizovat), &bM), On("Minimalizovat", CheckBox(Minimalizovat), &bN),
        On("Mezni", CheckBox(MezniZpusobilost), &bE), On("Sek_nakl", CheckBox(SekNaklChar), &bK),
        On("Reprezentant", CheckBox(Reprezentant), &bZ), On("Prirazovaci", CheckBox(Prirazovaci), &bP),
        // The frames count: the outer corners of the block of controls.
        ClickCase{"Nova_corner", 22, 320, 22, 320, 1, &bO},
        ClickCase{"Konec_corner", 390, 450, 390, 450, 1, &bEsc},
        ClickCase{"box_corner", 292, 415, 292, 415, 1, &bP},
        // Released off the button, it still counts at the press.
        ClickCase{"released_outside", kNova.cx(), kNova.cy(), 127, 440, 1, &bO},
        ClickCase{"released_on_other_button", kSzRoh.cx(), kSzRoh.cy(), kKonec.cx(), kKonec.cy(), 1, &bR},
        // Pressed outside every control, released on one: nothing.
        ClickCase{"pressed_outside", 127, 334, kNova.cx(), kNova.cy(), 1, nullptr},
        ClickCase{"check_box_caption", 305, 325, 305, 325, 1, nullptr},
        ClickCase{"between_boxes", 287, 333, 287, 333, 1, nullptr},
        // The pointer's range is the block: a press outside it is no press, and
        // leaving it with the button down is the release.
        ClickCase{"pressed_on_the_table_released_on_Nova", 100, 100, kNova.cx(), kNova.cy(), 1, nullptr},
        ClickCase{"pressed_on_Nova_released_on_the_table", kNova.cx(), kNova.cy(), 100, 100, 1, &bO},
        // Only the left button clicks.
        ClickCase{"right_button", kNova.cx(), kNova.cy(), kNova.cx(), kNova.cy(), 2, nullptr},
        ClickCase{"middle_button", kNova.cx(), kNova.cy(), kNova.cx(), kNova.cy(), 4, nullptr}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(Clicks, HoldingGivesOneCommand) {
  Start();
  headless::MouseDown(kSzRoh.cx(), kSzRoh.cy());
  for (int i = 0; i < 50; ++i) headless::MouseMove(kSzRoh.cx() + i % 5, kSzRoh.cy());
  headless::MouseUp(kSzRoh.cx(), kSzRoh.cy());
  MouseEvents();
  EXPECT_EQ(bR, 1);
  EXPECT_EQ(Raised(), 1);
  // The release was the last of the click: the next poll finds no button.
  MouseEvents();
  EXPECT_EQ(Raised(), 1);
}

// Through the loop a click on a box acts as its hot key, with the click sound.
TEST_F(Clicks, ClickOnABoxTogglesItsOption) {
  Start();
  headless::Click(CheckBox(SekNaklChar).cx(), CheckBox(SekNaklChar).cy());
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Nastaveni[SekNaklChar], 1);
  EXPECT_EQ(Checks[SekNaklChar]->Checked, 1);
  EXPECT_EQ(bK, 0);
  EXPECT_EQ(CountTones(5000, 1), 1u);
}

// A quick click or a tap on an idle program: press and release both come
// before its next poll, and the program still sees the click.
TEST_F(Clicks, AQuickClickInTheIdleLoopActs) {
  Start();
  headless::Pause(300);
  headless::Click(CheckBox(0).cx(), CheckBox(0).cy());
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Nastaveni[Maximalizovat], 1);
  EXPECT_EQ(Checks[Maximalizovat]->Checked, 1);
  EXPECT_EQ(Nastaveni[Minimalizovat], 0);
}

struct NoTraceCase {
  const char* name;
  void (*script)();
  std::size_t tones;  // the click of a command typed, and the alert of its message
};

class ClickWithoutTrace : public Clicks, public ::testing::WithParamInterface<NoTraceCase> {};

// After each, the boxes and the screen below the title (the status line
// included) are as before, and the program still waits in its main loop.
TEST_P(ClickWithoutTrace, ChangesNothing) {
  Start();
  const Shot before = Capture();
  const std::size_t tones_before = headless::Tones().size();
  GetParam().script();
  // A move a while later lets the main loop poll the mouse once more.
  headless::Pause(100);
  headless::MouseMove(200, 400);
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(headless::Tones().size() - tones_before, GetParam().tones);
  EXPECT_TRUE(headless::ScriptEmpty());
  for (int k = 0; k < kOptions; ++k) {
    EXPECT_EQ(Nastaveni[k], k == 1 ? 1 : 0) << "option " << k;
    EXPECT_EQ(Checks[k]->Checked, k == 1 ? 1 : 0) << "box " << k;
  }
  EXPECT_EQ(CompareRows(before, Capture(), 18, 479), "same");
  EXPECT_EQ(bEsc, 0);
  // The program still takes keys and clicks.
  headless::Key('m');
  headless::Click(CheckBox(2).cx(), CheckBox(2).cy());
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Nastaveni[Maximalizovat], 1);
  EXPECT_EQ(Nastaveni[MezniZpusobilost], 1);
}

void ClickAt(int x, int y) { headless::Click(x, y); }

INSTANTIATE_TEST_SUITE_P(Scripts, ClickWithoutTrace,
                         ::testing::Values(
                             // The start task is refused by the check: its message shows 2 s.
                             NoTraceCase{"during_a_message",
                                         [] {
                                           headless::Key('r');
                                           headless::Pause(500);
                                           ClickAt(CheckBox(0).cx(), CheckBox(0).cy());
                                         },
                                         2},
                             NoTraceCase{"during_the_dimension_prompt",
                                         [] {
                                           headless::Key('*');
                                           headless::Pause(200);
                                           ClickAt(CheckBox(2).cx(), CheckBox(2).cy());
                                           headless::Pause(200);
                                           headless::Key(27);
                                         },
                                         1},
                             NoTraceCase{"on_the_help_page",
                                         [] {
                                           headless::ExtendedKey(kF1);
                                           headless::Pause(200);
                                           ClickAt(CheckBox(3).cx(), CheckBox(3).cy());
                                           headless::Pause(200);
                                           ClickAt(500, 200);
                                           headless::Pause(200);
                                           headless::Key(27);
                                         },
                                         1},
                             NoTraceCase{"double_click_on_Napoveda",
                                         [] {
                                           ClickAt(kNapoveda.cx(), kNapoveda.cy());
                                           headless::Pause(150);
                                           ClickAt(kNapoveda.cx(), kNapoveda.cy());
                                           headless::Pause(300);
                                           headless::Key(27);
                                         },
                                         1},
                             // Each of these points, pulled into the block, lies on a control.
                             NoTraceCase{"on_cell_D2_O1", [] { ClickAt(100, 100); }, 0},
                             NoTraceCase{"on_cell_D1_O2", [] { ClickAt(200, 60); }, 0},
                             NoTraceCase{"on_the_title", [] { ClickAt(100, 10); }, 0},
                             NoTraceCase{"on_the_status_line", [] { ClickAt(60, 470); }, 0},
                             NoTraceCase{"on_the_file_name_panel", [] { ClickAt(520, 440); }, 0},
                             NoTraceCase{"left_of_Nova", [] { ClickAt(10, 334); }, 0},
                             NoTraceCase{"quick_click_on_the_table",
                                         [] {
                                           headless::Pause(300);
                                           ClickAt(100, 100);
                                         },
                                         0}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace shell_test
