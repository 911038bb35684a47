// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The help page: every key and control with a line of explanation. Only the
// keyboard acts while it shows; the Esc or Enter that closes it is used up
// here, so Esc does not also end the program.
#include "platform/console.h"
#include "platform/graphics.h"
#include "screen/screen.h"
#include "screen/mouse.h"

namespace {

struct PlacedText {
  int x;
  int y;
  const char* text;
};

// Key names are padded to 10 characters and control names to 19, so that the
// explanations stand in two aligned columns.
const PlacedText kBody[] = {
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

void DrawPage() {
  setfillstyle(SOLID_FILL, BLACK);
  setcolor(BROWN);
  bar(0, 0, 639, 479);
  for (int d = 0; d <= 6; d += 2) rectangle(d, d, 639 - d, 479 - d);

  setcolor(YELLOW);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  outtextxy(80, 15, "\"Horke\" klavesy, tlacitka a zaskrtavaci policka");
  line(80, 45, 560, 45);

  setcolor(WHITE);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
  for (const PlacedText& t : kBody) outtextxy(t.x, t.y, t.text);

  setcolor(GREEN);
  settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
  outtextxy(30, 425, "Zpet do prostredi programu -> Esc nebo Enter");
}

}  // namespace

void Napoveda() {
  Mouse.Hide();
  DrawPage();

  int key = 0;
  while (key != kKeyEsc && key != kKeyEnter) {
    flush_input();
    if (kbhit() != 0) key = getch();
  }

  settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
  DrawMain();
  for (CButton* b : Buttons) b->Draw();
  for (CCheckBut* c : Checks) c->Draw();
  Mouse.Display();
}
