// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// A cell's numbers as text: the three characters of a quarter, the short form
// of large amounts and the margins. Pure, so that the command-line tool and
// the tests format numbers exactly as the screen shows them.
#include <cstdint>
#include <cstdio>
#include <cstring>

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
