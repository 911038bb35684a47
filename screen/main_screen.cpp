// The main screen: background, title, table, captions, panels, status line, and
// the block of nine buttons and six check boxes that DrawButtons creates once.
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

void CreateControls() {
  constexpr int poc1 = 22;
  constexpr int pocy = 320;
  constexpr int buty = 29;
  constexpr int difbuty = 5;
  constexpr int difbutx = 10;
  auto row = [](int r) { return pocy + r * (buty + difbuty); };

  // Each column is as wide as its longest caption, whose button is sized from
  // the caption and drawn first to learn that width.
  button_store[3].emplace(poc1, row(3), 0, 0, "Rozmer (*)", '*', 1);
  int maxbutx = button_store[3]->Draw();
  button_store[0].emplace(poc1, row(0), poc1 + maxbutx, 0, "Nova", 'o', 1);
  button_store[1].emplace(poc1, row(1), poc1 + maxbutx, 0, "Nacist", 'c', 1);
  button_store[2].emplace(poc1, row(2), poc1 + maxbutx, 0, "Ulozit", 'U', 1);

  const int poc2 = poc1 + maxbutx + difbutx;
  button_store[6].emplace(poc2, row(2), 0, 0, "Sdruzena centra", 'S', 1);
  maxbutx = button_store[6]->Draw();
  button_store[4].emplace(poc2, row(0), poc2 + maxbutx, 0, "SZ roh", 'r', 1);
  button_store[5].emplace(poc2, row(1), poc2 + maxbutx, 0, "Nejlepsi", 'j', 1);
  button_store[7].emplace(poc2, row(3), poc2 + maxbutx, 0, "Napoveda (F1)", 'F', 2);

  const int poc3 = poc2 + maxbutx + difbutx;
  button_store[8].emplace(poc3, row(3), 0, 0, "Konec (Esc)", 'E', 3);
  for (int k : {0, 1, 2, 4, 5, 7, 8}) button_store[k]->Draw();
  for (int k = 0; k < kButtons; ++k) Buttons[k] = &*button_store[k];

  for (int k = 0; k < kChecks; ++k) {
    check_store[k].emplace(poc3, 320 + 17 * k, kStartOptions[k]);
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
  if (Buttons[0] == nullptr) {
    CreateControls();
    return;
  }
  // Later drawings repeat the first one's order with the kept sizes.
  for (int k : {3, 0, 1, 2, 6, 4, 5, 7, 8}) Buttons[k]->Draw();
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

void Napis_Soubor() {
  setfillstyle(SOLID_FILL, CYAN);
  bar(495, 405, 639, 425);
  setcolor(BROWN);
  outtextxy(500, 410, Soubor.c_str());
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
