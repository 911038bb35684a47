// The event loop. Keys and clicks never act directly: each raises a pending
// command, and every pass serves the counters in one fixed order, one unit
// each, so a key and a click in the same pass run in table order, not in the
// order they came.
#include <string>

#include "files/commands.h"
#include "methods/commands.h"
#include "platform/console.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "table/view.h"

namespace {

void Click() { Beep(5000, 1); }

void Toggle(Volba k) {
  if (Nastaveni[k] != 0) {
    Checks[k]->Uncheck();
    Nastaveni[k] = 0;
  } else {
    Checks[k]->Check();
    Nastaveni[k] = 1;
  }
}

// Tab cycles the sub-field that takes digits. Only a data cell shows the
// sub-field frames; the cursor on a margin has one number and no frames.
void NextField() {
  CTabulka& t = Tabulka;
  CBunka& cell = t.Tab[t.Selected.Y][t.Selected.X];
  cell.Focused = static_cast<std::int8_t>(cell.Focused == 3 ? 0 : cell.Focused + 1);
  if (t.Selected.X != kMargin && t.Selected.Y != kMargin) {
    const ShownCell shown = CellAt(t, t.Selected.X - t.MovedX, t.Selected.Y - t.MovedY);
    cell.Focus(shown.x, shown.y);
  }
}

void ToggleMezni() {
  Toggle(MezniZpusobilost);
  CountC2();
  Tabulka.DrawAll();
}

// An assignment task has values 0 and 1 only; whichever way the option goes,
// every non-zero value of the whole array, margins included, becomes 1.
void TogglePrirazovaci() {
  Toggle(Prirazovaci);
  for (auto& row : Tabulka.Tab) {
    for (CBunka& c : row) {
      if (c.C != 0) c.C = 1;
      if (c.P != 0) c.P = 1;
      if (c.M != 0) c.M = 1;
      if (c.X != 0) c.X = 1;
    }
  }
  Tabulka.DrawAll();
}

void ToggleReprezentant() {
  Toggle(Reprezentant);
  CountC2();
}

void ToggleSekNakl() {
  Toggle(SekNaklChar);
  CountC2();
  Tabulka.DrawAll();
}

// Maximise and minimise are a pair of which exactly one is on; selecting the
// one already on only clicks.
void SelectMinimise() {
  if (Nastaveni[Minimalizovat] != 0) return;
  Checks[Maximalizovat]->Uncheck();
  Checks[Minimalizovat]->Check();
  Nastaveni[Maximalizovat] = 0;
  Nastaveni[Minimalizovat] = 1;
}

void SelectMaximise() {
  if (Nastaveni[Maximalizovat] != 0) return;
  Checks[Maximalizovat]->Check();
  Checks[Minimalizovat]->Uncheck();
  Nastaveni[Maximalizovat] = 1;
  Nastaveni[Minimalizovat] = 0;
}

// The serving order of one pass. Esc is served by none: it ends the loop after
// all of these, and it never closes a number entry. A key either counts as a
// plain character and after the 0 prefix alike, or only as the scan code of an
// extended key (F1 and the arrows, whose plain characters ";", "H", "K", "M",
// "P" do nothing).
constexpr int kNone = -1;
const ShellCommand kCommands[] = {
    {&kTab, kKeyTab, false, kNone, kNone, false, NextField},
    {&bStar, '*', false, RozmerButton, kNone, true, [] { SetDimension(); }},
    {&kLeft, kScanLeft, true, kNone, kNone, false, [] { Tabulka.Move(0); }},
    {&kRight, kScanRight, true, kNone, kNone, false, [] { Tabulka.Move(1); }},
    {&kUp, kScanUp, true, kNone, kNone, false, [] { Tabulka.Move(2); }},
    {&kDown, kScanDown, true, kNone, kNone, false, [] { Tabulka.Move(3); }},
    {&bE, 'e', false, kNone, MezniZpusobilost, true, ToggleMezni},
    {&bC, 'c', false, NacistButton, kNone, true, Nacist},
    {&bP, 'p', false, kNone, Prirazovaci, true, TogglePrirazovaci},
    {&bS, 's', false, CentraButton, kNone, true, [] { Tabulka.Centra(); }},
    {&bZ, 'z', false, kNone, Reprezentant, true, ToggleReprezentant},
    {&bK, 'k', false, kNone, SekNaklChar, true, ToggleSekNakl},
    {&bU, 'u', false, UlozitButton, kNone, true, Ulozit},
    {&bJ, 'j', false, NejlepsiButton, kNone, true, [] { Tabulka.Nejlepsi(); }},
    {&bN, 'n', false, kNone, Minimalizovat, true, SelectMinimise},
    {&bR, 'r', false, SeverButton, kNone, true, [] { Tabulka.Sever(); }},
    {&bM, 'm', false, kNone, Maximalizovat, true, SelectMaximise},
    {&bO, 'o', false, NovaButton, kNone, true, Nova},
    {&bF1, kScanF1, true, NapovedaButton, kNone, true, Napoveda},
    {&bEsc, kKeyEsc, false, KonecButton, kNone, false, nullptr},
};

void Dispatch(int key, bool nula) {
  for (const ShellCommand& c : kCommands) {
    if (c.key == key && (nula || !c.after_prefix)) {
      ++*c.counter;
      return;
    }
  }
}

}  // namespace

std::span<const ShellCommand> ShellCommands() { return kCommands; }

void EventHandler() {
  // The last key read stays in key through passes that read none.
  int key = 0;
  int number = 0;
  for (;;) {
    // A task file handed over meanwhile opens between two passes, as the
    // command line's does at start, once a number being typed is closed.
    if (std::string handed; TakeHandedFile(&handed)) {
      pokrac = 0;
      JeCislof();
      Otevrit(handed.c_str());
    }
    flush_input();
    if (kbhit() != 0) {
      bool nula = false;
      key = getch();
      if (key == 0) {
        nula = true;
        key = getch();
      }
      Dispatch(key, nula);
      // Scan codes 48 to 57 count as digits as well.
      if (key >= '0' && key <= '9') ++number;
    }
    MouseEvents();
    // The digit goes into the cell before any command of this pass.
    if (number > 0) {
      --number;
      Cislo(Tabulka.Selected.X, Tabulka.Selected.Y, key - '0', pokrac);
    }
    for (const ShellCommand& s : kCommands) {
      if (s.action == nullptr || *s.counter == 0) continue;
      --*s.counter;
      pokrac = 0;
      JeCislof();
      if (s.click) Click();
      s.action();
    }
    if (bEsc != 0) {
      Click();
      return;
    }
  }
}
