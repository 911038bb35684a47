// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Puts the program back as it stands before main, for tests that run it more
// than once in one process.
#include <algorithm>

#include "files/files.h"
#include "screen/screen.h"
#include "screen/mouse.h"
#include "shell/shell.h"
#include "table/view.h"

void ResetProgramState() {
  Tabulka = CTabulka();
  Mouse = CMouse();
  std::ranges::copy(kStartOptions, Nastaveni);

  for (std::int16_t* c : {&kTab, &bStar, &kLeft, &kRight, &kUp, &kDown, &bE, &bC, &bP,  &bS,
                          &bZ,   &bK,    &bU,    &bJ,     &bN,  &bR,    &bM, &bO, &bF1, &bEsc})
    *c = 0;

  Soubor = kStartFileName;
  JeCislo = 0;
  pokrac = 0;
  GraphOn = 0;
  ResetScreenState();
}
