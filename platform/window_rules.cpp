// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The window host's decisions that need no window.
#include "platform/window_rules.h"

#include <SDL.h>

#include <cstring>

namespace platform {

unsigned DriverButton(std::uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

bool ShowsAWindow(const char* driver, bool driver_requested) {
  if (driver == nullptr) return false;
  if (driver_requested) return true;
  return std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0;
}

int InitialScale(int usable_w, int usable_h) {
  return usable_w >= 2 * kScreenWidth && usable_h >= 2 * kScreenHeight ? 2 : 1;
}

}  // namespace platform
