// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// A long random storm of keys and clicks through the whole program, with the
// task's invariants checked after every command. Each command is scripted with
// the keys its prompts and questions need, so that it runs to its end and the
// program is back in its event loop when the check runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "files/files.h"
#include "shell_harness.h"

namespace {

using namespace shell_test;

// A bounded random word of keys that prompts may see: digits, letters, blanks,
// Backspace, punctuation. The answers of the a/n questions are left out, so
// that a question waits for the answer the script gives it.
std::string Junk(std::mt19937& rng, int max_len) {
  static const char kKeys[] = "0123456789bcxyzAN .*-\b";
  std::uniform_int_distribution<int> len(0, max_len), pick(0, sizeof kKeys - 2);
  std::string s;
  for (int n = len(rng); n > 0; --n) s += kKeys[pick(rng)];
  return s;
}

bool In(const Rect& r, int x, int y) { return r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2; }

// A click at (x, y), with the keys that finish what it starts. The pointer
// cannot leave the block of controls, so a place beyond it clicks its edge.
void ScriptClick(int x, int y) {
  x = std::clamp(x, 22, 390);
  y = std::clamp(y, 320, 450);
  if (In(kKonec, x, y)) return;
  headless::Click(x, y);
  if (In(kNova, x, y)) {
    headless::Key('n');
    headless::Key(27);
  } else if (In(kNacist, x, y) || In(kUlozit, x, y) || In(kRozmer, x, y) || In(kNapoveda, x, y)) {
    headless::Key(27);
  } else if (In(kSzRoh, x, y) || In(kNejlepsi, x, y) || In(kSdruzena, x, y)) {
    headless::Keys("n");
  }
}

// Scripts one command with whatever its prompts need to finish.
void ScriptCommand(std::mt19937& rng) {
  std::uniform_int_distribution<int> pick(0, 29), coin(0, 1), digit(0, 9);
  const Rect controls[] = {kSzRoh,
                           kNejlepsi,
                           kSdruzena,
                           kNapoveda,
                           kRozmer,
                           CheckBox(Maximalizovat),
                           CheckBox(Minimalizovat),
                           CheckBox(MezniZpusobilost),
                           CheckBox(SekNaklChar),
                           CheckBox(Reprezentant),
                           CheckBox(Prirazovaci)};
  switch (pick(rng)) {
    case 0:
    case 1:
    case 2:
    case 3:
      headless::ExtendedKey(coin(rng) ? shell_test::kLeft : shell_test::kRight);
      break;
    case 4:
    case 5:
      headless::ExtendedKey(coin(rng) ? shell_test::kDown : shell_test::kUp);
      break;
    case 6:
    case 7:
    case 8:
      headless::Key('0' + digit(rng));
      break;
    case 9:
      headless::Key('\t');
      break;
    case 10:
    case 11: {
      // A method: the balancing question and the rate prompt may follow.
      headless::Key("rjs"[pick(rng) % 3]);
      headless::Keys(coin(rng) ? "a" : "n");
      headless::Keys(std::to_string(digit(rng)));
      headless::Key('\r');
      break;
    }
    case 12: {
      // The dimension: small tables mostly, now and then a large one.
      headless::Key('*');
      const int rows = pick(rng) % 4 != 0 ? 1 + pick(rng) % 4 : 1 + pick(rng) + pick(rng);
      const int cols = pick(rng) % 4 != 0 ? 1 + pick(rng) % 4 : 1 + pick(rng) + pick(rng);
      char text[8];
      std::snprintf(text, sizeof text, "%02d%02d", rows % 51, cols % 51);
      headless::Keys(text);
      headless::Key(pick(rng) % 6 == 0 ? 27 : '\r');
      break;
    }
    case 13:
      headless::Keys(std::string(1, "mnekzp"[pick(rng) % 6]));
      break;
    case 14:
      headless::Key('u');
      headless::Keys(coin(rng) ? "storm" : Junk(rng, 10));
      headless::Key(coin(rng) ? '\r' : 27);
      break;
    case 15:
      headless::Key('c');
      headless::Keys(coin(rng) ? "storm" : Junk(rng, 10));
      headless::Key(coin(rng) ? '\r' : 27);
      break;
    case 16:
      // New: save first or not, then a dimension or Esc.
      headless::Key('o');
      headless::Keys(Junk(rng, 3));
      if (coin(rng)) {
        headless::Key('a');
        headless::Keys("storm2");
        headless::Key('\r');
      } else {
        headless::Key('n');
      }
      headless::Keys(Junk(rng, 6));
      headless::Key(coin(rng) ? '\r' : 27);
      break;
    case 17:
      headless::ExtendedKey(kF1);
      headless::Keys(Junk(rng, 4));
      headless::Key(coin(rng) ? '\r' : 27);
      break;
    case 18:
    case 19: {
      const Rect& r = controls[pick(rng) % (sizeof controls / sizeof controls[0])];
      ScriptClick(r.cx(), r.cy());
      break;
    }
    case 20: {
      // Anywhere in the block of controls: captions, gaps and buttons alike.
      // Two statements, so that every compiler draws x before y.
      const int x = 22 + pick(rng) * 13;
      const int y = 320 + pick(rng) * 4;
      ScriptClick(x, y);
      break;
    }
    case 21:
    case 22:
      // Availabilities down the margin column, so that the methods get tasks to solve.
      for (int n = 0; n < kMaxDim + 2; ++n) headless::ExtendedKey(shell_test::kRight);
      for (int n = 1 + pick(rng) % 8; n > 0; --n) {
        headless::Keys(std::to_string(1 + pick(rng)));
        headless::ExtendedKey(shell_test::kDown);
      }
      break;
    case 23:
    case 24:
      // Capacities along the margin row, from the right.
      headless::ExtendedKey(shell_test::kLeft);
      for (int n = 0; n < kMaxDim + 2; ++n) headless::ExtendedKey(shell_test::kDown);
      for (int n = 1 + pick(rng) % 8; n > 0; --n) {
        headless::Keys(std::to_string(1 + pick(rng)));
        headless::ExtendedKey(shell_test::kLeft);
      }
      break;
    default:
      headless::Keys(Junk(rng, 3));
      break;
  }
}

testing::AssertionResult Invariants() {
  const CTabulka& t = Tabulka;
  auto fail = [](const std::string& what) { return testing::AssertionFailure() << what; };
  if (t.DimX < 1 || t.DimX > kMaxDim || t.DimY < 1 || t.DimY > kMaxDim)
    return fail("dimension " + std::to_string(t.DimY) + " x " + std::to_string(t.DimX));
  if (t.DimX0 != std::min<int>(t.DimX, kShown) || t.DimY0 != std::min<int>(t.DimY, kShown))
    return fail("shown part does not follow the dimension");
  if (t.MovedX < 0 || t.MovedX > t.DimX - t.DimX0 || t.MovedY < 0 || t.MovedY > t.DimY - t.DimY0)
    return fail("scroll offsets " + std::to_string(t.MovedX) + ", " + std::to_string(t.MovedY));
  const bool x_margin = t.Selected.X == kMargin, y_margin = t.Selected.Y == kMargin;
  if (x_margin && y_margin) return fail("cursor on the corner");
  if (!x_margin && (t.Selected.X < t.MovedX || t.Selected.X >= t.MovedX + t.DimX0))
    return fail("cursor column " + std::to_string(t.Selected.X) + " out of the window");
  if (!y_margin && (t.Selected.Y < t.MovedY || t.Selected.Y >= t.MovedY + t.DimY0))
    return fail("cursor row " + std::to_string(t.Selected.Y) + " out of the window");
  if (Nastaveni[Maximalizovat] + Nastaveni[Minimalizovat] != 1)
    return fail("maximise and minimise not exclusive");
  for (int k = 0; k < kOptions; ++k) {
    if (Nastaveni[k] != 0 && Nastaveni[k] != 1) return fail("option byte not 0 or 1");
    if (Checks[k]->Checked != Nastaveni[k]) return fail("check box " + std::to_string(k) + " disagrees");
  }
  for (int i = 0; i < t.DimY; ++i)
    for (int j = 0; j < t.DimX; ++j)
      if (t.Tab[i][j].X < 0) return fail("negative amount");
  if (Nastaveni[Prirazovaci] != 0) {
    for (int i = 0; i < t.DimY; ++i)
      for (int j = 0; j < t.DimX; ++j)
        if (t.Tab[i][j].C > 1 || t.Tab[i][j].M > 1 || t.Tab[i][j].P > 1)
          return fail("a value above 1 in an assignment task");
  }
  return testing::AssertionSuccess();
}

class KeyStorm : public Program {
 protected:
  void SetUp() override {
    Program::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("vestrin-storm-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, old_;
};

class KeyStormSeed : public KeyStorm, public ::testing::WithParamInterface<unsigned> {};

TEST_P(KeyStormSeed, InvariantsHoldAfterEveryCommand) {
  Start();
  std::mt19937 rng(GetParam());
  for (int command = 0; command < 2500; ++command) {
    ScriptCommand(rng);
    const Outcome r = Continue();
    ASSERT_FALSE(r.ended) << "the storm ended the program at command " << command;
    ASSERT_TRUE(Invariants()) << "after command " << command;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyStormSeed, ::testing::Values(20261222u, 1u, 4242u, 777777u));

}  // namespace
