// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The file commands on the headless host: Save and Load through the name
// prompt, the opening of the command-line file, and New with its paths.
//
// Sections: Save with its prompt; Load and the command-line file, with the
// failed openings and what is not a regular file; New with its questions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "files/commands.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "tests/hostile_files.h"
#include "tests/status_texts.h"
#include "table/table.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

using status_test::StatusMessages;

// 12 suppliers by 3 consumers, every cell different, cursor in row 9 with the
// rows scrolled by 5, solved.
std::unique_ptr<CTabulka> SolvedTask() {
  auto t = std::make_unique<CTabulka>();
  t->SetDim(3, 12);
  for (int i = 0; i <= kMargin; ++i)
    for (int j = 0; j <= kMargin; ++j) {
      CBunka& c = t->Tab[i][j];
      c.C = static_cast<std::uint16_t>(i + 2 * j);
      c.M = static_cast<std::uint16_t>(3 * i + j);
      c.P = static_cast<std::uint16_t>(i * j);
      c.X = i * 100 + j;
      c.C2 = static_cast<float>(i) * 0.5f - static_cast<float>(j);
      c.Focused = static_cast<std::int8_t>((i + j) % 4);
      c.Color = static_cast<std::int8_t>(i == 50 || j == 50 ? 4 : 0);
    }
  t->Selected = {2, 9};
  t->MovedY = 5;
  t->Solved = 1;
  return t;
}

class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vestrin-files-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    home_ = fs::current_path();
    fs::current_path(dir_);

    headless::Install();
    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    ResetScreenState();
    Tabulka = *std::make_unique<CTabulka>();
    const std::int8_t start[kOptions] = {0, 1, 0, 0, 0, 0};
    std::memcpy(Nastaveni, start, sizeof start);
    Soubor = "Uloha.vsn";
    DrawMain();
    DrawButtons();
    headless::ForgetDrawnTexts();
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }

  static void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static Bytes Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  static Bytes Image(const CTabulka& t, const std::int8_t (&flags)[kOptions]) {
    const TaskBytes b = EncodeTask(t, flags);
    return Bytes(b.begin(), b.end());
  }
  static Bytes Current() { return Image(Tabulka, Nastaveni); }
  static std::vector<int> Boxes() {
    std::vector<int> v;
    for (int i = 0; i < kChecks; ++i) v.push_back(Checks[i]->Checked);
    return v;
  }
  static std::vector<int> Options() { return std::vector<int>(Nastaveni, Nastaveni + kOptions); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  fs::path home_;
};

using Texts = std::vector<std::string>;

TEST_F(FileCommands, SaveTakesTheTypedNameWithTheExtension) {
  Tabulka.Tab[0][0].C = 17;
  headless::Keys("a.b\r");
  Ulozit();
  EXPECT_EQ(StatusMessages(), Texts{"Ulozeno."});
  EXPECT_EQ(Soubor, "a.b.vsn");
  EXPECT_EQ(Contents("a.b.vsn"), Current());

  headless::Keys("\r");  // the prompt opens empty: Enter alone names ".vsn"
  Ulozit();
  EXPECT_EQ(Soubor, ".vsn");
  EXPECT_EQ(Contents(".vsn"), Current());
}

TEST_F(FileCommands, SaveIntoAMissingFolderIsRefusedAndKeepsTheName) {
  Soubor = "old.vsn";
  headless::Keys("no/x\r");
  Ulozit();
  EXPECT_EQ(StatusMessages(), Texts{"Chyba pri vytvareni souboru !"});
  EXPECT_EQ(Soubor, "old.vsn");
  EXPECT_TRUE(Names().empty());
}

TEST_F(FileCommands, EscInThePromptChangesNothingAndRedrawsTheTable) {
  const int inside_before = headless::Pixel(300, 150);
  Soubor = "old.vsn";
  headless::Keys("abc");
  headless::Key(27);
  Ulozit();
  headless::Keys("abc");
  headless::Key(27);
  Nacist();
  EXPECT_TRUE(StatusMessages().empty());
  EXPECT_EQ(Soubor, "old.vsn");
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(headless::Pixel(300, 150), inside_before);
  EXPECT_EQ(headless::Pixel(252, 132), headless::Pixel(252, 131));  // the box is gone
}

TEST_F(FileCommands, PromptBoxAndTheNameEndingAtTheExtension) {
  headless::Keys("ab");
  EXPECT_THROW(Ulozit(), headless::OutOfInput);
  EXPECT_EQ(headless::Pixel(252, 132), BLUE);
  EXPECT_EQ(headless::Pixel(387, 187), BLUE);
  EXPECT_EQ(headless::Pixel(253, 133), BLUE);
  EXPECT_EQ(headless::Pixel(254, 134), WHITE);
  EXPECT_EQ(headless::Pixel(385, 185), WHITE);
  EXPECT_EQ(headless::Pixel(264, 159), BLACK);
  EXPECT_EQ(headless::Pixel(375, 175), BLACK);
  // "ab" fills x 322 to 337; nothing of it lies left of that.
  int left = 640, right = -1;
  for (int y = 164; y < 172; ++y)
    for (int x = 269; x <= 338; ++x)
      if (headless::Pixel(x, y) == BLACK) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_GE(left, 322);
  EXPECT_LE(right, 338);
  EXPECT_GE(right, 330);
}

