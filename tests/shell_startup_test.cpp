// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Start-up and shutdown in the headless host: the texts in text mode, the
// mouse question, a failing graphics mode, the command-line task and the
// closing of the window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/files.h"
#include "shell_harness.h"
#include "vestrin_version.h"

namespace shell_test {
namespace {

const std::string kMouseText = "\fInicializace mysi ... ";
const std::string kQuestion = "\r\n  Chyba : Neni nainstalovan ovladac mysi ! Pokracovat bez ni ? (a/n)\r\n";
const std::string kGraphicsText = "\r\nInicializace grafiky ... ";

std::string WriteFile(const char* name, const std::string& bytes) {
  const std::string path = testing::TempDir() + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  EXPECT_NE(f, nullptr);
  if (f == nullptr) return path;
  EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  return path;
}

// A task of dimx consumers by dimy suppliers with one rate, in a file of the
// tests' temporary folder.
std::string WriteTask(const char* name, int dimx, int dimy, int row, int column, std::uint16_t rate,
                      const std::int8_t (&options)[kOptions]) {
  static CTabulka task;  // zeroed storage, as the program's own table
  task = CTabulka{};
  task.SetDim(dimx, dimy);
  task.Tab[row][column].C = rate;
  const TaskBytes bytes = EncodeTask(task, options);
  return WriteFile(name, std::string(bytes.begin(), bytes.end()));
}

class Startup : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
};

TEST_F(Startup, WithAMouseGoesStraightToTheMainScreen) {
  headless::Install();
  headless::Key(27);
  const Outcome r = RunProgram();
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(headless::GraphicsOn());
  const std::string text = headless::TerminalText();
  const std::string start = kMouseText + "OK" + kGraphicsText;
  ASSERT_EQ(text.substr(0, start.size()), start);
  // The closing text comes on a cleared screen after graphics mode.
  const std::string closing = text.substr(start.size());
  ASSERT_FALSE(closing.empty());
  EXPECT_EQ(closing[0], '\f');
  EXPECT_NE(closing.find("VESTRIN"), std::string::npos);
  EXPECT_NE(closing.find("2026"), std::string::npos);
  EXPECT_NE(closing.find("Dekujeme"), std::string::npos);
}

TEST_F(Startup, MainScreenShowsTheDefaultTaskAndFileName) {
  headless::Install();
  const Outcome r = RunProgram();
  ASSERT_FALSE(r.ended);
  EXPECT_TRUE(headless::GraphicsOn());
  EXPECT_TRUE(headless::MouseCursorShown());
  EXPECT_EQ(GraphOn, 1);
  EXPECT_EQ(Tabulka.DimX, 7);
  EXPECT_EQ(Tabulka.DimY, 7);
  EXPECT_EQ(Soubor, "Uloha.vsn");
  EXPECT_TRUE(ShowsText(Capture(), 500, 410, "Uloha.vsn", BROWN, CYAN));
}

struct AnswerCase {
  const char* name;
  std::vector<int> keys;  // 0 stands for the prefix of an extended key
  bool goes_on;
};

class MouseQuestion : public Startup, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MouseQuestion, OnlyLowerCaseAOrNAnswers) {
  headless::Options o;
  o.mouse_present = false;
  headless::Install(o);
  for (int k : GetParam().keys) headless::Key(k);
  const Outcome r = RunProgram();
  const std::string text = headless::TerminalText();
  // The question stands once, whatever was typed before the answer.
  ASSERT_EQ(text.substr(0, kMouseText.size() + kQuestion.size()), kMouseText + kQuestion);
  const std::string rest = text.substr(kMouseText.size() + kQuestion.size());
  if (GetParam().goes_on) {
    // Keyboard only: the loop waits for a key when the script is used up.
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(rest, kGraphicsText);
    EXPECT_TRUE(headless::GraphicsOn());
  } else {
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(rest, "");
    EXPECT_FALSE(headless::GraphicsOn());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MouseQuestion,
    ::testing::Values(AnswerCase{"n", {'n'}, false}, AnswerCase{"a", {'a'}, true},
                      AnswerCase{"upper_case_ignored_then_n", {'A', 'N', 'n'}, false},
                      AnswerCase{"upper_case_ignored_then_a", {'N', 'A', 'a'}, true},
                      AnswerCase{"arrows_and_F_keys_ignored", {0, kUp, 0, kF1, 0, 68, 13, 27, 'n'}, false},
                      AnswerCase{"enter_and_esc_ignored", {13, 27, ' ', 'a'}, true},
                      // Standard input ended (getch gives -1): as after "n".
                      AnswerCase{"end_of_input", {'A', -1}, false},
                      AnswerCase{"end_after_prefix", {0, -1}, false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(Startup, WithoutAMouseClicksDoNothing) {
  headless::Options o;
  o.mouse_present = false;
  headless::Install(o);
  headless::Key('a');
  headless::Click(CheckBox(2).cx(), CheckBox(2).cy());
  headless::Key('k');
  const Outcome r = RunProgram();
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(Nastaveni[MezniZpusobilost], 0);
  EXPECT_EQ(Nastaveni[SekNaklChar], 1);
}

TEST_F(Startup, GraphicsFailureEndsWithStatusOne) {
  headless::Options o;
  o.graphics_failure = "no display";
  headless::Install(o);
  const Outcome r = RunProgram();
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(headless::GraphicsOn());
  EXPECT_EQ(GraphOn, 0);
  const std::string text = headless::TerminalText();
  const std::string start = kMouseText + "OK" + kGraphicsText + "\r\n  Chyba grafiky : ";
  ASSERT_EQ(text.substr(0, start.size()), start);
  const std::string reason = text.substr(start.size());
  ASSERT_GE(reason.size(), 2u);
  EXPECT_EQ(reason.substr(reason.size() - 2), "\r\n");
  EXPECT_NE(reason.find("no display"), std::string::npos);
}

// Only the first argument is opened; the rest are ignored.
TEST_F(Startup, OpensTheFirstArgument) {
  const std::string path = WriteTask("shell_startup_task.vsn", 4, 3, 2, 3, 321, {1, 0, 1, 0, 0, 0});

  headless::Install();
  const Outcome r = RunProgram({path, "missing-second.vsn"});
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(Tabulka.DimX, 4);
  EXPECT_EQ(Tabulka.DimY, 3);
  EXPECT_EQ(Tabulka.Tab[2][3].C, 321);
  EXPECT_EQ(Nastaveni[Maximalizovat], 1);
  EXPECT_EQ(Nastaveni[MezniZpusobilost], 1);
  std::remove(path.c_str());
}

// A task file handed over while the program runs (dropped on the page) opens
// between two passes as the first argument does, also over a number being
// typed; one that is no task file is refused on the status line and the task
// stays.
TEST_F(Startup, HandedFileOpensAsTheFirstArgumentDoes) {
  const std::string path = WriteTask("shell_handed_task.vsn", 5, 2, 1, 4, 77, {0, 1, 0, 1, 0, 0});
  const std::string junk = WriteFile("shell_handed_junk.vsn", std::string(kTaskFileSize, 'x'));

  headless::Install();
  ASSERT_FALSE(RunProgram({path}).ended);
  const Shot from_argument = Capture();

  ResetProgramState();
  headless::Install();
  headless::Keys("5");
  headless::HandFile(path);
  ASSERT_FALSE(RunProgram().ended);
  EXPECT_EQ(Soubor, path);
  EXPECT_EQ(Tabulka.Tab[1][4].C, 77);
  EXPECT_EQ(Tabulka.Tab[0][0].C, 0);
  EXPECT_EQ(Nastaveni[SekNaklChar], 1);
  EXPECT_EQ(CompareRows(Capture(), from_argument), "same");

  headless::ForgetDrawnTexts();
  headless::HandFile(junk);
  EXPECT_FALSE(Continue().ended);
  bool refused = false;
  for (const headless::DrawnText& t : headless::DrawnTexts())
    refused = refused || t.text == "Soubor neni souborem pro tento program !";
  EXPECT_TRUE(refused);
  EXPECT_EQ(Soubor, path);
  EXPECT_EQ(Tabulka.Tab[1][4].C, 77);
  std::remove(path.c_str());
  std::remove(junk.c_str());
}

// Asked for its version, the program says it and ends before the text
// screen, the mouse, the keyboard or the graphics are touched; only as the
// first argument, where a task file would stand.
TEST_F(Startup, VersionEndsBeforeAnythingStarts) {
  headless::Options o;
  o.mouse_present = false;  // a start-up would ask about the mouse and read a key
  headless::Install(o);
  testing::internal::CaptureStdout();
  const Outcome r = RunProgram({"--version", "task.vsn"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("vestrin ") + VESTRIN_VERSION + "\n");
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(headless::TerminalText(), "");
  EXPECT_FALSE(headless::GraphicsOn());
  EXPECT_EQ(GraphOn, 0);

  ResetProgramState();
  headless::Install();
  const Outcome later = RunProgram({"missing.vsn", "--version"});
  EXPECT_FALSE(later.ended);
  EXPECT_TRUE(headless::GraphicsOn());
}

// Closing the window ends the run as Esc does: text mode again, the closing
// text, and a normal exit from wherever the program was.
TEST_F(Startup, ClosingTheWindowShutsDown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        headless::Install();
        headless::Keys("*07");
        headless::CloseWindow();
        std::atexit([] {
          std::fputs(headless::GraphicsOn() ? "graphics still on\n" : "text mode\n", stderr);
          std::fputs(headless::TerminalText().c_str(), stderr);
        });
        RunProgram();
        std::fputs("returned\n", stderr);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "text mode(.|\r|\n)*Dekujeme(.|\r|\n)*VESTRIN");
}

// A second run in the same process starts exactly as the first did.
TEST_F(Startup, ResetGivesTheSameStartAgain) {
  headless::Install();
  ASSERT_FALSE(RunProgram().ended);
  const Shot first = Capture();

  headless::Install();
  headless::Keys("ekzpm*0312\r");
  headless::ExtendedKey(kF1);
  headless::Key(27);
  headless::Key(27);
  ASSERT_TRUE(RunProgram().ended);
  ASSERT_EQ(bEsc, 1);

  ResetProgramState();
  headless::Install();
  ASSERT_FALSE(RunProgram().ended);
  EXPECT_EQ(CompareRows(first, Capture()), "same");
  for (int k = 0; k < kOptions; ++k) EXPECT_EQ(Checks[k]->Checked, k == 1 ? 1 : 0) << k;
  EXPECT_EQ(Tabulka.Tab[0][0].C2, 0.0f);
}

}  // namespace
}  // namespace shell_test
