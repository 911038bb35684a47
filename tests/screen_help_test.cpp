// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The help page: its texts at their places, the keys that close it, and the
// main screen it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell_harness.h"

namespace shell_test {
namespace {

using Help = Program;

struct Line {
  int x, y;
  const char* text;
};

const Line kBody[] = {
    {30, 65, "Klavesy :"},
    {40, 85, "Sipky     Pohyb po bunkach v tabulce"},
    {40, 95, "Tab       Pohyb kurzoru v bunce (cislo v kurzoru bude editovano)"},
    {30, 115, "Tlacitka & Zaskrtavaci pole:"},
    {40, 135, "pozn. : Kazde ma svou \"horkou\" klavesu"},
    {40, 150, "Rozmer             Zmena rozmeru tabulky (poctu dodavatelu a odberatelu)"},
    {200, 160, "- rozmer je urcen dvema dvoucifernymi cisly,"},
    {200, 170, "  v pripade jednociferneho cisla se musi zadat jako"},
    {200, 180, "  prvni cifra nula (klavesou 0 nebo mezernikem)"},
    {40, 190, "Napoveda           Tato napoveda"},
    {40, 200, "Konec              Ukonceni programu"},
    {40, 215, "Nova               Nova uloha"},
    {40, 225, "Nacist             Nacteni ulozene ulohy z disku"},
    {40, 235, "Ulozit             Ulozit aktualni stav ulohy na disk"},
    {40, 255, "SZ roh             Reseni ulohy metodou \"Severozapadniho rohu\""},
    {40, 265, "Nejlepsi           Reseni ulohy metodou \"Dosazovani nejlepsich\""},
    {40, 275, "Sdruzena centra    Reseni ulohy metodou \"Sdruzenych center\""},
    {40, 295, "Maximalizovat      Maximalizace ulohy"},
    {40, 305, "Minimalizovat      Minimalizace ulohy"},
    {40, 315, "Mezni zpusobilost  Mezni zpusobilost distribuce"},
    {40, 325, "Sek. nakl. char.   Sekundarni nakladova charakteristika distribuce"},
    {40, 335, "Reprezentant       Reseni ulohy pomoci reprezentanta"},
    {40, 345, "Prirazovaci        Prirazovaci uloha"},
    {40, 365, "HKF                Hodnota kriterialni funkce"},
    {40, 375, "Soubor             Prave otevreny soubor ulohy"},
};

TEST_F(Help, PageShowsItsTextsAtTheirPlaces) {
  headless::ExtendedKey(kF1);
  Start();  // the script runs out while the page waits
  EXPECT_FALSE(headless::MouseCursorShown());
  const Shot page = Capture();

  // Four brown frames, each two pixels inside the last, on black.
  for (int d = 0; d <= 6; d += 2) {
    EXPECT_EQ(page[d * kScreenWidth + 320], BROWN) << d;
    EXPECT_EQ(page[(479 - d) * kScreenWidth + 320], BROWN) << d;
    EXPECT_EQ(page[240 * kScreenWidth + d], BROWN) << d;
    EXPECT_EQ(page[240 * kScreenWidth + 639 - d], BROWN) << d;
    EXPECT_EQ(page[(d + 1) * kScreenWidth + 320], BLACK) << d;
  }
  // The yellow rule under the title.
  for (int x : {80, 320, 560}) EXPECT_EQ(page[45 * kScreenWidth + x], YELLOW) << x;
  EXPECT_EQ(page[45 * kScreenWidth + 561], BLACK);

  for (const Line& l : kBody) EXPECT_TRUE(ShowsText(page, l.x, l.y, l.text, WHITE, BLACK));
  EXPECT_TRUE(ShowsText(page, 80, 15, "\"Horke\" klavesy, tlacitka a zaskrtavaci policka", YELLOW, BLACK,
                        TRIPLEX_FONT, 2));
  EXPECT_TRUE(ShowsText(page, 30, 425, "Zpet do prostredi programu -> Esc nebo Enter", GREEN, BLACK,
                        SANS_SERIF_FONT, 2));
}

TEST_F(Help, OtherKeysLeaveThePageAsItIs) {
  headless::ExtendedKey(kF1);
  Start();
  const Shot page = Capture();
  headless::Keys("a5r*");
  headless::ExtendedKey(kF1);
  headless::ExtendedKey(kDown);
  headless::Key(9);
  try {
    Napoveda();
    FAIL() << "the page closed";
  } catch (const headless::OutOfInput&) {
  }
  EXPECT_EQ(CompareRows(page, Capture()), "same");
  EXPECT_EQ(Tabulka.Tab[0][0].C, 0);
  EXPECT_EQ(Tabulka.Selected.Y, 0);
}

class HelpCloses : public Help, public ::testing::WithParamInterface<int> {};

// Enter closes the page as Esc does; neither ends the program. The main screen
// comes back with its controls and their states (the title one pixel further).
TEST_P(HelpCloses, BackToTheMainScreen) {
  headless::Key('e');
  headless::Key('m');
  Start();
  const Shot main_screen = Capture();
  headless::ExtendedKey(kF1);
  headless::Key(GetParam());
  EXPECT_FALSE(Continue().ended);
  EXPECT_TRUE(headless::MouseCursorShown());
  EXPECT_EQ(CompareRows(main_screen, Capture(), 18, 479), "same");
  EXPECT_EQ(Nastaveni[Maximalizovat], 1);
  EXPECT_EQ(Nastaveni[MezniZpusobilost], 1);
  EXPECT_EQ(bEsc, 0);
  // The title moved from 220 to 219: the red title starts one pixel to the left.
  EXPECT_EQ(ScrollPos, 219);
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpCloses, ::testing::Values(13, 27),
                         [](const auto& case_info) { return case_info.param == 13 ? "Enter" : "Esc"; });

TEST_F(Help, ButtonOpensItAndANumberEndsFirst) {
  headless::Keys("12");
  headless::Click(kNapoveda.cx(), kNapoveda.cy());
  headless::Key(13);
  headless::Keys("3");
  Start();
  EXPECT_EQ(Tabulka.Tab[0][0].C, 3);
  EXPECT_EQ(CountTones(5000, 1), 1u);
}

}  // namespace
}  // namespace shell_test
