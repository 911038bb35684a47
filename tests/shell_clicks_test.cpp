// Mouse clicks on the controls: which counter a press and release raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_harness.h"

namespace shell_test {
namespace {

using Clicks = Program;

std::int16_t* const kAllCounters[] = {&::kTab, &bStar, &::kLeft, &::kRight, &::kUp, &::kDown, &bE,
                                      &bC,   &bP,    &bS,    &bZ,     &bK,  &bU,    &bJ,
                                      &bN,   &bR,    &bM,    &bO,     &bF1, &bEsc};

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
  std::int16_t* counter;   // null when nothing may be raised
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
        On("Sdruzena_centra", kSdruzena, &bS), On("Napoveda", kNapoveda, &bF1),
        On("Konec", kKonec, &bEsc), On("Maximalizovat", CheckBox(Maximalizovat), &bM),
        On("Minimalizovat", CheckBox(Minimalizovat), &bN), On("Mezni", CheckBox(MezniZpusobilost), &bE),
        On("Sek_nakl", CheckBox(SekNaklChar), &bK), On("Reprezentant", CheckBox(Reprezentant), &bZ),
        On("Prirazovaci", CheckBox(Prirazovaci), &bP),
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
        // Only the left button clicks.
        ClickCase{"right_button", kNova.cx(), kNova.cy(), kNova.cx(), kNova.cy(), 2, nullptr},
        ClickCase{"middle_button", kNova.cx(), kNova.cy(), kNova.cx(), kNova.cy(), 4, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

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

}  // namespace
}  // namespace shell_test
