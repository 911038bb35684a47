// The best-element method: the cells of the used area take their turns from
// the best rate to the worst, each getting what its supplier, its consumer and
// its limit still allow.
#include "methods/methods.h"

#include <cstring>

namespace {

// One pass finds the best cell that has not had its turn. Only a strictly
// better rate replaces the chosen cell, so ties go to the cell met first row
// by row. The cells still waiting are kept in row order in a dense list: a
// cell leaves it when it has had its turn, so a pass meets the waiting cells
// in the same order as a pass over the whole area that skips the served ones,
// without reading those again (a full task takes 2500 passes).
template <typename R, typename Better>
int Vyber(const R* rate, int count, Better better) {
  int chosen = 0;
  R best = rate[0];
  for (int n = 1; n < count; ++n) {
    if (better(rate[n], best)) {
      best = rate[n];
      chosen = n;
    }
  }
  return chosen;
}

template <typename R, typename Rate, typename Better>
bool Rozdel(CTabulka& t, const std::int8_t (&nastaveni)[kOptions], Rate rate_of, Better better) {
  std::int32_t a[kMaxDim];
  std::int32_t b[kMaxDim];
  R rate[kMaxDim * kMaxDim];         // rates of the waiting cells, in row order
  std::int16_t cell_of[kMaxDim * kMaxDim];   // their places, row * 50 + column
  for (int n = 0; n < kMaxDim; ++n) {
    a[n] = t.Tab[n][kMargin].X;
    b[n] = t.Tab[kMargin][n].X;
  }
  for (int n = 0; n < kMaxDim; ++n)
    for (int m = 0; m < kMaxDim; ++m) t.Tab[n][m].X = 0;
  int count = 0;
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j) {
      rate[count] = rate_of(t.Tab[i][j]);
      cell_of[count] = static_cast<std::int16_t>(i * kMaxDim + j);
      ++count;
    }
  }

  // A cell of an exhausted line still has its turn and gets 0.
  while (count > 0) {
    const int chosen = Vyber(rate, count, better);
    const int i0 = cell_of[chosen] / kMaxDim;
    const int j0 = cell_of[chosen] % kMaxDim;
    --count;
    std::memmove(rate + chosen, rate + chosen + 1, sizeof rate[0] * static_cast<unsigned>(count - chosen));
    std::memmove(cell_of + chosen, cell_of + chosen + 1, sizeof cell_of[0] * static_cast<unsigned>(count - chosen));
    CBunka& cell = t.Tab[i0][j0];
    const std::int32_t mini = nastaveni[2] ? min(a[i0], b[j0], cell.M) : min(a[i0], b[j0]);
    cell.X = mini;
    a[i0] -= mini;
    b[j0] -= mini;
  }
  return ObarviZbytky(t, a, b);
}

template <typename R, typename Rate>
bool RozdelPodle(CTabulka& t, const std::int8_t (&nastaveni)[kOptions], Rate rate) {
  if (nastaveni[1])
    return Rozdel<R>(t, nastaveni, rate, [](R x, R y) { return x < y; });
  return Rozdel<R>(t, nastaveni, rate, [](R x, R y) { return x > y; });
}

}  // namespace

bool NejlepsiRozdel(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  // C compares as an unsigned 16-bit number, C2 as a single-precision one.
  if (nastaveni[4]) return RozdelPodle<float>(t, nastaveni, [](const CBunka& c) { return c.C2; });
  return RozdelPodle<std::uint16_t>(t, nastaveni, [](const CBunka& c) { return c.C; });
}
