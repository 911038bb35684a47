// The best-element method: the cells of the used area take their turns from
// the best rate to the worst, each getting what its supplier, its consumer and
// its limit still allow.
#include "methods/methods.h"

namespace {

// One pass finds the best cell that has not had its turn. Only a strictly
// better rate replaces the chosen cell, so ties go to the cell met first row
// by row. Rate reads C or C2; Better is < under minimise, > under maximise.
template <typename Rate, typename Better>
bool Vyber(const CTabulka& t, const std::int8_t (&c0)[kMaxDim][kMaxDim], Rate rate, Better better,
           int& i0, int& j0) {
  bool s = false;
  decltype(rate(t.Tab[0][0])) best{};
  for (int i = 0; i < t.DimY; ++i) {
    for (int j = 0; j < t.DimX; ++j) {
      if (c0[i][j]) continue;
      const auto r = rate(t.Tab[i][j]);
      if (!s || better(r, best)) {
        s = true;
        best = r;
        i0 = i;
        j0 = j;
      }
    }
  }
  return s;
}

template <typename Rate, typename Better>
bool Rozdel(CTabulka& t, const std::int8_t (&nastaveni)[kOptions], Rate rate, Better better) {
  std::int32_t a[kMaxDim];
  std::int32_t b[kMaxDim];
  std::int8_t c0[kMaxDim][kMaxDim] = {};
  for (int n = 0; n < kMaxDim; ++n) {
    a[n] = t.Tab[n][kMargin].X;
    b[n] = t.Tab[kMargin][n].X;
  }
  for (int n = 0; n < kMaxDim; ++n)
    for (int m = 0; m < kMaxDim; ++m) t.Tab[n][m].X = 0;

  int i0 = 0;
  int j0 = 0;
  // A cell of an exhausted line still has its turn and gets 0.
  while (Vyber(t, c0, rate, better, i0, j0)) {
    c0[i0][j0] = 1;
    CBunka& cell = t.Tab[i0][j0];
    const std::int32_t mini = nastaveni[2] ? min(a[i0], b[j0], cell.M) : min(a[i0], b[j0]);
    cell.X = mini;
    a[i0] -= mini;
    b[j0] -= mini;
  }
  return ObarviZbytky(t, a, b);
}

template <typename Rate>
bool RozdelPodle(CTabulka& t, const std::int8_t (&nastaveni)[kOptions], Rate rate) {
  if (nastaveni[1])
    return Rozdel(t, nastaveni, rate, [](auto x, auto y) { return x < y; });
  return Rozdel(t, nastaveni, rate, [](auto x, auto y) { return x > y; });
}

}  // namespace

bool NejlepsiRozdel(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  if (nastaveni[4]) return RozdelPodle(t, nastaveni, [](const CBunka& c) { return c.C2; });
  return RozdelPodle(t, nastaveni, [](const CBunka& c) { return c.C; });
}
