// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The mouse driver behind interrupt 0x33. It keeps its own cursor position,
// confined to the ranges of functions 7 and 8, and follows the host's pointer
// whenever that moves. Without a mouse there is no driver at all: every call
// leaves the registers exactly as they were.
#include <algorithm>

#include "platform/graphics.h"
#include "platform/host_impl.h"
#include "platform/interrupt.h"
#include "platform/mouse_driver.h"
#include "platform/screen_state.h"

namespace platform {
namespace {

struct Driver {
  bool present = true;
  int counter = -1;  // the cursor shows at 0
  int x_min = 0, x_max = kScreenWidth - 1;
  int y_min = 0, y_max = kScreenHeight - 1;
  int x = kScreenWidth / 2, y = kScreenHeight / 2;

  void Confine() {
    x = std::clamp(x, x_min, x_max);
    y = std::clamp(y, y_min, y_max);
  }
};

Driver driver;

// The cursor is drawn over the presented frame, so moving or showing it is
// a change of the picture for the window host.
void CursorChanged() { framebuffer.changed = true; }

}  // namespace

void ResetMouseDriver(bool present) {
  driver = Driver{};
  driver.present = present;
}

bool MouseCursorVisible() { return driver.present && driver.counter == 0; }

void MouseCursorPosition(int* x, int* y) {
  *x = driver.x;
  *y = driver.y;
}

PointerRange MouseRange() { return {driver.x_min, driver.x_max, driver.y_min, driver.y_max}; }

void FollowPointer(int x, int y) {
  if (!driver.present) return;
  const int old_x = driver.x, old_y = driver.y;
  driver.x = x;
  driver.y = y;
  driver.Confine();
  if ((driver.x != old_x || driver.y != old_y) && MouseCursorVisible()) CursorChanged();
}

// The arrow: 'X' its black outline, '.' its white inside, tip at the top left.
constexpr const char* kArrow[] = {
    "X",        "XX",       "X.X",       "X..X",       "X...X",       "X....X",
    "X.....X",  "X......X", "X.......X", "X........X", "X.....XXXXX", "X..X..X",
    "X.X X..X", "XX  X..X", "X    X..X", "     X..X",  "      XX",
};

void DrawArrowCursor(std::uint32_t* argb, int width, int height, int pitch, int x, int y) {
  int row = 0;
  for (const char* line : kArrow) {
    const int py = y + row++;
    if (py < 0 || py >= height) continue;
    for (int col = 0; line[col]; ++col) {
      const int px = x + col;
      if (px < 0 || px >= width || line[col] == ' ') continue;
      argb[py * pitch + px] = line[col] == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
    }
  }
}

}  // namespace platform

void intr(int number, REGPACK* regs) {
  using platform::driver;
  if (number != kMouseInterrupt || regs == nullptr) return;
  if (!driver.present) {
    // The pointer still moves; only nobody reports it.
    if (regs->r_ax == kMouseGetState) platform::CurrentHost().PollPointer();
    return;
  }
  switch (regs->r_ax) {
    case kMouseReset:
      driver = platform::Driver{};
      driver.present = true;
      regs->r_ax = kMousePresent;
      regs->r_bx = 3;  // buttons
      platform::CursorChanged();
      break;
    case kMouseShow:
      if (driver.counter < 0 && ++driver.counter == 0) platform::CursorChanged();
      break;
    case kMouseHide:
      if (driver.counter-- == 0) platform::CursorChanged();
      break;
    case kMouseGetState: {
      const platform::Pointer p = platform::CurrentHost().PollPointer();
      if (p.moved) {
        driver.x = p.x;
        driver.y = p.y;
        driver.Confine();
        platform::CursorChanged();
      }
      regs->r_bx = static_cast<std::uint16_t>(p.buttons & 7u);
      regs->r_cx = static_cast<std::uint16_t>(driver.x);
      regs->r_dx = static_cast<std::uint16_t>(driver.y);
      break;
    }
    case kMouseSetPosition:
      driver.x = regs->r_cx;
      driver.y = regs->r_dx;
      driver.Confine();
      platform::CurrentHost().WarpPointer(driver.x, driver.y);
      platform::CursorChanged();
      break;
    case kMouseHorizontalRange:
      driver.x_min = std::min(regs->r_cx, regs->r_dx);
      driver.x_max = std::max(regs->r_cx, regs->r_dx);
      driver.Confine();
      platform::CursorChanged();
      break;
    case kMouseVerticalRange:
      driver.y_min = std::min(regs->r_cx, regs->r_dx);
      driver.y_max = std::max(regs->r_cx, regs->r_dx);
      driver.Confine();
      platform::CursorChanged();
      break;
    default:
      break;
  }
}
