// The balancing by a fictitious line without the prompt: the tool takes the
// rate of the fictitious line from its command line.
#include "cli/cli.h"

namespace cli {

bool AddFictitious(CTabulka& t, std::int8_t co, std::int32_t x, std::uint16_t rate) {
  if (co == 0) {
    if (t.DimX >= kMaxDim) return false;
    t.SetDim(t.DimX + 1, t.DimY);
    t.Tab[kMargin][t.DimX - 1].X = x;
    for (int i = 0; i < t.DimY; ++i) t.Tab[i][t.DimX - 1].C = rate;
  } else {
    if (t.DimY >= kMaxDim) return false;
    t.SetDim(t.DimX, t.DimY + 1);
    t.Tab[t.DimY - 1][kMargin].X = x;
    for (int j = 0; j < t.DimX; ++j) t.Tab[t.DimY - 1][j].C = rate;
  }
  return true;
}

}  // namespace cli
