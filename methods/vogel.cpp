// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Vogel's approximation method, which only the command-line tool offers. A
// line's penalty is what it loses when its best open cell is taken from it, so
// the line that would lose most is served first, in its best cell.
#include <limits>
#include <utility>
#include <vector>

#include "methods/methods.h"

namespace {

struct Vogel {
  const CTabulka& t;
  bool maximise;
  bool limits;
  bool representative;
  std::int32_t (&a)[kMaxDim];  // the rests of the distribution
  std::int32_t (&b)[kMaxDim];
  bool closed[kMaxDim][kMaxDim];  // the cell has had its amount
  // Each line's best open cell and penalty as Line last found them; a line
  // is found again only once a cell of it has closed. Rows first, then the
  // columns, as the lines are counted.
  struct Found {
    bool stale = true;
    bool open = false;
    int cell = 0;
    double penalty = 0;
  };
  Found found[2 * kMaxDim] = {};

  double Rate(int i, int j) const {
    return representative ? static_cast<double>(t.Tab[i][j].C2) : static_cast<double>(t.Tab[i][j].C);
  }
  bool Better(double r, double than) const { return maximise ? r > than : r < than; }
  bool Open(int i, int j) const { return a[i] > 0 && b[j] > 0 && !closed[i][j]; }

  // The best open cell of row i (line < DimY) or of column line - DimY, and
  // the penalty of that line; false when the line has no open cell.
  bool Line(int line, int& cell, double& penalty) const {
    const bool row = line < t.DimY;
    const int fixed = row ? line : line - t.DimY;
    const int count = row ? t.DimX : t.DimY;
    // A served line has no open cell: once half the lines are served, most
    // of a step's scan ends here.
    if ((row ? a[fixed] : b[fixed]) <= 0) return false;
    int best = -1;
    double r1 = 0, r2 = 0;
    bool second = false;
    for (int k = 0; k < count; ++k) {
      const int i = row ? fixed : k, j = row ? k : fixed;
      if (!Open(i, j)) continue;
      const double r = Rate(i, j);
      if (best < 0) {
        best = k;
        r1 = r;
      } else if (Better(r, r1)) {
        r2 = r1;
        second = true;
        best = k;
        r1 = r;
      } else if (!second || Better(r, r2)) {
        r2 = r;
        second = true;
      }
    }
    if (best < 0) return false;
    cell = best;
    penalty = second ? (maximise ? r1 - r2 : r2 - r1) : 0.0;
    return true;
  }

  // Serves one line; false when no line has an open cell any more.
  bool Step(CTabulka& out) {
    int chosen = -1, chosen_cell = 0;
    double top = -std::numeric_limits<double>::infinity();
    StartTrace* trace = RecordedStart();
    std::vector<double> penalties;
    for (int line = 0; line < t.DimY + t.DimX; ++line) {
      Found& f = found[line];
      if (f.stale) {
        f.open = Line(line, f.cell, f.penalty);
        f.stale = false;
      }
      if (trace != nullptr) penalties.push_back(f.open ? f.penalty : -1.0);
      if (f.open && f.penalty > top) {
        chosen = line;
        chosen_cell = f.cell;
        top = f.penalty;
      }
    }
    if (chosen < 0) return false;
    const int i = chosen < t.DimY ? chosen : chosen_cell;
    const int j = chosen < t.DimY ? chosen_cell : chosen - t.DimY;
    const std::int32_t x = limits ? SmallestAmount(a[i], b[j], t.Tab[i][j].M) : SmallestAmount(a[i], b[j]);
    if (trace != nullptr) {
      trace->allocations.push_back(
          {i, j, a[i], b[j], limits ? t.Tab[i][j].M : -1, x, Rate(i, j), std::move(penalties), chosen});
    }
    out.Tab[i][j].X = x;
    a[i] -= x;
    b[j] -= x;
    closed[i][j] = true;
    // The cell closes its row and its column; a spent supply closes a cell
    // in every column, a spent demand one in every row.
    found[i].stale = true;
    found[t.DimY + j].stale = true;
    if (a[i] <= 0) {
      for (int k = 0; k < t.DimX; ++k) found[t.DimY + k].stale = true;
    }
    if (b[j] <= 0) {
      for (int k = 0; k < t.DimY; ++k) found[k].stale = true;
    }
    return true;
  }
};

}  // namespace

bool VogelDistribution(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  if (StartTrace* trace = RecordedStart()) trace->method = TracedMethod::Vogel;
  Rests r = StartDistribution(t);
  Vogel v{t,
          nastaveni[Maximalizovat] != 0,
          nastaveni[MezniZpusobilost] != 0,
          nastaveni[Reprezentant] != 0,
          r.a,
          r.b,
          {},
          {}};
  while (v.Step(t)) {
  }
  return ColourRests(t, r.a, r.b);
}
