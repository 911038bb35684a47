// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Drawing of the task table, its cursor and its scrolling window.
//
// The window shows at most 7 x 7 data cells from (MovedX, MovedY), the margin
// column to their right and the margin row below. A cursor step repaints only
// the old and the new cursor cell; the grid is redrawn only when it scrolls.
#include "platform/graphics.h"
#include "table/view.h"

namespace {

int CellX(const CTabulka& t, int sc) { return CellAt(t, sc, 0).x; }
int CellY(const CTabulka& t, int sr) { return CellAt(t, 0, sr).y; }

bool DataCellInView(const CTabulka& t) {
  return t.Selected.X >= t.MovedX && t.Selected.X <= t.MovedX + kShown - 1 && t.Selected.Y >= t.MovedY &&
         t.Selected.Y <= t.MovedY + kShown - 1;
}

// Paints the cursor cell's background in colour, with the sub-field frames
// when it is highlighted, then its numbers over it.
void PaintCursorCell(CTabulka& t, int colour, bool highlight) {
  const int sx = t.Selected.X;
  const int sy = t.Selected.Y;
  setfillstyle(SOLID_FILL, colour);
  if (sx == kMargin) {
    // The margin column reaches to the frame, one pixel wider than a data cell.
    const int vr = sy - t.MovedY;
    const int x0 = CellX(t, t.DimX0);
    const int y0 = CellY(t, vr);
    bar(x0, y0, x0 + 63, y0 + 31);
    t.Tab[sy][kMargin].Vypis(t.DimX0, vr, 1, kMargin, sy);
  } else if (sy == kMargin) {
    const int vc = sx - t.MovedX;
    const int x0 = CellX(t, vc);
    const int y0 = CellY(t, t.DimY0);
    bar(x0, y0, x0 + 62, y0 + 32);
    t.Tab[kMargin][sx].Vypis(vc, t.DimY0, 1, sx, kMargin);
  } else if (DataCellInView(t)) {
    const int vc = sx - t.MovedX;
    const int vr = sy - t.MovedY;
    const int x0 = CellX(t, vc);
    const int y0 = CellY(t, vr);
    bar(x0, y0, x0 + 62, y0 + 31);
    if (highlight) t.Tab[sy][sx].Focus(x0, y0);
    t.Tab[sy][sx].Vypis(vc, vr, 0, 0, 0);
  }
}

}  // namespace

void CTabulka::Clear() {
  setfillstyle(SOLID_FILL, CYAN);
  bar(40, 20, 600, 315);
}

void CTabulka::DrawPlace() {
  setcolor(BLUE);
  rectangle(PocX, PocY, PocX + SizeX, PocY + SizeY);
  rectangle(PocX + 1, PocY + 1, PocX + SizeX - 1, PocY + SizeY - 1);
  setfillstyle(SOLID_FILL, WHITE);
  bar(PocX + 2, PocY + 2, PocX + SizeX - 2, PocY + SizeY - 2);
  setcolor(BLACK);
  line(PocX + 35, PocY + 2, PocX + 35, PocY + SizeY - 2);
  line(PocX + 2, PocY + 20, PocX + SizeX - 2, PocY + 20);
}

void CTabulka::DrawIndex() {
  setcolor(BLACK);
  setfillstyle(SOLID_FILL, WHITE);
  bar(PocX + 37, PocY + 2, PocX + SizeX - 2, PocY + 19);
  bar(PocX + 2, PocY + 22, PocX + 34, PocY + SizeY - 2);
  // A label is centred over its column and beside its row.
  for (int sc = 0; sc < DimX0; ++sc) outtextxy(CellX(*this, sc) + 21, PocY + 7, IndexyO[MovedX + sc]);
  for (int sr = 0; sr < DimY0; ++sr) outtextxy(PocX + 7, CellY(*this, sr) + 12, IndexyD[MovedY + sr]);
  outtextxy(CellX(*this, DimX0) + 21, PocY + 7, IndexyO[kMargin]);
  outtextxy(PocX + 7, CellY(*this, DimY0) + 12, IndexyD[kMargin]);
}

