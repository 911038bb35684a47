// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The main screen: background, title, table, captions, panels, status line, and
// the block of nine buttons and six check boxes that DrawButtons creates once.
#include <algorithm>
#include <optional>

#include "files/files.h"
#include "platform/graphics.h"
#include "screen/screen.h"
#include "screen/mouse.h"
#include "table/table.h"

CButton* Buttons[kButtons] = {};
CCheckBut* Checks[kChecks] = {};

std::int16_t ScrollPos = 221;
std::int8_t ScrollDif = -1;

namespace {

// The controls live for the whole run in static storage; the first
// DrawButtons constructs them in place.
std::optional<CButton> button_store[kButtons];
std::optional<CCheckBut> check_store[kChecks];

constexpr const char* kTitle = "* * *  V E S T R I N  * * *";
// This program's own credit; 19 characters at most fit the credit frame.
constexpr const char* kCredit = "(c) VESTRIN 2026";

// One check box per option, in the order of Nastaveni, with the marked
// character of its caption (kOptionLabels).
static_assert(kChecks == kOptions);
constexpr char kCheckKeys[kChecks] = {'M', 'n', 'e', 'k', 'z', 'P'};

// The block of controls, which is also the range of the mouse.
constexpr int kControlsLeft = 22;
constexpr int kControlsTop = 320;
constexpr int kControlsRight = 390;
constexpr int kControlsBottom = 450;

// The buttons in drawing order, by column of the block and row in it. A
// column is as wide as its longest caption: that button is sized from its
// caption and drawn first, at its creation, to learn the width; the others of
// the column take that width. The last column sizes every button from its
// caption.
struct ButtonPlace {
  ButtonId id;
  int column;
  int row;
  bool sizes_column;
  const char* caption;
  char key;    // first character of the marked part
  int marked;  // how many characters are marked
};
constexpr ButtonPlace kButtonPlaces[kButtons] = {
    {RozmerButton, 0, 3, true, "Rozmer (*)", '*', 1},
    {NovaButton, 0, 0, false, "Nova", 'o', 1},
    {NacistButton, 0, 1, false, "Nacist", 'c', 1},
    {UlozitButton, 0, 2, false, "Ulozit", 'U', 1},
    {CentraButton, 1, 2, true, "Sdruzena centra", 'S', 1},
    {SeverButton, 1, 0, false, "SZ roh", 'r', 1},
    {NejlepsiButton, 1, 1, false, "Nejlepsi", 'j', 1},
    {NapovedaButton, 1, 3, false, "Napoveda (F1)", 'F', 2},
    {KonecButton, 2, 3, false, "Konec (Esc)", 'E', 3},
};

void CreateControls() {
  constexpr int poc1 = 22;
  constexpr int pocy = 320;
  constexpr int buty = 29;
  constexpr int difbuty = 5;
  constexpr int difbutx = 10;
  auto row = [](int r) { return pocy + r * (buty + difbuty); };

  int left = poc1;  // of the column being laid out
  int width = 0;    // its width once known, 0 while not
  int column = 0;
  for (const ButtonPlace& b : kButtonPlaces) {
    if (b.column != column) {
      left += width + difbutx;
      width = 0;
      column = b.column;
    }
    std::optional<CButton>& button = button_store[b.id];
    const int right = b.sizes_column || width == 0 ? 0 : left + width;
    button.emplace(left, row(b.row), right, 0, b.caption, static_cast<std::int8_t>(b.key),
                   static_cast<std::int8_t>(b.marked));
    if (b.sizes_column) width = button->Draw();
  }
  for (const ButtonPlace& b : kButtonPlaces)
    if (!b.sizes_column) button_store[b.id]->Draw();
  for (int k = 0; k < kButtons; ++k) Buttons[k] = &*button_store[k];

  // The check boxes stand in the last column, below the block's top.
  for (int k = 0; k < kChecks; ++k) {
    check_store[k].emplace(left, pocy + 17 * k, kStartOptions[k]);
    check_store[k]->Draw();
    Checks[k] = &*check_store[k];
  }
}

}  // namespace

int OpenMainScreen() {
  int driver = DETECT;
  int mode = 0;
  initgraph(&driver, &mode, ".");
  const int code = graphresult();
  if (code != 0) return code;
  GraphOn = 1;
  DrawMain();
  DrawButtons();
  return 0;
}

