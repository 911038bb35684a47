// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// The methods' commands on the screen, over the cores of methods/methods.h.
// The members CTabulka::Check (the input check with its messages and
// questions), Fiktivni (the rate prompt of a fictitious line), Sever, Nejlepsi
// and Centra (a core wrapped with the check, Solved, the redraw and the result
// message) are declared with the table (table/table.h) and defined here.
#pragma once

#include "methods/methods.h"

// The working rates of Tabulka under Nastaveni; called when "Mezni
// zpusobilost", "Sek. nakl. char." or "Reprezentant" is switched.
void CountC2();
