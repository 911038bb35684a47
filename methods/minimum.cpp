// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// What the methods share: the smallest of two and of three amounts, and the
// colouring of the margins that keep a rest or that the amounts do not meet.
#include "methods/methods.h"

std::int32_t SmallestAmount(std::int32_t a, std::int32_t b) { return a > b ? b : a; }

std::int32_t SmallestAmount(std::int32_t a, std::int32_t b, std::int32_t c) {
  const std::int32_t ab = SmallestAmount(a, b);
  return ab > c ? c : ab;
}

Rests StartDistribution(CTabulka& t) {
  Rests r;
  for (int n = 0; n < kMaxDim; ++n) {
    r.a[n] = t.Tab[n][kMargin].X;
    r.b[n] = t.Tab[kMargin][n].X;
  }
  for (int n = 0; n < kMaxDim; ++n)
    for (int m = 0; m < kMaxDim; ++m) t.Tab[n][m].X = 0;
  return r;
}

bool ColourRests(CTabulka& t, const std::int32_t (&a)[kMaxDim], const std::int32_t (&b)[kMaxDim]) {
  bool s = true;
  for (int i = 0; i < t.DimY; ++i) {
    t.Tab[i][kMargin].Color = a[i] != 0 ? kRestColour : kMetColour;
    if (a[i] != 0) s = false;
  }
  for (int j = 0; j < t.DimX; ++j) {
    t.Tab[kMargin][j].Color = b[j] != 0 ? kRestColour : kMetColour;
    if (b[j] != 0) s = false;
  }
  return s;
}

bool ColourUnmetMargins(CTabulka& t) {
  bool s = true;
  for (int i = 0; i < t.DimY; ++i) {
    const bool rest = RowTotal(t, i) != t.Tab[i][kMargin].X;
    t.Tab[i][kMargin].Color = rest ? kRestColour : kMetColour;
    if (rest) s = false;
  }
  for (int j = 0; j < t.DimX; ++j) {
    const bool rest = ColumnTotal(t, j) != t.Tab[kMargin][j].X;
    t.Tab[kMargin][j].Color = rest ? kRestColour : kMetColour;
    if (rest) s = false;
  }
  return s;
}

namespace {
StartTrace* recording = nullptr;
}  // namespace

StartRecorder::StartRecorder(StartTrace& trace) {
  trace = {};
  recording = &trace;
}
StartRecorder::~StartRecorder() { recording = nullptr; }
StartTrace* RecordedStart() { return recording; }