void DrawMain() {
  setfillstyle(SOLID_FILL, CYAN);
  bar(0, 0, 639, 479);
  setfillstyle(SOLID_FILL, GREEN);
  bar(2, 2, 637, 17);
  ScrollTitle();
  Tabulka.DrawAll();
  setcolor(BLACK);
  for (int k = 0; k < kChecks; ++k)
    DrawText(300, 322 + 17 * k, kOptionLabels[k], static_cast<std::int8_t>(kCheckKeys[k]), 1);
  setcolor(BLACK);
  outtextxy(440, 390, "HKF:");
  outtextxy(440, 410, "Soubor:");
  Napis_Soubor();
  setcolor(YELLOW);
  rectangle(440, 320, 618, 376);
  rectangle(441, 321, 617, 375);
  setcolor(WHITE);
  rectangle(440, 432, 618, 448);
  setcolor(LIGHTCYAN);
  outtextxy(462, 437, kCredit);
  setfillstyle(SOLID_FILL, DARKGRAY);
  bar(2, 462, 637, 477);
  // Nothing but the controls is drawn inside this range while the cursor
  // shows, so the cursor never has to be hidden for the table or the panels.
  Mouse.SetHRange(kControlsLeft, kControlsRight);
  Mouse.SetVRange(kControlsTop, kControlsBottom);
  Mouse.SetPos(kControlsLeft, kControlsTop);
}

void DrawButtons() {
  if (Buttons[NovaButton] == nullptr) {
    CreateControls();
    return;
  }
  // Later drawings repeat the first one's order with the kept sizes.
  for (const ButtonPlace& b : kButtonPlaces) Buttons[b.id]->Draw();
  for (CCheckBut* box : Checks) box->Draw();
}

void SetChecksFromNastaveni() {
  for (int k = 0; k < kChecks; ++k) {
    if (Nastaveni[k] != 0)
      Checks[k]->Check();
    else
      Checks[k]->Uncheck();
  }
}

void ScrollTitle() {
  // Writing the title in the bar's colour erases it from its old place.
  setcolor(GREEN);
  outtextxy(ScrollPos, 7, kTitle);
  ScrollPos = static_cast<std::int16_t>(ScrollPos + ScrollDif);
  setcolor(RED);
  outtextxy(ScrollPos, 7, kTitle);
  if (ScrollPos == 2 || ScrollPos == 436) ScrollDif = static_cast<std::int8_t>(-ScrollDif);
}

namespace {

// The base letters of U+00C0 to U+017F, one per code point.
constexpr std::string_view kBaseLetters =
    "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTsaaaaaaaceeeeiiiidnooooo?ouuuuyty"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

}  // namespace

std::string DrawableName(std::string_view utf8) {
  std::string drawn;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      drawn += static_cast<char>(lead);
      ++i;
      continue;
    }
    // The sequence's length from its lead byte; a stray continuation byte
    // or a cut sequence is one unknown character.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::uint32_t code = lead & (0x7Fu >> length);
    std::size_t k = 1;
    for (; length > 1 && k < length && i + k < utf8.size(); ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) break;
      code = (code << 6) | (next & 0x3Fu);
    }
    const bool whole = length > 1 && k == length;
    drawn += whole && code >= 0xC0 && code < 0xC0 + kBaseLetters.size() ? kBaseLetters[code - 0xC0] : '?';
    i += whole ? length : std::max<std::size_t>(k, 1);
  }
  return drawn;
}

// The name as stored may hold any character; the picture shows what the
// font can draw, cut at the screen's edge as any long name is.
void Napis_Soubor() {
  setfillstyle(SOLID_FILL, CYAN);
  bar(495, 405, 639, 425);
  setcolor(BROWN);
  outtextxy(500, 410, DrawableName(Soubor).c_str());
}

void ResetScreenState() {
  for (auto& b : button_store) b.reset();
  for (auto& c : check_store) c.reset();
  for (auto& p : Buttons) p = nullptr;
  for (auto& p : Checks) p = nullptr;
  ScrollPos = 221;
  ScrollDif = -1;
  GraphOn = 0;
}
