// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The one input queue of the three hosts: when a waiting call may sleep, what
// becomes of the pointer input a loop does not read, the key limit; then
// every waiting loop of the program in the headless host with pointer input
// and a handed file coming while it waits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/input_queue.h"
#include "shell_harness.h"

namespace {

using platform::InputQueue;
using platform::PointerRange;

constexpr PointerRange kWhole{0, 639, 0, 479};

TEST(InputQueue, ADelaySleepsWhateverWaits) {
  InputQueue q(0, 0);
  q.AddKey('x');
  q.pointer.Moved(5, 5);
  q.HandFile("a.vsn");
  q.Busy();
  EXPECT_TRUE(q.MaySleep(kWhole));
  // Nothing was dropped: the main loop reads it all later.
  EXPECT_TRUE(q.HasKey());
  EXPECT_TRUE(q.pointer.Pending());
}

TEST(InputQueue, TheMainLoopsKeyboardPollStaysAwakeForWhatItsPassReads) {
  InputQueue q(0, 0);
  q.KeyboardPoll();
  EXPECT_TRUE(q.MaySleep(kWhole));  // nothing waits: an idle program sleeps
  q.pointer.Pressed(1, 10, 10);
  EXPECT_FALSE(q.MaySleep(kWhole));
  q.PointerPoll();
  EXPECT_EQ(q.pointer.Poll(kWhole).buttons, 1u);  // the press counted
  q.pointer.Released(1, 10, 10);
  q.KeyboardPoll();
  EXPECT_FALSE(q.MaySleep(kWhole));
  q.PointerPoll();
  EXPECT_EQ(q.pointer.Poll(kWhole).buttons, 0u);
  q.HandFile("a.vsn");
  q.KeyboardPoll();
  EXPECT_FALSE(q.MaySleep(kWhole));
  std::string name;
  EXPECT_TRUE(q.TakeHandedFile(&name));
  EXPECT_EQ(name, "a.vsn");
  EXPECT_TRUE(q.MaySleep(kWhole));
}

// The help page's kbhit loop and every getch read no pointer: its input is
// settled at once, so it cannot keep them awake, and no press made there
// counts later in the main loop; where the pointer went still does.
TEST(InputQueue, AKeyOnlyLoopSleepsAndSettlesThePointer) {
  struct Case {
    const char* loop;
    void (*wait)(InputQueue&);
  };
  const Case cases[] = {
      {"kbhit without a mouse poll between", [](InputQueue& q) { q.KeyboardPoll(), q.KeyboardPoll(); }},
      {"getch", [](InputQueue& q) { q.KeyWanted(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop);
    InputQueue q(0, 0);
    q.KeyboardPoll();
    q.PointerPoll();
    q.pointer.Poll(kWhole);
    q.HandFile("a.vsn");
    c.wait(q);
    q.pointer.Moved(30, 40);
    q.pointer.Pressed(1, 30, 40);
    EXPECT_TRUE(q.MaySleep(kWhole));
    EXPECT_FALSE(q.pointer.Pending());
    // Back in the main loop: the press is gone, the position is reported.
    q.KeyboardPoll();
    q.PointerPoll();
    const platform::Pointer p = q.pointer.Poll(kWhole);
    EXPECT_TRUE(p.moved);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
    EXPECT_EQ(p.buttons, 0u);
    // The handed file waited for the main loop.
    std::string name;
    EXPECT_TRUE(q.TakeHandedFile(&name));
  }
}

// A button held in the main loop and let go while a key-only loop waits is up
// when the main loop polls again.
// The help page's loop reads its Esc with getch; the main loop's kbhit
// after it is a first one again, awake while a handed file waits.
TEST(InputQueue, TheMainLoopAfterTheHelpPageOpensWhatWaits) {
  InputQueue q(0, 0);
  q.KeyboardPoll();
  q.PointerPoll();
  q.HandFile("a.vsn");
  q.HandFile("b.vsn");
  for (int k = 0; k < 3; ++k) q.KeyboardPoll();
  EXPECT_TRUE(q.MaySleep(kWhole));
  q.AddKey(27);
  q.KeyboardPoll();
  q.KeyWanted();
  EXPECT_EQ(q.TakeKey(), 27);
  std::string name;
  ASSERT_TRUE(q.TakeHandedFile(&name));
  q.KeyboardPoll();
  EXPECT_FALSE(q.MaySleep(kWhole)) << "b.vsn waits for the next pass";
}

TEST(InputQueue, AReleaseSettledOutsideTheMainLoopLetsGo) {
  InputQueue q(0, 0);
  q.KeyboardPoll();
  q.pointer.Pressed(1, 10, 10);
  q.PointerPoll();
  ASSERT_EQ(q.pointer.Poll(kWhole).buttons, 1u);
  q.KeyWanted();
  q.pointer.Released(1, 12, 10);
  EXPECT_TRUE(q.MaySleep(kWhole));
  q.PointerPoll();
  EXPECT_EQ(q.pointer.Poll(kWhole).buttons, 0u);
}

TEST(InputQueue, TheReleaseWaitSleepsFromItsSecondPollUnlessPointerInputWaits) {
  InputQueue q(0, 0);
  q.AddKey('x');  // a key typed meanwhile is not the release wait's business
  q.KeyboardPoll();
  q.PointerPoll();
  EXPECT_FALSE(q.MaySleep(kWhole));
  q.PointerPoll();
  EXPECT_TRUE(q.MaySleep(kWhole));
  q.pointer.Released(1, 0, 0);
  EXPECT_FALSE(q.MaySleep(kWhole));
  EXPECT_TRUE(q.HasKey());
}

TEST(InputQueue, KeysBeyondTheLimitAreDroppedAndTheRestComeInOrder) {
  InputQueue q(0, 0);
  for (int k = 0; k < 70; ++k) q.AddKey(k);
  q.KeyWanted();
  for (int k = 0; k < static_cast<int>(InputQueue::kKeyLimit); ++k) {
    ASSERT_TRUE(q.HasKey());
    EXPECT_EQ(q.TakeKey(), k);
  }
  EXPECT_FALSE(q.HasKey());
  q.AddKey('z');
  q.DropKeys();
  EXPECT_FALSE(q.HasKey());
}

}  // namespace

namespace shell_test {
namespace {

// Every loop of the program that waits for a key or sits out a message, with
// pointer moves, a click on "Nova" and two handed files coming while it
// waits: no loop polls on without sleep (the headless host throws Restless),
// the click leaves no trace, the files open one after the other once the main
// loop is back, before it sleeps, and the next key acts there.
struct WaitingLoop {
  const char* name;
  std::vector<int> setup;  // keys typed first (-N: extended key N)
  std::vector<int> open;   // keys from the main loop into the wait
  std::vector<int> close;  // keys that leave it
};

void PrintTo(const WaitingLoop& c, std::ostream* os) { *os << c.name; }

class WaitingLoops : public Program, public ::testing::WithParamInterface<WaitingLoop> {};

void Type(const std::vector<int>& keys) {
  for (int k : keys) {
    if (k < 0)
      headless::ExtendedKey(-k);
    else
      headless::Key(k);
  }
}

TEST_P(WaitingLoops, SleepWhateverComesAndOpenTheHandedFileAfterwards) {
  const WaitingLoop& c = GetParam();
  static CTabulka task;
  task = CTabulka{};
  task.SetDim(2, 2);
  task.Tab[0][0].C = 42;
  const std::int8_t options[kOptions] = {0, 1, 0, 0, 0, 0};
  const TaskBytes bytes = EncodeTask(task, options);
  // ctest runs the cases of the table side by side: each has files of its own.
  const std::string stem = testing::TempDir() + "waiting_loop_" + std::to_string(getpid()) + "_";
  const std::string first = stem + "first.vsn";
  const std::string path = stem + "handed.vsn";
  for (const std::string& name : {first, path}) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
  }

  Type(c.setup);
  headless::Pause(50);
  Type(c.open);
  headless::Pause(50);
  headless::MouseMove(100, 100);
  headless::Click(kNova.cx(), kNova.cy());
  headless::MouseMove(200, 300);
  headless::HandFile(first);
  headless::HandFile(path);
  headless::Pause(50);
  Type(c.close);
  headless::Pause(3000);
  // Both files open before the program sleeps in its main loop.
  ASSERT_FALSE(RunProgram().ended);
  if (std::string(c.name) == "RatePrompt") {
    bool asked = false;
    for (const headless::DrawnText& t : headless::DrawnTexts()) asked = asked || t.text == "sazba :";
    EXPECT_TRUE(asked) << "the rate prompt was shown";
  }
  EXPECT_EQ(headless::ReadFiles(), (std::vector<std::string>{first, path}));
  EXPECT_EQ(Soubor, path);
  EXPECT_EQ(Tabulka.Tab[0][0].C, 42);
  headless::Key('k');
  ASSERT_FALSE(Continue().ended);
  EXPECT_EQ(Nastaveni[SekNaklChar], 1) << "the key after the wait toggles the option";
  EXPECT_TRUE(headless::ScriptEmpty());
  std::remove(path.c_str());
  std::remove(first.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWait, WaitingLoops,
    ::testing::Values(WaitingLoop{"HelpPage", {}, {-kF1}, {27}},
                      WaitingLoop{"DimensionPrompt", {}, {'*'}, {27}},
                      WaitingLoop{"SaveNamePrompt", {}, {'u'}, {27}},
                      WaitingLoop{"LoadNamePrompt", {}, {'c'}, {27}},
                      // "n", then Esc in the dimension prompt that follows.
                      WaitingLoop{"NewsQuestion", {}, {'o'}, {'n', 27}},
                      // A 1 x 1 task of availability 5 and capacity 3: the
                      // north-west corner asks to balance it, then for the fictitious rate.
                      WaitingLoop{"RatePrompt",
                                  {'*', '0', '1', '0', '1', 13, -kRight, '5', -kLeft, -kDown, '3'},
                                  {'r', 'a'},
                                  {'7', 13}},
                      // "SZ roh" on the empty task: a message shown for 2 s.
                      WaitingLoop{"MessageTime", {}, {'r'}, {}}),
    [](const ::testing::TestParamInfo<WaitingLoop>& loop) { return std::string(loop.param.name); });

// A save the host cannot keep (the page's storage refused it) is a failed
// save: the message says so and the task keeps its old name; a kept one and a
// read one are told to the host.
TEST_F(Program, ASaveTheHostCannotKeepFails) {
  for (bool keeps : {true, false}) {
    SCOPED_TRACE(keeps ? "kept" : "not kept");
    ResetProgramState();
    headless::Options o;
    o.keep_saved_files = keeps;
    headless::Install(o);
    const std::string name = "keephook";  // in the current folder: the prompt takes 8 characters
    Start();
    headless::ForgetDrawnTexts();
    headless::Key('u');
    headless::Keys(name);
    headless::Key(13);
    ASSERT_FALSE(Continue().ended);
    EXPECT_EQ(headless::KeptSavedFiles(), std::vector<std::string>{name + ".vsn"});
    bool said_saved = false, said_failed = false;
    for (const headless::DrawnText& t : headless::DrawnTexts()) {
      said_saved = said_saved || t.text == "Ulozeno.";
      said_failed = said_failed || t.text == "Chyba pri ukladani souboru !";
    }
    EXPECT_EQ(said_saved, keeps);
    EXPECT_EQ(said_failed, !keeps);
    EXPECT_EQ(Soubor, keeps ? name + ".vsn" : std::string(kStartFileName));
    if (keeps) {
      headless::Key('c');
      headless::Keys(name);
      headless::Key(13);
      ASSERT_FALSE(Continue().ended);
      EXPECT_EQ(headless::ReadFiles(), std::vector<std::string>{name + ".vsn"});
    }
    std::remove((name + ".vsn").c_str());
  }
}

}  // namespace
}  // namespace shell_test