TEST_F(FileCommands, LoadBringsBackTheWholeTaskWithItsCursorScrollAndBoxes) {
  auto saved = SolvedTask();
  const std::int8_t flags[kOptions] = {1, 0, 0, 1, 1, 0};
  Write("t.vsn", Image(*saved, flags));
  headless::Keys("t\r");
  Nacist();
  EXPECT_TRUE(StatusMessages().empty());
  EXPECT_EQ(Soubor, "t.vsn");
  EXPECT_EQ(Current(), Image(*saved, flags));
  EXPECT_EQ(Tabulka.Selected.Y, 9);
  EXPECT_EQ(Tabulka.MovedY, 5);
  EXPECT_EQ(Tabulka.Solved, 1);
  EXPECT_EQ(Tabulka.DimY0, 7);  // the view was rebuilt for 12 x 3
  EXPECT_EQ(Tabulka.DimX0, 3);
  EXPECT_EQ(Boxes(), (std::vector<int>{1, 0, 0, 1, 1, 0}));
}

struct BadFile {
  const char* what;
  bool exists;
  Bytes bytes;
  const char* message;
};

TEST_F(FileCommands, FailedOpeningsKeepTaskOptionsBoxesAndName) {
  auto saved = SolvedTask();
  const std::int8_t flags[kOptions] = {1, 0, 1, 1, 1, 1};
  const Bytes good = Image(*saved, flags);
  Bytes wrong_case = good;
  wrong_case[5] = 'I';
  Bytes wrong_letter = good;
  wrong_letter[0] = 'W';
  Bytes bad_dim = good;
  bad_dim[14] = 60;
  const BadFile cases[] = {
      {"missing", false, {}, "Chyba pri otevirani souboru !"},
      {"empty", true, {}, "Soubor neni souborem pro tento program !"},
      {"5 bytes", true, Bytes(good.begin(), good.begin() + 5), "Soubor neni souborem pro tento program !"},
      {"one letter", true, wrong_letter, "Soubor neni souborem pro tento program !"},
      {"case", true, wrong_case, "Soubor neni souborem pro tento program !"},
      {"41643 bytes", true, Bytes(good.begin(), good.end() - 1), "Chyba pri nacitani souboru !"},
      {"dimension 60", true, bad_dim, "Soubor obsahuje neplatne hodnoty !"},
  };
  Tabulka.Tab[1][1].C = 5;
  Tabulka.Selected = {50, 3};
  Soubor = "Uloha.vsn";
  const Bytes before = Current();
  const std::vector<int> boxes = Boxes();
  for (const BadFile& c : cases) {
    fs::remove("bad.vsn");
    if (c.exists) Write("bad.vsn", c.bytes);
    headless::ForgetDrawnTexts();
    Otevrit("bad.vsn");
    EXPECT_EQ(StatusMessages(), Texts{c.message}) << c.what;
    EXPECT_EQ(Soubor, "Uloha.vsn") << c.what;
    EXPECT_EQ(Current(), before) << c.what;
    EXPECT_EQ(Boxes(), boxes) << c.what;
    EXPECT_EQ(Tabulka.Selected.X, 50) << c.what;
  }
}

TEST_F(FileCommands, OpenUsesTheArgumentExactlyAndAcceptsALongerFile) {
  fs::create_directory("sub");
  auto saved = SolvedTask();
  const std::int8_t flags[kOptions] = {0, 1, 1, 0, 0, 0};
  Bytes file = Image(*saved, flags);
  file.resize(50000, 0xEE);
  Write("sub/task", file);
  Otevrit("sub/task");
  EXPECT_TRUE(StatusMessages().empty());
  EXPECT_EQ(Soubor, "sub/task");
  EXPECT_EQ(Current(), Image(*saved, flags));
  EXPECT_EQ(Boxes(), (std::vector<int>{0, 1, 1, 0, 0, 0}));
}

