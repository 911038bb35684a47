// What the methods share: the minimum of two and of three amounts, and the
// colouring of the margins that keep a rest.
#include "methods/methods.h"

std::int32_t min(std::int32_t a, std::int32_t b) { return a > b ? b : a; }

std::int32_t min(std::int32_t a, std::int32_t b, std::int32_t c) {
  const std::int32_t ab = min(a, b);
  return ab > c ? c : ab;
}

bool ObarviZbytky(CTabulka& t, const std::int32_t (&a)[kMaxDim], const std::int32_t (&b)[kMaxDim]) {
  bool s = true;
  for (int i = 0; i < t.DimY; ++i) {
    t.Tab[i][kMargin].Color = a[i] != 0 ? 4 : 0;
    if (a[i] != 0) s = false;
  }
  for (int j = 0; j < t.DimX; ++j) {
    t.Tab[kMargin][j].Color = b[j] != 0 ? 4 : 0;
    if (b[j] != 0) s = false;
  }
  return s;
}
