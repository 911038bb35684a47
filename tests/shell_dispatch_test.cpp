// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The commands of later rooms reached from their hot keys and their buttons:
// the three methods, New, Save and Load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/files.h"
#include "shell_harness.h"

namespace shell_test {
namespace {

using Dispatch = Program;

// A balanced 2 x 2 task: a = (30, 20), b = (25, 25).
void BalancedTask() {
  Tabulka.SetDim(2, 2);
  Tabulka.Tab[0][kMargin].X = 30;
  Tabulka.Tab[1][kMargin].X = 20;
  Tabulka.Tab[kMargin][0].X = 25;
  Tabulka.Tab[kMargin][1].X = 25;
  Tabulka.Tab[0][0].C = 4;
  Tabulka.Tab[0][1].C = 6;
  Tabulka.Tab[1][0].C = 5;
  Tabulka.Tab[1][1].C = 3;
}

struct MethodCase {
  const char* name;
  int key;  // 0: the button instead
  Rect button;
};

class Methods : public Dispatch, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(Methods, SolveTheTask) {
  BalancedTask();
  if (GetParam().key != 0)
    headless::Key(GetParam().key);
  else
    headless::Click(GetParam().button.cx(), GetParam().button.cy());
  Start();
  EXPECT_EQ(Tabulka.Solved, 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Tabulka.Tab[i][0].X + Tabulka.Tab[i][1].X, Tabulka.Tab[i][kMargin].X) << "row " << i;
    EXPECT_EQ(Tabulka.Tab[0][i].X + Tabulka.Tab[1][i].X, Tabulka.Tab[kMargin][i].X) << "column " << i;
  }
  EXPECT_EQ(CountTones(5000, 1), 1u);
  EXPECT_EQ(CountTones(400, 100), 1u);  // the result on the status line
}

INSTANTIATE_TEST_SUITE_P(KeysAndButtons, Methods,
                         ::testing::Values(MethodCase{"r", 'r', {}}, MethodCase{"SZ_roh", 0, kSzRoh},
                                           MethodCase{"j", 'j', {}}, MethodCase{"Nejlepsi", 0, kNejlepsi},
                                           MethodCase{"s", 's', {}},
                                           MethodCase{"Sdruzena_centra", 0, kSdruzena}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

class NewTask : public Dispatch, public ::testing::WithParamInterface<bool> {};

TEST_P(NewTask, AsksThenTakesTheDimension) {
  BalancedTask();
  headless::Key('e');
  if (GetParam())
    headless::Click(kNova.cx(), kNova.cy());
  else
    headless::Key('o');
  headless::Keys("n0305\r");
  Start();
  EXPECT_EQ(Tabulka.DimY, 3);
  EXPECT_EQ(Tabulka.DimX, 5);
  EXPECT_EQ(Tabulka.Tab[0][0].C, 0);
  EXPECT_EQ(Tabulka.Tab[0][kMargin].X, 0);
  EXPECT_EQ(Nastaveni[MezniZpusobilost], 0);
}

INSTANTIATE_TEST_SUITE_P(KeyAndButton, NewTask, ::testing::Bool(),
                         [](const auto& case_info) { return case_info.param ? "Nova" : "o"; });

// Save under a typed name, spoil the table, load it back: from the hot keys
// and from the buttons alike.
class SaveAndLoad : public Dispatch, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    Dispatch::SetUp();
    ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    ASSERT_EQ(chdir(testing::TempDir().c_str()), 0);
  }
  // Each case its own file, as the cases may run at the same time.
  std::string Name() const { return GetParam() ? "shtestb" : "shtestk"; }
  void TearDown() override {
    std::remove((Name() + ".vsn").c_str());
    ASSERT_EQ(chdir(cwd_), 0);
  }
  char cwd_[4096] = {};
};

TEST_P(SaveAndLoad, ThroughTheLoop) {
  const bool buttons = GetParam();
  BalancedTask();
  if (buttons)
    headless::Click(kUlozit.cx(), kUlozit.cy());
  else
    headless::Key('u');
  headless::Keys(Name() + "\r");
  Start();
  EXPECT_EQ(Soubor, Name() + ".vsn");
  std::FILE* f = std::fopen((Name() + ".vsn").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);

  Tabulka.SetDim(6, 6);
  Tabulka.Tab[0][0].C = 99;
  if (buttons)
    headless::Click(kNacist.cx(), kNacist.cy());
  else
    headless::Key('c');
  headless::Keys(Name() + "\r");
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Tabulka.DimX, 2);
  EXPECT_EQ(Tabulka.DimY, 2);
  EXPECT_EQ(Tabulka.Tab[0][0].C, 4);
  EXPECT_EQ(Tabulka.Tab[1][kMargin].X, 20);
}

INSTANTIATE_TEST_SUITE_P(KeysAndButtons, SaveAndLoad, ::testing::Bool(),
                         [](const auto& case_info) { return case_info.param ? "buttons" : "keys"; });

}  // namespace
}  // namespace shell_test
