// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// The mouse, through the driver behind software interrupt 0x33. With no driver
// every operation is harmless and GetState reports no button.
//
// It lives with the screens, below the shell that polls it: the controls and
// the help page hide the cursor while they draw under it, and the main screen
// confines the cursor to the block of controls, so that nothing else is ever
// drawn under it.
#pragma once

#include <cstdint>

#include "platform/interrupt.h"

struct CMouse {
  REGPACK regs{};
  std::int8_t Left_Pressed, Right_Pressed, Middle_Pressed;  // masks 1, 2, 4
  std::int8_t Left = 0, Right = 0, Middle = 0;              // 1 while down
  std::uint16_t X = 0, Y = 0;                               // last position

  CMouse();
  std::int8_t Init();
  void Display();
  void Hide();
  void GetState();
  void GetButtons(std::uint16_t reg);
  void SetPos(std::uint16_t x, std::uint16_t y);
  void SetHRange(std::uint16_t minx, std::uint16_t maxx);
  void SetVRange(std::uint16_t miny, std::uint16_t maxy);
};

extern CMouse Mouse;
