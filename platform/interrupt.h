// The software-interrupt call through which the program talks to its mouse
// driver. Only interrupt 0x33 is answered: functions 0 reset (AX 65535 when a
// mouse is present), 1 show cursor, 2 hide cursor (nesting counter: reset sets
// it to -1, show never raises it above 0, the cursor shows at 0), 3 position
// (CX, DX) and buttons (BX: left 1, right 2, middle 4), 4 set position, 7 and 8
// the horizontal and vertical ranges that confine the position.
#pragma once

#include <cstdint>

struct REGPACK {
  std::uint16_t r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};

void intr(int number, REGPACK* regs);
