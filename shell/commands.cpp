// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The commands of the main screen: what serving each does, and the one table
// that gives every command its counter, key, control and place in the serving
// order (shell/commands.h).
#include "files/commands.h"
#include "methods/commands.h"
#include "platform/console.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "table/view.h"

namespace {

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
  cell.Focused = static_cast<std::int8_t>(cell.Focused == FieldX ? FieldC : cell.Focused + 1);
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
    {&kLeft, kScanLeft, true, kNone, kNone, false, [] { Tabulka.Move(StepLeft); }},
    {&kRight, kScanRight, true, kNone, kNone, false, [] { Tabulka.Move(StepRight); }},
    {&kUp, kScanUp, true, kNone, kNone, false, [] { Tabulka.Move(StepUp); }},
    {&kDown, kScanDown, true, kNone, kNone, false, [] { Tabulka.Move(StepDown); }},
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

}  // namespace

std::span<const ShellCommand> ShellCommands() { return kCommands; }
