// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// The software-interrupt call through which the program talks to its mouse
// driver. Only interrupt 0x33 is answered: functions 0 reset (AX 65535 when a
// mouse is present), 1 show cursor, 2 hide cursor (nesting counter: reset sets
// it to -1, show never raises it above 0, the cursor shows at 0), 3 position
// (CX, DX) and buttons (BX: left 1, right 2, middle 4), 4 set position, 7 and 8
// the horizontal and vertical ranges that confine the position.
#pragma once

#include <cstdint>

// The mouse driver's interrupt and its functions, in AX.
constexpr int kMouseInterrupt = 0x33;
enum MouseFunction : std::uint16_t {
  kMouseReset = 0,
  kMouseShow = 1,
  kMouseHide = 2,
  kMouseGetState = 3,
  kMouseSetPosition = 4,
  kMouseHorizontalRange = 7,
  kMouseVerticalRange = 8,
};
// What reset leaves in AX when a mouse is present.
constexpr std::uint16_t kMousePresent = 65535;

struct REGPACK {
  std::uint16_t r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};

void intr(int number, REGPACK* regs);
