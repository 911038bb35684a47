// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The table's view: where each shown cell and its four sub-fields lie on the
// screen, the typing of digits into the cursor cell, and the dimension prompt.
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

// A rectangle of the screen, edges inclusive.
struct ScreenRect {
  int x1, y1, x2, y2;
};

// Cells are 64 by 33 pixels, grid line included; the first data cell starts
// right of the row labels and below the column labels.
constexpr int kCellWidth = 64;
constexpr int kCellHeight = 33;
constexpr int kFirstCellX = 38;  // from PocX
constexpr int kFirstCellY = 23;  // from PocY

// One shown cell: its origin, the first pixel inside its grid lines.
struct ShownCell {
  int x, y;
  // The frame of sub-field f, which the cursor's frames trace.
  ScreenRect Frame(int f) const;
  // The inside of that frame, which a digit being typed paints yellow.
  ScreenRect Inside(int f) const;
  // The margin's one number spans the lower half of the cell.
  ScreenRect MarginInside() const;
};
// The cell shown at column sc and row sr of the window: 0..DimX0-1 the data
// columns from MovedX and DimX0 the margin column, the same for the rows.
ShownCell CellAt(const CTabulka& t, int sc, int sr);

// Number entry. pokrac: the next digit extends the number being typed.
// JeCislo: a typed number still waits for its follow-up drawing.
extern std::int16_t pokrac;
extern std::int8_t JeCislo;
void Cislo(int x, int y, int key, std::int16_t& p);
void JeCislof();
// The dimension prompt: 1 when Enter set a dimension, 0 after Esc.
char SetDimension();
