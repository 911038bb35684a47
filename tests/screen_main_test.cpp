// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The start screen, probed where its parts are placed, and the title, the
// file name and the mouse range.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "files/files.h"
#include "pixel_probe.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "screen/mouse.h"
#include "table/table.h"

namespace {

using probe::ColoursAre;
using probe::ColoursIn;
using probe::PixelIs;
using probe::RegionIs;
using probe::ShowsText;

constexpr const char* kTitle = "* * *  V E S T R I N  * * *";

class MainScreenTest : public probe::ScreenTest {
 protected:
  void SetUp() override {
    probe::ScreenTest::SetUp();
    DrawMain();
    DrawButtons();
  }
};

TEST_F(MainScreenTest, BackgroundTitleBarAndStatusLine) {
  for (auto [x, y] :
       {std::pair{0, 0}, {639, 479}, {1, 1}, {638, 18}, {1, 462}, {638, 477}, {20, 470 - 10}, {639, 300}})
    EXPECT_TRUE(PixelIs(x, y, CYAN));
  EXPECT_TRUE(RegionIs(2, 2, 637, 6, GREEN));
  EXPECT_TRUE(RegionIs(2, 15, 637, 17, GREEN));
  EXPECT_TRUE(RegionIs(2, 462, 637, 477, DARKGRAY));
}

TEST_F(MainScreenTest, TitleIsRedAt220AndAt219OnTheSecondDrawing) {
  EXPECT_TRUE(ShowsText(220, 7, kTitle, RED));
  EXPECT_TRUE(ColoursAre(2, 7, 219, 14, {GREEN}));
  DrawMain();
  EXPECT_TRUE(ShowsText(219, 7, kTitle, RED));
  EXPECT_TRUE(ColoursAre(219 + 216, 7, 637, 14, {GREEN}));
}

struct Step {
  int pos, dif, next_pos, next_dif;
};

// One pixel per drawing, turning at 2 and at 436.
TEST_F(MainScreenTest, TitleTurnsAtBothEnds) {
  const Step steps[] = {{221, -1, 220, -1},
                        {3, -1, 2, 1},
                        {2, 1, 3, 1},
                        {435, 1, 436, -1},
                        {436, -1, 435, -1}};
  for (const Step& s : steps) {
    ScrollPos = static_cast<std::int16_t>(s.pos);
    ScrollDif = static_cast<std::int8_t>(s.dif);
    ScrollTitle();
    EXPECT_EQ(ScrollPos, s.next_pos) << "from " << s.pos;
    EXPECT_EQ(ScrollDif, s.next_dif) << "from " << s.pos;
  }
}

struct ButtonPlace {
  const char* caption;
  int x1, y1, x2, y2;
  const char* marked;
  int marked_x;  // where the white part starts
};

const ButtonPlace kButtonPlaces[kButtons] = {
    {"Nova", 22, 320, 122, 348, "o", 64},
    {"Nacist", 22, 354, 122, 382, "c", 64},
    {"Ulozit", 22, 388, 122, 416, "U", 48},
    {"Rozmer (*)", 22, 422, 122, 450, "*", 96},
    {"SZ roh", 132, 320, 272, 348, "r", 202},
    {"Nejlepsi", 132, 354, 272, 382, "j", 186},
    {"Sdruzena centra", 132, 388, 272, 416, "S", 142},
    {"Napoveda (F1)", 132, 422, 272, 450, "F1", 230},
    {"Konec (Esc)", 282, 422, 390, 450, "Esc", 348},
};

TEST_F(MainScreenTest, NineButtonsInThreeColumns) {
  for (int k = 0; k < kButtons; ++k) {
    const ButtonPlace& p = kButtonPlaces[k];
    SCOPED_TRACE(p.caption);
    ASSERT_NE(Buttons[k], nullptr);
    EXPECT_STREQ(Buttons[k]->Text, p.caption);
    EXPECT_EQ(Buttons[k]->X1, p.x1);
    EXPECT_EQ(Buttons[k]->Y1, p.y1);
    EXPECT_EQ(Buttons[k]->X2, p.x2);
    EXPECT_EQ(Buttons[k]->Y2, p.y2);
    for (auto [x, y] : {std::pair{p.x1, p.y1}, {p.x2, p.y1}, {p.x1, p.y2}, {p.x2, p.y2}})
      EXPECT_TRUE(PixelIs(x, y, BLACK));
    EXPECT_TRUE(RegionIs(p.x1 + 1, p.y1 + 1, p.x2 - 1, p.y1 + 9, LIGHTGRAY));
    EXPECT_TRUE(ShowsText(p.marked_x, p.y1 + 10, p.marked, WHITE));
    EXPECT_EQ(ColoursIn(p.x1 + 1, p.y1 + 1, p.x2 - 1, p.y2 - 1), (std::set<int>{BLACK, LIGHTGRAY, WHITE}));
  }
}

struct CheckPlace {
  const char* caption;
  int marked_x;
  const char* marked;
};

const CheckPlace kCheckPlaces[kChecks] = {
    {"Maximalizovat", 300, "M"},    {"Minimalizovat", 316, "n"}, {"Mezni zpusobilost", 308, "e"},
    {"Sek. nakl. char.", 316, "k"}, {"Reprezentant", 340, "z"},  {"Prirazovaci", 300, "P"},
};

TEST_F(MainScreenTest, SixCheckBoxesWithCaptionsMinimiseChecked) {
  for (int k = 0; k < kChecks; ++k) {
    const CheckPlace& p = kCheckPlaces[k];
    SCOPED_TRACE(p.caption);
    ASSERT_NE(Checks[k], nullptr);
    EXPECT_EQ(Checks[k]->X, 282);
    EXPECT_EQ(Checks[k]->Y, 320 + 17 * k);
    EXPECT_EQ(Checks[k]->Checked, k == 1 ? 1 : 0);
    const int y = 320 + 17 * k;
    EXPECT_TRUE(PixelIs(282, y, BLACK));
    EXPECT_TRUE(PixelIs(292, y + 10, BLACK));
    EXPECT_TRUE(PixelIs(287, y + 5, k == 1 ? BLACK : LIGHTGRAY));
    EXPECT_TRUE(PixelIs(283, y + 9, k == 1 ? BLACK : LIGHTGRAY));
    EXPECT_TRUE(ShowsText(p.marked_x, y + 2, p.marked, WHITE));
    EXPECT_EQ(ColoursIn(300, y + 2, 300 + 8 * static_cast<int>(std::string(p.caption).size()) - 1, y + 9),
              (std::set<int>{CYAN, BLACK, WHITE}));
  }
}

TEST_F(MainScreenTest, PropertiesPanelOfTheNewTask) {
  for (auto [x, y] :
       {std::pair{440, 320}, {618, 376}, {441, 321}, {617, 375}, {529, 320}, {440, 350}, {618, 350}})
    EXPECT_TRUE(PixelIs(x, y, YELLOW));
  EXPECT_TRUE(PixelIs(442, 322, WHITE));
  EXPECT_TRUE(PixelIs(616, 374, WHITE));
  EXPECT_TRUE(PixelIs(439, 319, CYAN));
  EXPECT_TRUE(PixelIs(619, 377, CYAN));
  EXPECT_TRUE(ShowsText(450, 329, "Vyrovnana uloha", BLACK));
  EXPECT_TRUE(ShowsText(450, 344, "Sek. vyrovnana uloha", LIGHTGRAY));
  EXPECT_TRUE(ShowsText(450, 359, "Degenerovana uloha", BLACK));
  EXPECT_TRUE(ShowsText(440, 390, "HKF:", BLACK));
  EXPECT_TRUE(ShowsText(480, 390, "0", BLACK));
  EXPECT_TRUE(ShowsText(440, 410, "Soubor:", BLACK));
  EXPECT_TRUE(ShowsText(500, 410, "Uloha.vsn", BROWN));
}

TEST_F(MainScreenTest, CreditLineStaysInsideItsFrame) {
  for (auto [x, y] : {std::pair{440, 432}, {618, 448}, {618, 432}, {440, 448}, {530, 432}})
    EXPECT_TRUE(PixelIs(x, y, WHITE));
  EXPECT_TRUE(ColoursIn(462, 437, 617, 444).contains(LIGHTCYAN));
  EXPECT_TRUE(ColoursAre(441, 433, 617, 436, {CYAN}));
  EXPECT_TRUE(ColoursAre(441, 433, 461, 447, {CYAN}));
  EXPECT_TRUE(ColoursAre(441, 445, 617, 447, {CYAN}));
  EXPECT_TRUE(ColoursAre(619, 430, 639, 450, {CYAN}));
}

TEST_F(MainScreenTest, MouseIsConfinedToTheBlockOfControls) {
  Mouse.GetState();
  EXPECT_EQ(Mouse.X, 22);
  EXPECT_EQ(Mouse.Y, 320);
  const struct {
    int x, y, got_x, got_y;
  } moves[] = {{600, 10, 390, 320}, {0, 479, 22, 450}, {200, 400, 200, 400}};
  for (const auto& m : moves) {
    headless::MouseMove(m.x, m.y);
    Mouse.GetState();
    EXPECT_EQ(Mouse.X, m.got_x) << m.x << ", " << m.y;
    EXPECT_EQ(Mouse.Y, m.got_y) << m.x << ", " << m.y;
  }
}

// The controls are made once; a later drawing keeps them and their sizes.
TEST_F(MainScreenTest, ControlsAreCreatedOnce) {
  CButton* first = Buttons[3];
  CCheckBut* box = Checks[MezniZpusobilost];
  Checks[MezniZpusobilost]->Checked = 1;
  DrawMain();
  DrawButtons();
  EXPECT_EQ(Buttons[3], first);
  EXPECT_EQ(Checks[MezniZpusobilost], box);
  EXPECT_EQ(Checks[MezniZpusobilost]->Checked, 1);
  EXPECT_EQ(Buttons[8]->X2, 390);
  EXPECT_TRUE(PixelIs(287, 354 + 5, BLACK));
  EXPECT_TRUE(PixelIs(390, 450, BLACK));
}

TEST_F(MainScreenTest, NewFileNameWipesTheWholeOldOne) {
  Soubor = "velmi_dlouhy_nazev_ulohy.vsn";
  Napis_Soubor();
  EXPECT_TRUE(ShowsText(500, 410, "velmi_dlouh", BROWN));
  Soubor = "a.vsn";
  Napis_Soubor();
  EXPECT_TRUE(ShowsText(500, 410, "a.vsn", BROWN));
  EXPECT_TRUE(ColoursAre(540, 405, 639, 425, {CYAN}));
}

// The stored name keeps its characters; the picture shows one glyph for
// each, and an unknown character never becomes several glyphs.
TEST(DrawableName, OneAsciiGlyphPerCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {"T34.vsn", "T34.vsn"},
      {"cvičení žluťou.vsn", "cviceni zlutou.vsn"},
      {"Příliš ĎÁBELSKÝ kůň.vsn", "Prilis DABELSKY kun.vsn"},
      {"ľadový ŕ ô ä.vsn", "ladovy r o a.vsn"},
      {"θ € ×.vsn", "? ? ?.vsn"},
      {"a\xC4", "a?"},  // cut sequence
      {"\x80\xBF"
       "b",
       "??b"},          // stray continuation bytes
      {"\xC4z", "?z"},  // lead byte before an ASCII one
  };
  for (const auto& [stored, drawn] : cases) EXPECT_EQ(DrawableName(stored), drawn) << stored;
}

TEST_F(MainScreenTest, CzechNameDrawnAsItsAsciiLetters) {
  Soubor = "úloha č1.vsn";
  Napis_Soubor();
  EXPECT_TRUE(ShowsText(500, 410, "uloha c1.vsn", BROWN));
  EXPECT_EQ(Soubor, "úloha č1.vsn");
}

}  // namespace
