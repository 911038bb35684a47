// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The pointer rules that every host applies: when a press counts, what the
// confinement range does, and the quick click between two polls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pointer_rules.h"

namespace {

using platform::PointerRange;
using platform::PointerRules;

// The block of controls of the main screen.
constexpr PointerRange kBlock{22, 390, 320, 450};

struct Step {
  enum Op { kKeyboardPoll, kBusy, kMove, kPress, kRelease, kPoll } op;
  int x = 0, y = 0;
  unsigned buttons = 0;  // kPress/kRelease: the mask; kPoll: the buttons expected
};

Step K() { return {Step::kKeyboardPoll}; }
Step Busy() { return {Step::kBusy}; }
Step Move(int x, int y) { return {Step::kMove, x, y}; }
Step Down(int x, int y, unsigned mask = 1) { return {Step::kPress, x, y, mask}; }
Step Up(int x, int y, unsigned mask = 1) { return {Step::kRelease, x, y, mask}; }
Step Poll(unsigned buttons) { return {Step::kPoll, 0, 0, buttons}; }

struct RulesCase {
  const char* name;
  std::vector<Step> steps;
};

class Rules : public ::testing::TestWithParam<RulesCase> {};

TEST_P(Rules, ReportTheButtonsThatCount) {
  PointerRules rules(22, 320);
  int n = 0;
  for (const Step& s : GetParam().steps) {
    switch (s.op) {
      case Step::kKeyboardPoll:
        rules.KeyboardPoll();
        break;
      case Step::kBusy:
        rules.Busy();
        break;
      case Step::kMove:
        rules.Moved(s.x, s.y);
        break;
      case Step::kPress:
        rules.Pressed(s.buttons, s.x, s.y);
        break;
      case Step::kRelease:
        rules.Released(s.buttons, s.x, s.y);
        break;
      case Step::kPoll:
        EXPECT_EQ(rules.Poll(kBlock).buttons, s.buttons) << "step " << n;
        break;
    }
    ++n;
  }
  EXPECT_FALSE(rules.Pending());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    ::testing::Values(
        RulesCase{"quick_click_in_the_main_loop", {K(), Down(50, 330), Up(50, 330), Poll(1), Poll(0)}},
        RulesCase{"click_while_a_command_runs",
                  {K(), Poll(0), Busy(), Down(50, 330), Up(50, 330), K(), Poll(0), Poll(0)}},
        RulesCase{"press_during_a_command_released_in_the_main_loop",
                  {Busy(), Down(50, 330), K(), Poll(0), Up(50, 330), Poll(0)}},
        // The help page polls the keyboard and never the mouse.
        RulesCase{"click_between_keyboard_polls_of_another_loop",
                  {K(), Down(50, 330), Up(50, 330), K(), Poll(0), Poll(0)}},
        RulesCase{"click_outside_the_range", {K(), Down(100, 100), Up(100, 100), Poll(0), Poll(0)}},
        RulesCase{"press_outside_released_inside",
                  {K(), Down(100, 100), Move(50, 330), Poll(0), Up(50, 330), Poll(0)}},
        RulesCase{"held_button_reads_up_once_outside_and_stays_up",
                  {K(), Down(50, 330), Poll(1), Move(100, 100), Poll(0), Move(50, 330), Poll(0), Up(50, 330),
                   Poll(0), Down(50, 330), Poll(1), Up(50, 330), Poll(0)}},
        RulesCase{"quick_drag_out_of_the_range",
                  {K(), Down(50, 330), Move(100, 100), Up(100, 100), Poll(1), Poll(0), Poll(0)}},
        RulesCase{"right_button_release_after_the_pass",
                  {K(), Down(50, 330, 2), Up(50, 330, 2), Poll(2), K(), Poll(0)}},
        RulesCase{"both_buttons_one_change_a_poll",
                  {K(), Down(50, 330, 1), Down(50, 330, 2), Up(50, 330, 1), Poll(1), Poll(3), Poll(2),
                   Up(50, 330, 2), Poll(0)}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(Rules, ThePressIsReportedWhereItWasMade) {
  PointerRules rules(22, 320);
  rules.KeyboardPoll();
  rules.Pressed(1, 50, 330);
  rules.Moved(60, 340);
  rules.Released(1, 70, 350);
  platform::Pointer p = rules.Poll(kBlock);
  EXPECT_TRUE(p.moved);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 330);
  p = rules.Poll(kBlock);
  EXPECT_EQ(p.buttons, 0u);
  EXPECT_EQ(p.x, 70);
  EXPECT_EQ(p.y, 350);
  EXPECT_FALSE(rules.Poll(kBlock).moved);
}

TEST(Rules, AWarpReplacesTheMovesBeforeIt) {
  PointerRules rules(320, 240);
  rules.Moved(200, 400);
  rules.Warp(22, 320);
  const platform::Pointer p = rules.Poll(kBlock);
  EXPECT_FALSE(p.moved);
  EXPECT_EQ(p.x, 22);
  EXPECT_EQ(p.y, 320);
}

// The host shows the system pointer while the user's pointer is outside,
// whether the program has polled it yet or not.
TEST(Rules, OutsideFollowsTheLatestEvent) {
  PointerRules rules(22, 320);
  EXPECT_FALSE(rules.Outside(kBlock));
  rules.Busy();
  rules.Moved(100, 100);
  EXPECT_TRUE(rules.Outside(kBlock));
  rules.Moved(390, 450);
  EXPECT_FALSE(rules.Outside(kBlock));
  rules.Pressed(1, 391, 450);
  EXPECT_TRUE(rules.Outside(kBlock));
}

}  // namespace
