// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The method commands on the headless host: the check's messages, questions and
// keys, the rate prompt of a fictitious line, the refusal of a 51st line, and
// the run of a method with its result message.
//
// Move this file to tests/ once the platform and screen rooms are on main.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "methods/commands.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "tests/methods_fixture.h"
#include "tests/status_texts.h"

namespace {

using methods_test::Amounts;

// The commands work on the global table and options.
class MethodCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    ResetScreenState();
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    ClearCells(Tabulka);
    const std::int8_t start[kOptions] = {0, 1, 0, 0, 0, 0};
    std::memcpy(Nastaveni, start, sizeof Nastaveni);
  }

  static void SetTask(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b,
                      const std::vector<int>& c = {}) {
    Tabulka.SetDim(static_cast<int>(b.size()), static_cast<int>(a.size()));
    for (std::size_t i = 0; i < a.size(); ++i) Tabulka.Tab[i][kMargin].X = a[i];
    for (std::size_t j = 0; j < b.size(); ++j) Tabulka.Tab[kMargin][j].X = b[j];
    for (std::size_t n = 0; n < c.size(); ++n)
      Tabulka.Tab[n / b.size()][n % b.size()].C = static_cast<std::uint16_t>(c[n]);
  }

  // What a text looks like where the program writes it: drawn on a scratch
  // copy of the region and compared pixel by pixel.
  static std::vector<int> Region(int x1, int y1, int x2, int y2) {
    std::vector<int> v;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) v.push_back(headless::Pixel(x, y));
    return v;
  }
  static std::vector<int> StatusLineWith(const char* text) {
    headless::Install();
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    StatusLineWrite(0, text, 0, "", 0, "");
    return Region(2, 462, 637, 477);
  }

  static int AlertCount() {
    int n = 0;
    for (const headless::Tone& t : headless::Tones()) n += t.frequency == 400 && t.length_ms == 100;
    return n;
  }
};

TEST_F(MethodCommands, BalancedTaskPassesWithoutAQuestion) {
  SetTask({30, 20}, {10, 40});
  headless::Keys("n");
  EXPECT_EQ(Tabulka.Check(), 1);
  EXPECT_FALSE(headless::ScriptEmpty()) << "no key is read";
  EXPECT_TRUE(headless::Tones().empty());
  EXPECT_EQ(headless::Now(), 0u);
}

struct Refusal {
  const char* name;
  std::vector<std::int32_t> a, b;
  std::vector<std::pair<int, std::string>> shown;  // texts on the status line, by offset
};
void PrintTo(const Refusal& k, std::ostream* os) { *os << k.name; }

class CheckRefusal : public MethodCommands, public ::testing::WithParamInterface<Refusal> {};

// Each refusal: the alert, the 2-second wait, the line cleared again, no key
// read and the table as it was.
TEST_P(CheckRefusal, ReportsAndLeavesTheTable) {
  const Refusal& k = GetParam();
  SetTask(k.a, k.b);
  const int dimx = Tabulka.DimX;
  const int dimy = Tabulka.DimY;
  headless::Keys("a");
  headless::ForgetDrawnTexts();
  EXPECT_EQ(Tabulka.Check(), 0);
  EXPECT_EQ(status_test::StatusTexts(), k.shown);
  EXPECT_EQ(Tabulka.DimX, dimx);
  EXPECT_EQ(Tabulka.DimY, dimy);
  EXPECT_FALSE(headless::ScriptEmpty());
  EXPECT_EQ(AlertCount(), 1);
  EXPECT_GE(headless::Now(), 2000u);
  EXPECT_EQ(Region(2, 462, 637, 477), StatusLineWith(""));
}