// A FIFO, a directory and a device are refused at once, by Load and at start
// alike, and the task typed in so far stays as it was.
TEST_F(FileCommands, WhatIsNotARegularFileIsRefusedAtOnceAndTheUnsavedTaskStays) {
  ASSERT_EQ(::mkfifo("fifo.vsn", 0666), 0);
  fs::create_directory("dir.vsn");
  fs::create_symlink("/dev/zero", "zero.vsn");
  Tabulka.Tab[1][1].C = 5;
  Tabulka.Tab[0][kMargin].X = 40;
  Soubor = "mine.vsn";
  const Bytes before = Current();
  hostile_test::FifoWatchdog watchdog({(dir_ / "fifo.vsn").string()}, std::chrono::seconds(5));
  for (const char* typed : {"fifo\r", "dir\r", "zero\r"}) {
    headless::ForgetDrawnTexts();
    headless::Keys(typed);
    Nacist();
    EXPECT_EQ(StatusMessages(), Texts{"Chyba pri otevirani souboru !"}) << typed;
    EXPECT_EQ(Soubor, "mine.vsn") << typed;
    EXPECT_EQ(Current(), before) << typed;
  }
  for (const char* argument : {"fifo.vsn", "dir.vsn", "/dev/zero"}) {
    headless::ForgetDrawnTexts();
    Otevrit(argument);
    EXPECT_EQ(StatusMessages(), Texts{"Chyba pri otevirani souboru !"}) << argument;
    EXPECT_EQ(Current(), before) << argument;
  }
  EXPECT_FALSE(watchdog.expired()) << "a FIFO held the program";
  headless::ForgetDrawnTexts();
  headless::Keys("fifo\r");
  Ulozit();
  EXPECT_EQ(StatusMessages(), Texts{"Chyba pri vytvareni souboru !"});
  EXPECT_TRUE(fs::is_fifo("fifo.vsn"));
}

// The dimension prompt's answers: 3 suppliers by 4 consumers, or Esc.
constexpr const char* kThreeByFour = "0304\r";

TEST_F(FileCommands, NewAnsweredNoAndADimensionGivesTheStartOptionsAndName) {
  Tabulka = *SolvedTask();
  const std::int8_t flags[kOptions] = {1, 0, 1, 1, 1, 1};
  std::memcpy(Nastaveni, flags, sizeof flags);
  for (int i = 0; i < kChecks; ++i) Checks[i]->Checked = flags[i];
  Soubor = "old.vsn";
  headless::Keys("ANxy");  // only lower-case a and n answer
  headless::Key(27);
  headless::Keys("n");
  headless::Keys(kThreeByFour);
  Nova();
  EXPECT_EQ(Tabulka.DimY, 3);
  EXPECT_EQ(Tabulka.DimX, 4);
  EXPECT_EQ(Options(), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Boxes(), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Soubor, "Uloha.vsn");
  for (int i = 0; i <= kMargin; ++i)
    for (int j = 0; j <= kMargin; ++j) {
      const CBunka& c = Tabulka.Tab[i][j];
      ASSERT_TRUE(c.C == 0 && c.M == 0 && c.P == 0 && c.X == 0 && c.Color == 0 &&
                  c.Focused == (i == 50 || j == 50 ? 3 : 0))
          << i << "," << j;
    }
  EXPECT_TRUE(Names().empty());
}

TEST_F(FileCommands, NewLeftInTheDimensionQuestionKeepsDimensionOptionsAndName) {
  Tabulka = *SolvedTask();
  const std::int8_t flags[kOptions] = {1, 0, 0, 0, 0, 1};
  std::memcpy(Nastaveni, flags, sizeof flags);
  Checks[Maximalizovat]->Checked = 1;
  Checks[Minimalizovat]->Checked = 0;
  Checks[Prirazovaci]->Checked = 1;
  Soubor = "old.vsn";
  headless::Keys("n");
  headless::Key(27);
  Nova();
  EXPECT_EQ(Tabulka.DimY, 12);
  EXPECT_EQ(Tabulka.DimX, 3);
  EXPECT_EQ(Tabulka.Selected.Y, 9);
  EXPECT_EQ(Tabulka.MovedY, 5);
  EXPECT_EQ(Tabulka.Solved, 1);
  EXPECT_EQ(Tabulka.Tab[4][1].C, 0);
  EXPECT_EQ(Tabulka.Tab[4][50].X, 0);
  EXPECT_EQ(Options(), (std::vector<int>{1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(Boxes(), (std::vector<int>{1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(Soubor, "old.vsn");
}

TEST_F(FileCommands, NewAnsweredYesSavesFirstOrGoesOnAfterEsc) {
  auto old = SolvedTask();
  Tabulka = *old;
  const Bytes image = Current();
  headless::Keys("ak\r");  // saved as k.vsn
  headless::Keys(kThreeByFour);
  Nova();
  EXPECT_EQ(StatusMessages(), (Texts{"Ulozit ulohu? (a/n)", "Ulozeno."}));
  EXPECT_EQ(Contents("k.vsn"), image);
  EXPECT_EQ(Soubor, "Uloha.vsn");
  EXPECT_EQ(Tabulka.DimX, 4);

  Tabulka = *old;
  headless::ForgetDrawnTexts();
  headless::Keys("ax");
  headless::Key(27);  // Esc in the Save prompt: nothing saved, New goes on
  headless::Keys(kThreeByFour);
  Nova();
  EXPECT_EQ(StatusMessages(), Texts{"Ulozit ulohu? (a/n)"});
  EXPECT_EQ(Names(), std::vector<std::string>{"k.vsn"});
  EXPECT_EQ(Tabulka.Tab[0][0].C, 0);
  EXPECT_EQ(Tabulka.DimY, 3);
}

}  // namespace
