// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// One cell of the on-screen table: its numbers drawn at their quarters, and
// the sub-field frames of the cursor cell.
#include <cstdint>

#include "platform/graphics.h"
#include "table/view.h"

static_assert(kRestColour == RED && kMetColour == BLACK, "the model names the colours the screen draws");

ShownCell CellAt(const CTabulka& t, int sc, int sr) {
  return {t.PocX + kCellWidth * sc + kFirstCellX, t.PocY + kCellHeight * sr + kFirstCellY};
}

namespace {

// The four sub-field frames from the cell's origin, C and P above M and X; the
// frames of the two halves share no pixel.
constexpr ScreenRect kFrames[kSubFields] = {
    {0, 0, 30, 15},    // C
    {31, 0, 62, 15},   // P
    {0, 16, 30, 31},   // M
    {31, 16, 62, 31},  // X
};

}  // namespace

ScreenRect ShownCell::Frame(int f) const {
  const ScreenRect& r = kFrames[f];
  return {x + r.x1, y + r.y1, x + r.x2, y + r.y2};
}

ScreenRect ShownCell::Inside(int f) const {
  const ScreenRect r = Frame(f);
  return {r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1};
}

ScreenRect ShownCell::MarginInside() const {
  return {Inside(FieldM).x1, Inside(FieldM).y1, Inside(FieldX).x2, Inside(FieldX).y2};
}

void CBunka::Vypis(int sx, int sy, char sum, int px, int py) {
  const ShownCell cell = CellAt(Tabulka, sx, sy);
  const int x0 = cell.x;
  const int y0 = cell.y;
  setcolor(BLACK);
  char t[12];
  if (sum == 0) {
    Long2Short(static_cast<std::int32_t>(C), t);
    outtextxy(x0 + 5, y0 + 5, t);
    if (Nastaveni[SekNaklChar]) {
      Long2Short(static_cast<std::int32_t>(P), t);
      outtextxy(x0 + 35, y0 + 5, t);
    }
    if (Nastaveni[MezniZpusobilost]) {
      Long2Short(static_cast<std::int32_t>(M), t);
      outtextxy(x0 + 5, y0 + 20, t);
    }
    Long2Short(X, t);
    outtextxy(x0 + 35, y0 + 20, t);
    return;
  }
  if (Tabulka.Solved == 1) {
    // The colour is worked out at each drawing, so typing allocations that
    // add up turns a red margin black again.
    const std::int64_t s = px == kMargin ? RowTotal(Tabulka, py) : ColumnTotal(Tabulka, px);
    Color = (s != X) ? kRestColour : kMetColour;
    setcolor(Color);
  }
  const int dx = Margin2Ret(X, t);
  outtextxy(x0 + dx, y0 + 20, t);
}

void CBunka::Focus(int x, int y) {
  const ShownCell cell{x, y};
  // The yellow frames vanish on the yellow cursor and wipe the green one of
  // an earlier sub-field.
  setcolor(YELLOW);
  for (int k = 0; k < kSubFields; ++k) {
    const ScreenRect f = cell.Frame(k);
    rectangle(f.x1, f.y1, f.x2, f.y2);
  }
  if (Focused >= 0 && Focused < kSubFields) {
    const ScreenRect f = cell.Frame(Focused);
    setcolor(GREEN);
    rectangle(f.x1, f.y1, f.x2, f.y2);
  }
}
