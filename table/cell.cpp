// One cell of the on-screen table: its numbers as text, their drawing, and the
// sub-field frames of the cursor cell.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/graphics.h"
#include "table/table.h"

void Long2Ret(std::int32_t c, char* t, char sum) {
  const std::int32_t d0 = c / 10000;
  const std::int32_t d1 = (c - 10000 * d0) / 1000;
  const std::int32_t d2 = (c - 10000 * d0 - 1000 * d1) / 100;
  const std::int32_t d3 = (c - 10000 * d0 - 1000 * d1 - 100 * d2) / 10;
  const std::int32_t d4 = c % 10;
  auto digit = [](std::int32_t d) { return static_cast<char>('0' + d); };
  if (sum == 0) {
    t[0] = d2 == 0 ? ' ' : digit(d2);
    t[1] = (d3 == 0 && d2 == 0) ? ' ' : digit(d3);
    t[2] = digit(d4);
    t[3] = 0;
  } else {
    t[0] = d0 == 0 ? ' ' : digit(d0);
    t[1] = (d1 == 0 && d0 == 0) ? ' ' : digit(d1);
    t[2] = (d2 == 0 && d1 == 0 && d0 == 0) ? ' ' : digit(d2);
    t[3] = (d3 == 0 && d2 == 0 && d1 == 0 && d0 == 0) ? ' ' : digit(d3);
    t[4] = digit(d4);
    t[5] = 0;
  }
}

void Long2Short(std::int32_t c, char* t) {
  // A method may allocate far more than the three characters of a quarter
  // hold; a cut number would read as a different amount, so large ones say
  // plainly that they are thousands.
  if (c >= 0 && c <= 999) {
    Long2Ret(c, t, 0);
  } else if (c >= 1000 && c <= 9999) {
    std::snprintf(t, 4, "%dk%d", static_cast<int>(c / 1000), static_cast<int>(c / 100 % 10));
  } else if (c >= 10000 && c <= 99999) {
    std::snprintf(t, 4, "%dk", static_cast<int>(c / 1000));
  } else {
    std::strcpy(t, "***");
  }
}

int Margin2Ret(std::int32_t c, char* t) {
  if (c >= 0 && c <= 99999) {
    Long2Ret(c, t, 1);
    return 15;
  }
  // The margin of a fictitious line carries the difference of the totals and
  // can pass 99999; it keeps every digit and starts further left, as far as
  // the cell allows. A negative one (only from a foreign file) shows its sign.
  const int n = std::snprintf(t, 12, "%5ld", static_cast<long>(c));
  if (n <= 5) return 15;
  if (n == 6) return 7;
  if (n == 7) return 3;
  std::strcpy(t, "*****");
  return 15;
}

void CBunka::Vypis(int sx, int sy, char sum, int px, int py) {
  const int x0 = Tabulka.PocX + 64 * sx + 38;
  const int y0 = Tabulka.PocY + 33 * sy + 23;
  setcolor(BLACK);
  char t[12];
  if (sum == 0) {
    Long2Short(static_cast<std::int32_t>(C), t);
    outtextxy(x0 + 5, y0 + 5, t);
    if (Nastaveni[3]) {
      Long2Short(static_cast<std::int32_t>(P), t);
      outtextxy(x0 + 35, y0 + 5, t);
    }
    if (Nastaveni[2]) {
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
    std::int64_t s = 0;
    if (px == kMargin) {
      for (int k = 0; k < Tabulka.DimX; ++k) s += Tabulka.Tab[py][k].X;
    } else {
      for (int k = 0; k < Tabulka.DimY; ++k) s += Tabulka.Tab[k][px].X;
    }
    Color = (s != X) ? RED : BLACK;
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
