// SPDX-License-Identifier: GPL-3.0-or-later
// The table's view: the typing of digits into the cursor cell, and the
// dimension prompt.
//
// The drawing members of CTabulka and CBunka (table/table.h names them) are
// defined on this floor too: table/draw.cpp, table/cell_draw.cpp and
// table/panel.cpp draw, table/entry.cpp types, methods/commands.cpp asks.
// Order of use: DrawAll paints the table (Clear, DrawPlace, DrawIndex, Fill);
// Move steps the cursor; Cislo types a digit and JeCislof closes the number
// before the next command.
#pragma once

#include <cstdint>

#include "table/table.h"

// Number entry. pokrac: the next digit extends the number being typed.
// JeCislo: a typed number still waits for its follow-up drawing.
extern std::int16_t pokrac;
extern std::int8_t JeCislo;
void Cislo(int x, int y, int key, std::int16_t& p);
void JeCislof();
// The dimension prompt: 1 when Enter set a dimension, 0 after Esc.
char SetDimension();
