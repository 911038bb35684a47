// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The task properties panel: balanced, secondarily balanced, degenerate, and
// the value of the objective function beside "HKF:".
#include <cstdio>

#include "platform/graphics.h"
#include "table/table.h"

namespace {

// The labels in the order of Vlastp.
constexpr const char* Vlast[3] = {"Vyrovnana uloha", "Sek. vyrovnana uloha", "Degenerovana uloha"};

}  // namespace

void CTabulka::Vlastnosti() {
  const TaskProperties p = ComputeProperties(*this, Nastaveni);
  Vlastp[0] = p.balanced ? 1 : 0;
  Vlastp[1] = p.secondarily_balanced ? 1 : 0;
  Vlastp[2] = p.degenerate ? 1 : 0;

  setfillstyle(SOLID_FILL, WHITE);
  bar(442, 322, 616, 374);
  for (int k = 0; k < 3; ++k) {
    setcolor(Vlastp[k] == 1 ? BLACK : LIGHTGRAY);
    outtextxy(450, 329 + 15 * k, Vlast[k]);
  }

  // The cyan of the main screen wipes the old value.
  setfillstyle(SOLID_FILL, CYAN);
  bar(475, 385, 639, 405);
  char text[24];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(p.objective));
  setcolor(BLACK);
  outtextxy(480, 390, text);
}
