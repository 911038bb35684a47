// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The associated-centres method: the suppliers are split in halves, each half
// acts as one supplier with the availability-weighted mean rates and limits of
// its members, the two centres share the capacities, and each half is split
// again with its share until a part holds a single supplier.
#include <utility>
#include <vector>

#include "methods/methods.h"

namespace {

// Working storage shared by every level of the recursion of one run. A level
// uses it only before its own recursive calls, which overwrite it. Each run
// has its own, so that runs may go on at once.
struct Centres {
  float tabc[2][kMaxDim];    // rate of centre g to consumer j
  float tabm[2][kMaxDim];    // limit of centre g for consumer j
  float r[kMaxDim];          // by how much the first centre's rate exceeds the second's
  std::int32_t b0[kMaxDim];  // the capacities that the current split divides
  // What a centre still has to give: the availabilities of up to 25
  // suppliers, more than 32 bits hold.
  std::int64_t a1;          // ... the first centre
  std::int64_t a2;          // ... the second centre
  std::int8_t r0[kMaxDim];  // 1 once consumer j has had its turn with the current centre
};

double Sazba(const CBunka& c, const std::int8_t (&nastaveni)[kOptions]) {
  return nastaveni[Reprezentant] ? static_cast<double>(c.C2) : static_cast<double>(c.C);
}

// Each term in double precision, the product first; the running sum is kept
// in single precision, as it is stored.
void Stred(Centres& w, const CTabulka& t, const std::int8_t (&nastaveni)[kOptions], int g, int from, int to,
           std::int64_t a) {
  for (int i = from; i <= to; ++i) {
    const double x = t.Tab[i][kMargin].X;
    for (int j = 0; j < t.DimX; ++j) {
      const CBunka& c = t.Tab[i][j];
      w.tabc[g][j] = static_cast<float>(w.tabc[g][j] + Sazba(c, nastaveni) * x / static_cast<double>(a));
      w.tabm[g][j] = static_cast<float>(w.tabm[g][j] + static_cast<double>(c.M) * x / static_cast<double>(a));
    }
  }
}

// The passes of one centre over the consumers, the one whose r is best first
// (lowest under minimise, highest under maximise, the left one on a tie).
// GCC vectorises the search for the best consumer, which for at most 50 of
// them takes a fifth longer than the plain loop.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-vectorize")))
#endif
void Podily(Centres& w, const CTabulka& t, const std::int8_t (&nastaveni)[kOptions], std::int64_t& a,
            const float (&m)[kMaxDim], std::int32_t (&x)[kMaxDim], std::vector<int>* order) {
  for (;;) {
    std::int8_t s = 0;
    int j0 = 0;
    for (int j = 0; j < t.DimX; ++j) {
      if (w.r0[j] == 1) continue;
      if (s == 0) {
        j0 = j;
        s = 1;
      } else if ((nastaveni[Minimalizovat] && w.r[j] < w.r[j0]) ||
                 (nastaveni[Maximalizovat] && w.r[j] > w.r[j0])) {
        j0 = j;
      }
    }
    if (s == 0) return;
    w.r0[j0] = 1;
    if (order != nullptr) order->push_back(j0);
    // A share is never more than the consumer's capacity, so it fits 32 bits
    // however much the centre has. The limit of a centre is a mean; it is made
    // whole by truncation.
    const std::int32_t share = a < w.b0[j0] ? static_cast<std::int32_t>(a) : w.b0[j0];
    const std::int32_t mini =
        nastaveni[MezniZpusobilost] ? SmallestAmount(share, static_cast<std::int32_t>(m[j0])) : share;
    x[j0] = mini;
    a -= mini;
    w.b0[j0] -= mini;
  }
}

void Centra_R(Centres& w, CTabulka& t, const std::int8_t (&nastaveni)[kOptions], int e, int f) {
  std::int32_t tabx[2][kMaxDim];
  StartTrace* trace = RecordedStart();
  if (e == f) {
    // A single supplier takes its share. Below the top level the share already
    // keeps within its own limit; a task of one supplier still has to.
    CentreSplit leaf{e, f + 1, f, t.Tab[e][kMargin].X, 0, {}, {}, {}, {}, {}, {}};
    for (int j = 0; j < t.DimX; ++j) {
      t.Tab[e][j].X = nastaveni[MezniZpusobilost] ? SmallestAmount(w.b0[j], t.Tab[e][j].M) : w.b0[j];
      leaf.capacity.push_back(w.b0[j]);
      leaf.share1.push_back(t.Tab[e][j].X);
    }
    if (trace != nullptr) trace->splits.push_back(std::move(leaf));
    return;
  }
  const int n = f - e + 1;
  const int h = n / 2;
  w.a1 = AvailabilityTotal(t, e, e + h - 1);
  w.a2 = AvailabilityTotal(t, e + h, f);

  for (int j = 0; j < t.DimX; ++j) w.tabc[0][j] = w.tabm[0][j] = w.tabc[1][j] = w.tabm[1][j] = 0;
  Stred(w, t, nastaveni, 0, e, e + h - 1, w.a1);
  Stred(w, t, nastaveni, 1, e + h, f, w.a2);
  for (int j = 0; j < t.DimX; ++j) {
    w.r[j] = w.tabc[0][j] - w.tabc[1][j];
    w.r0[j] = 0;
    tabx[0][j] = tabx[1][j] = 0;
  }

  CentreSplit split{e, e + h, f, w.a1, w.a2, {}, {}, {}, {}, {}, {}};
  if (trace != nullptr) {
    for (int j = 0; j < t.DimX; ++j) {
      split.rate1.push_back(w.tabc[0][j]);
      split.rate2.push_back(w.tabc[1][j]);
      split.capacity.push_back(w.b0[j]);
    }
  }
  Podily(w, t, nastaveni, w.a1, w.tabm[0], tabx[0], trace != nullptr ? &split.order : nullptr);
  for (int j = 0; j < t.DimX; ++j) w.r0[j] = 0;
  // The second centre goes through the consumers in the same order as the
  // first, not the reverse.
  Podily(w, t, nastaveni, w.a2, w.tabm[1], tabx[1], nullptr);
  if (trace != nullptr) {
    split.share1.assign(tabx[0], tabx[0] + t.DimX);
    split.share2.assign(tabx[1], tabx[1] + t.DimX);
    trace->splits.push_back(std::move(split));
  }

  if (n == 2) {
    for (int j = 0; j < t.DimX; ++j) {
      t.Tab[e][j].X = tabx[0][j];
      t.Tab[f][j].X = tabx[1][j];
    }
    return;
  }
  for (int j = 0; j < t.DimX; ++j) w.b0[j] = tabx[0][j];
  Centra_R(w, t, nastaveni, e, e + h - 1);
  for (int j = 0; j < t.DimX; ++j) w.b0[j] = tabx[1][j];
  Centra_R(w, t, nastaveni, e + h, f);
}

}  // namespace

bool CentraDistribution(CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  Centres w{};
  if (StartTrace* trace = RecordedStart()) trace->method = TracedMethod::Centres;
  for (int j = 0; j < t.DimX; ++j) w.b0[j] = t.Tab[kMargin][j].X;
  // Not cleared first: the recursion writes every cell of the used area.
  Centra_R(w, t, nastaveni, 0, t.DimY - 1);

  return ColourUnmetMargins(t);
}
