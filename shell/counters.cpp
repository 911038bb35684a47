// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The pending-command counters of the event loop, apart from the loop itself so
// that code which only raises them links without the whole program.
#include "shell/shell.h"

std::int16_t kTab, bStar, kLeft, kRight, kUp, kDown, bE, bC, bP, bS, bZ, bK, bU, bJ, bN, bR, bM, bO, bF1,
    bEsc;
