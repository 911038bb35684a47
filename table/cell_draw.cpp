// One cell of the on-screen table: its numbers drawn at their quarters, and
// the sub-field frames of the cursor cell.
#include <cstdint>

#include "platform/graphics.h"
#include "table/table.h"

static_assert(kRestColour == RED && kMetColour == BLACK, "the model names the colours the screen draws");

void CBunka::Vypis(int sx, int sy, char sum, int px, int py) {
  const int x0 = Tabulka.PocX + 64 * sx + 38;
  const int y0 = Tabulka.PocY + 33 * sy + 23;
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
  struct Frame {
    int x1, y1, x2, y2;
  };
  const Frame frames[4] = {
      {x, y, x + 30, y + 15},            // C
      {x + 31, y, x + 62, y + 15},       // P
      {x, y + 16, x + 30, y + 31},       // M
      {x + 31, y + 16, x + 62, y + 31},  // X
  };
  // The yellow frames vanish on the yellow cursor and wipe the green one of
  // an earlier sub-field.
  setcolor(YELLOW);
  for (const Frame& f : frames) rectangle(f.x1, f.y1, f.x2, f.y2);
  if (Focused >= 0 && Focused <= 3) {
    const Frame& f = frames[Focused];
    setcolor(GREEN);
    rectangle(f.x1, f.y1, f.x2, f.y2);
  }
}