void CTabulka::Fill(char mark) {
  setfillstyle(SOLID_FILL, WHITE);
  setcolor(BLACK);
  bar(PocX + 37, PocY + 22, PocX + SizeX - 2, PocY + SizeY - 2);
  // Each grid line runs just left of and above a cell's origin.
  for (int k = 0; k <= DimX0; ++k)
    line(CellX(*this, k) - 1, PocY + 22, CellX(*this, k) - 1, PocY + SizeY - 2);
  for (int k = 0; k <= DimY0; ++k)
    line(PocX + 37, CellY(*this, k) - 1, PocX + SizeX - 2, CellY(*this, k) - 1);

  const bool x_in_view = (Selected.X >= MovedX && Selected.X <= MovedX + kShown - 1) || Selected.X == kMargin;
  const bool y_in_view = (Selected.Y >= MovedY && Selected.Y <= MovedY + kShown - 1) || Selected.Y == kMargin;
  // The cursor bar goes first; the numbers of every cell follow over it.
  if (mark != 0 && x_in_view && y_in_view) {
    setfillstyle(SOLID_FILL, YELLOW);
    if (Selected.X == kMargin) {
      const int x0 = CellX(*this, DimX0);
      const int y0 = CellY(*this, Selected.Y - MovedY);
      bar(x0, y0, x0 + 63, y0 + 31);
    } else if (Selected.Y == kMargin) {
      const int x0 = CellX(*this, Selected.X - MovedX);
      const int y0 = CellY(*this, DimY0);
      bar(x0, y0, x0 + 62, y0 + 32);
    } else {
      const int x0 = CellX(*this, Selected.X - MovedX);
      const int y0 = CellY(*this, Selected.Y - MovedY);
      bar(x0, y0, x0 + 62, y0 + 31);
      Tab[Selected.Y][Selected.X].Focus(x0, y0);
    }
  }

  for (int sr = 0; sr < DimY0; ++sr)
    for (int sc = 0; sc < DimX0; ++sc) Tab[MovedY + sr][MovedX + sc].Vypis(sc, sr, 0, 0, 0);
  for (int sr = 0; sr < DimY0; ++sr) Tab[MovedY + sr][kMargin].Vypis(DimX0, sr, 1, kMargin, MovedY + sr);
  for (int sc = 0; sc < DimX0; ++sc) Tab[kMargin][MovedX + sc].Vypis(sc, DimY0, 1, MovedX + sc, kMargin);
  Vlastnosti();
}

void CTabulka::DrawAll() {
  Clear();
  DrawPlace();
  DrawIndex();
  Fill(1);
}

void CTabulka::Move(char dir) {
  PaintCursorCell(*this, WHITE, false);

  CPoint16& s = Selected;
  switch (dir) {
    case StepLeft:
      if (s.X == kMargin)
        s.X = static_cast<std::int16_t>(DimX - 1);
      else if (s.X > 0)
        --s.X;
      break;
    case StepRight:
      // The corner has no cell, so the margin row cannot go on into it.
      if (s.X == kMargin) break;
      if (s.X < DimX - 1)
        ++s.X;
      else if (s.Y != kMargin)
        s.X = kMargin;
      break;
    case StepUp:
      if (s.Y == kMargin)
        s.Y = static_cast<std::int16_t>(DimY - 1);
      else if (s.Y > 0)
        --s.Y;
      break;
    case StepDown:
      if (s.Y == kMargin) break;
      if (s.Y < DimY - 1)
        ++s.Y;
      else if (s.X != kMargin)
        s.Y = kMargin;
      break;
    default:
      break;
  }

  // A step leaves the window by one line at most, so one scroll brings the
  // cursor back into view.
  if (s.X < MovedX) MoveAll(-1, 0, 0);
  if (s.X >= MovedX + kShown && s.X != kMargin) MoveAll(1, 0, 0);
  if (s.Y < MovedY) MoveAll(0, -1, 0);
  if (s.Y >= MovedY + kShown && s.Y != kMargin) MoveAll(0, 1, 0);

  PaintCursorCell(*this, YELLOW, true);
}

void CTabulka::MoveAll(char x, char y, char mark) {
  // char may be unsigned on some targets; the steps are -1, 0 and 1, so the
  // sign of the signed char is meant.
  const int dx = static_cast<signed char>(x);  // NOLINT(bugprone-signed-char-misuse)
  const int dy = static_cast<signed char>(y);  // NOLINT(bugprone-signed-char-misuse)
  if (dx != 0 && DimX > kShown) {
    if (dx == -1 && MovedX > 0) --MovedX;
    if (dx == 1 && MovedX < DimX - DimX0) ++MovedX;
  }
  if (dy != 0 && DimY > kShown) {
    if (dy == -1 && MovedY > 0) --MovedY;
    if (dy == 1 && MovedY < DimY - DimY0) ++MovedY;
  }
  DrawIndex();
  Fill(mark);
}