INSTANTIATE_TEST_SUITE_P(
    Margins, CheckRefusal,
    ::testing::Values(
        Refusal{"ZeroAvailability",
                {5, 0, 5, 0},
                {0, 10},
                {{0, "Spatne zadani: Nulova dispozice dodavatele c."}, {362, "2"}}},
        Refusal{"ZeroCapacity",
                {10},
                {4, 6, 0},
                {{0, "Spatne zadani: Nulova kapacita odberatele c."}, {355, "3"}}},
        Refusal{"TwelfthSupplier",
                {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
                {11},
                {{0, "Spatne zadani: Nulova dispozice dodavatele c."}, {362, "12"}}},
        Refusal{"FiftyConsumers", {51}, std::vector<std::int32_t>(50, 1), {{0, kConsumersFull}}},
        Refusal{"FiftySuppliers", std::vector<std::int32_t>(50, 1), {51}, {{0, kSuppliersFull}}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(MethodCommands, QuestionStaysOnTheLineWhileWaiting) {
  SetTask({40, 30}, {25, 25});
  headless::Keys("x");
  EXPECT_THROW(Tabulka.Check(), headless::OutOfInput);
  const auto shown = Region(2, 462, 637, 477);
  EXPECT_EQ(shown, StatusLineWith(kAddConsumerQuestion));
}

TEST_F(MethodCommands, OnlyLowerCaseAnswersAndNStops) {
  SetTask({10}, {25, 25});
  // Capitals and other keys are passed over until the "n".
  headless::Keys("AN xn");
  EXPECT_EQ(Tabulka.Check(), 0);
  EXPECT_EQ(Tabulka.DimY, 1);
  EXPECT_TRUE(headless::ScriptEmpty());
  EXPECT_EQ(AlertCount(), 1);
  EXPECT_EQ(Region(2, 462, 637, 477), StatusLineWith(""));
}

TEST_F(MethodCommands, FictitiousConsumerTakesTheSurplusWithTheTypedRate) {
  SetTask({40, 30}, {25, 25}, {1, 2, 3, 4});
  headless::Keys("a");
  headless::Key(13);  // Enter on an empty entry is ignored
  headless::Key(8);   // so is Backspace
  headless::Keys("5");
  headless::Key(13);
  EXPECT_EQ(Tabulka.Check(), 1);
  EXPECT_TRUE(headless::ScriptEmpty());
  ASSERT_EQ(Tabulka.DimX, 3);
  EXPECT_EQ(Tabulka.Tab[kMargin][2].X, 20);
  EXPECT_EQ(Tabulka.Tab[0][2].C, 5);
  EXPECT_EQ(Tabulka.Tab[1][2].C, 5);
  EXPECT_EQ(Tabulka.Tab[2][2].C, 0) << "only the used rows get the rate";
  EXPECT_EQ(CheckInput(Tabulka).state, InputState::Balanced);
}

TEST_F(MethodCommands, FictitiousSupplierCoversTheMissingCapacity) {
  SetTask({10}, {25, 25});
  headless::Keys("a7");
  headless::Key(13);
  EXPECT_EQ(Tabulka.Check(), 1);
  ASSERT_EQ(Tabulka.DimY, 2);
  EXPECT_EQ(Tabulka.Tab[1][kMargin].X, 40);
  EXPECT_EQ(Tabulka.Tab[1][0].C, 7);
  EXPECT_EQ(Tabulka.Tab[1][1].C, 7);
}

struct Prompt {
  const char* name;
  std::int8_t maximise, prirazovaci;
  const char* keys;  // typed in the prompt before the script runs out
  const char* label;
  const char* hint;
  const char* number;  // what the entry shows
};
void PrintTo(const Prompt& k, std::ostream* os) { *os << k.name; }

class RatePrompt : public MethodCommands, public ::testing::WithParamInterface<Prompt> {};

// The prompt is compared with one drawn from its parts in the same places.
TEST_P(RatePrompt, ShowsLabelHintAndTheAcceptedDigits) {
  const Prompt& k = GetParam();
  Nastaveni[Maximalizovat] = k.maximise;
  Nastaveni[Minimalizovat] = static_cast<std::int8_t>(1 - k.maximise);
  Nastaveni[Prirazovaci] = k.prirazovaci;
  SetTask({40}, {25});
  headless::Keys(k.keys);
  EXPECT_THROW(Tabulka.Fiktivni(0, 15), headless::OutOfInput);
  const auto shown = Region(234, 132, 406, 187);

  headless::Install();
  int driver = DETECT;
  int mode = 0;
  initgraph(&driver, &mode, "");
  setcolor(BLUE);
  setfillstyle(SOLID_FILL, WHITE);
  rectangle(234, 132, 406, 187);
  rectangle(235, 133, 405, 186);
  bar(236, 134, 404, 185);
  setcolor(BLACK);
  outtextxy(244, 144, k.label);
  outtextxy(344, 144, "sazba :");
  outtextxy(319, 164, k.hint);
  rectangle(279, 159, 359, 175);
  outtextxy(312 - 8 * static_cast<int>(std::strlen(k.number)), 164, k.number);
  EXPECT_EQ(shown, Region(234, 132, 406, 187));
}

INSTANTIATE_TEST_SUITE_P(
    Options, RatePrompt,
    ::testing::Values(Prompt{"Minimise", 0, 0, "12", "Prohibitivni", ">> 0", "12"},
                      Prompt{"Maximise", 1, 0, "9", "Preferencni", "-> 0", "9"},
                      Prompt{"FourthDigitIgnored", 0, 0, "1234", "Prohibitivni", ">> 0", "123"},
                      Prompt{"BackspaceDropsADigit", 0, 0, "12\b3", "Prohibitivni", ">> 0", "13"},
                      Prompt{"BackspaceOnEmptyDoesNothing", 0, 0, "\b\b4", "Prohibitivni", ">> 0", "4"},
                      Prompt{"AssignmentTakesOneDigitZeroOrOne", 0, 1, "2910", "Prohibitivni", ">> 0", "1"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(MethodCommands, AssignmentRateIsZeroOrOne) {
  Nastaveni[Prirazovaci] = 1;
  SetTask({1, 1}, {1});
  headless::Keys("a31");
  headless::Key(13);
  EXPECT_EQ(Tabulka.Check(), 1);
  EXPECT_EQ(Tabulka.Tab[0][1].C, 1);
}

struct MethodCall {
  const char* name;
  void (CTabulka::*metoda)();
  std::int8_t mezni;
  std::vector<std::int32_t> x;
  bool complete;
};
void PrintTo(const MethodCall& k, std::ostream* os) { *os << k.name; }

class MethodRun : public MethodCommands, public ::testing::WithParamInterface<MethodCall> {};

// After the method: the amounts, Solved, the red margins, one alert, the
// 2-second wait and the line cleared.
TEST_P(MethodRun, SolvesAndReports) {
  const MethodCall& k = GetParam();
  Nastaveni[MezniZpusobilost] = k.mezni;
  SetTask({10, 10}, {10, 10}, {1, 1, 1, 1});
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      Tabulka.Tab[i][j].M = static_cast<std::uint16_t>(i == 0 ? (j == 0 ? 5 : 3) : 10);
  headless::ForgetDrawnTexts();
  (Tabulka.*k.metoda)();
  EXPECT_EQ(status_test::StatusMessages(),
            std::vector<std::string>{k.complete ? "Uloha uplne vyresena."
                                                : "Uloha neni uplne vyresena. Je potreba dalsich partneru."});
  EXPECT_EQ(Amounts(Tabulka), k.x);
  EXPECT_EQ(Tabulka.Solved, 1);
  EXPECT_EQ(Tabulka.Tab[0][kMargin].Color, k.complete ? 0 : 4);
  EXPECT_EQ(AlertCount(), 1);
  EXPECT_GE(headless::Now(), 2000u);
  EXPECT_EQ(Region(2, 462, 637, 477), StatusLineWith(""));
}

INSTANTIATE_TEST_SUITE_P(
    Methods, MethodRun,
    ::testing::Values(MethodCall{"Sever", &CTabulka::Sever, 0, {10, 0, 0, 10}, true},
                      MethodCall{"SeverWithLimits", &CTabulka::Sever, 1, {5, 3, 5, 5}, false},
                      MethodCall{"Nejlepsi", &CTabulka::Nejlepsi, 0, {10, 0, 0, 10}, true},
                      MethodCall{"Centra", &CTabulka::Centra, 0, {10, 0, 0, 10}, true}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(MethodCommands, RefusedTaskIsNotSolved) {
  SetTask({10, 0}, {10});
  Tabulka.Tab[0][0].X = 3;
  Tabulka.Sever();
  EXPECT_EQ(Tabulka.Solved, 0);
  EXPECT_EQ(Tabulka.Tab[0][0].X, 3);
}

TEST_F(MethodCommands, CountC2WorksOnTheGlobals) {
  SetTask({1, 1}, {1, 1}, {1, 0, 0, 1});
  Nastaveni[Reprezentant] = 1;
  CountC2();
  EXPECT_EQ(Tabulka.Tab[0][0].C2, 0.5f);
  EXPECT_EQ(Tabulka.Tab[0][1].C2, -0.5f);
}

}  // namespace
