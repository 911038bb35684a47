// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The page's calls (shell/web_teach.cpp), built natively, under arbitrary
// requests: the bytes make the program's table, then calls with buffers of
// any size, requests of any bytes (without a terminator too) and lengths
// beyond them. Every answer must be whole JSON, and nothing may be read
// outside the request or the tables.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "table/table.h"

extern "C" {
char* teach_buffer(int size);
const char* teach_tr(int length);
void teach_language(int czech);
const char* teach_steps(int start);
const char* teach_iteration(int n);
const char* teach_check();
const char* teach_practice_start(int start, int ask_reduced);
const char* teach_practice_answer(int optimal, int length);
const char* teach_practice_reveal();
}

namespace {

void Whole(const char* answer) {
  if (!nlohmann::json::accept(answer)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
  const int m = 1 + next() % 5, n = 1 + next() % 5;
  Tabulka.SetDim(n, m);
  for (int i = 0; i < m; ++i) {
    Tabulka.Tab[i][kMargin].X = 1 + next() % 30;
    for (int j = 0; j < n; ++j) {
      Tabulka.Tab[i][j].C = next() % 40;
      Tabulka.Tab[i][j].M = next() % 40;
      Tabulka.Tab[i][j].X = (next() & 7) == 0 ? next() % 20 : 0;
    }
  }
  for (int j = 0; j < n; ++j) Tabulka.Tab[kMargin][j].X = 1 + next() % 30;
  for (std::int8_t& o : Nastaveni) o = 0;
  Nastaveni[(next() & 1) != 0 ? Maximalizovat : Minimalizovat] = 1;
  Nastaveni[MezniZpusobilost] = static_cast<std::int8_t>(next() & 1);
  teach_language(next() & 1);
  Whole(teach_check());
  Whole(teach_steps(next() % 6));
  Whole(teach_iteration(static_cast<std::int8_t>(next())));
  Whole(teach_practice_start(next() % 6, next() & 1));
  static const int kSizes[] = {0, 1, 2, 16, 1000, 1 << 20, (1 << 20) + 1, INT_MAX, INT_MIN, -1};
  while (at < size) {
    const std::uint8_t call = next();
    // A buffer of a chosen size, filled with the request's bytes up to its end.
    const int buffer = (call & 0x80) != 0 ? kSizes[next() % std::size(kSizes)] : next() % 64;
    const std::size_t wanted = next();
    const std::size_t request = std::min(size - at, wanted);
    char* into = teach_buffer(buffer);
    if (into != nullptr && buffer > 0) {
      const std::size_t room = std::min<std::size_t>(request, static_cast<std::size_t>(buffer));
      std::memcpy(into, data + at, room);
    }
    at += request;
    const int length = (call & 0x40) != 0 ? static_cast<int>(request) + static_cast<std::int8_t>(next())
                                          : static_cast<int>(request);
    switch (call % 4) {
      case 0:
        Whole(teach_practice_answer(call & 0x20, length));
        break;
      case 1:
        if (teach_tr(length) == nullptr) std::abort();
        break;
      case 2:
        Whole(teach_practice_reveal());
        break;
      default:
        Whole(teach_practice_answer(0, length));
        Whole(teach_practice_start(next() % 6, next() & 1));
        break;
    }
  }
  return 0;
}
