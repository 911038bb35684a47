// The task properties panel: balanced, secondarily balanced, degenerate, and
// the value of the objective function beside "HKF:".
#include <cstdint>
#include <cstdio>

#include "platform/graphics.h"
#include "table/table.h"

namespace {

// The labels in the order of Vlastp.
constexpr const char* Vlast[3] = {"Vyrovnana uloha", "Sek. vyrovnana uloha",
                                  "Degenerovana uloha"};

}  // namespace

TaskProperties ComputeProperties(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  TaskProperties p{};
  const int m = t.DimY;
  const int n = t.DimX;

  p.balanced = AvailabilityTotal(t) == CapacityTotal(t);

  // Secondarily balanced: the limits of every supplier's routes can carry its
  // whole availability, and those of every consumer's its whole capacity.
  if (nastaveni[2]) {
    p.secondarily_balanced = true;
    for (int i = 0; i < m && p.secondarily_balanced; ++i) {
      std::int64_t s = 0;
      for (int j = 0; j < n; ++j) s += t.Tab[i][j].M;
      if (t.Tab[i][kMargin].X > s) p.secondarily_balanced = false;
    }
    for (int j = 0; j < n && p.secondarily_balanced; ++j) {
      std::int64_t s = 0;
      for (int i = 0; i < m; ++i) s += t.Tab[i][j].M;
      if (t.Tab[kMargin][j].X > s) p.secondarily_balanced = false;
    }
  }

  // A route counts for the basis only when both its rate and its amount are
  // non-zero. The objective value is summed in 64 bits: 50 x 50 routes of rate
  // 999 carrying up to 99999 each pass the 32-bit range.
  int used = 0;
  std::int64_t objective = 0;
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      const CBunka& c = t.Tab[i][j];
      if (c.C != 0 && c.X != 0) ++used;
      objective += static_cast<std::int64_t>(c.C) * c.X;
      if (nastaveni[3] && c.X > 0) objective += c.P;
    }
  }
  p.degenerate = used < m + n - 1;
  p.objective = objective;
  return p;
}

void CTabulka::Vlastnosti() {
  const TaskProperties p = ComputeProperties(*this, Nastaveni);
  Vlastp[0] = p.balanced ? 1 : 0;
  Vlastp[1] = p.secondarily_balanced ? 1 : 0;
  Vlastp[2] = p.degenerate ? 1 : 0;

  setfillstyle(SOLID_FILL, WHITE);
  bar(442, 322, 616, 374);
  for (int k = 0; k < 3; ++k) {
    setcolor(Vlastp[k] == 1 ? BLACK : LIGHTGRAY);
    outtextxy(450, 329 + 15 * k, Vlast[k]);
  }

  // The cyan of the main screen wipes the old value.
  setfillstyle(SOLID_FILL, CYAN);
  bar(475, 385, 639, 405);
  char text[24];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(p.objective));
  setcolor(BLACK);
  outtextxy(480, 390, text);
}
