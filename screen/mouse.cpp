// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The mouse over the driver behind interrupt 0x33. Without a driver the calls
// still go out and the driver leaves the registers alone, so nothing changes
// and GetState keeps reporting no button.
#include "screen/mouse.h"

CMouse Mouse;

CMouse::CMouse() {
  Left_Pressed = 1;
  Right_Pressed = 2;
  Middle_Pressed = 4;
}

std::int8_t CMouse::Init() {
  regs.r_ax = kMouseReset;
  intr(kMouseInterrupt, &regs);
  if (regs.r_ax != kMousePresent) return 0;
  Left = Right = Middle = 0;
  X = Y = 0;
  return 1;
}

void CMouse::Display() {
  regs.r_ax = kMouseShow;
  intr(kMouseInterrupt, &regs);
}

void CMouse::Hide() {
  regs.r_ax = kMouseHide;
  intr(kMouseInterrupt, &regs);
}

void CMouse::GetState() {
  regs.r_ax = kMouseGetState;
  regs.r_bx = 0;
  regs.r_cx = X;
  regs.r_dx = Y;
  intr(kMouseInterrupt, &regs);
  X = regs.r_cx;
  Y = regs.r_dx;
  GetButtons(regs.r_bx);
}

void CMouse::GetButtons(std::uint16_t reg) {
  Left = Right = Middle = 0;
  if ((reg & static_cast<std::uint8_t>(Left_Pressed)) != 0) Left = 1;
  if ((reg & static_cast<std::uint8_t>(Right_Pressed)) != 0) Right = 1;
  if ((reg & static_cast<std::uint8_t>(Middle_Pressed)) != 0) Middle = 1;
}

void CMouse::SetPos(std::uint16_t x, std::uint16_t y) {
  regs.r_ax = kMouseSetPosition;
  regs.r_cx = x;
  regs.r_dx = y;
  intr(kMouseInterrupt, &regs);
}

void CMouse::SetHRange(std::uint16_t minx, std::uint16_t maxx) {
  regs.r_ax = kMouseHorizontalRange;
  regs.r_cx = minx;
  regs.r_dx = maxx;
  intr(kMouseInterrupt, &regs);
}

void CMouse::SetVRange(std::uint16_t miny, std::uint16_t maxy) {
  regs.r_ax = kMouseVerticalRange;
  regs.r_cx = miny;
  regs.r_dx = maxy;
  intr(kMouseInterrupt, &regs);
}
