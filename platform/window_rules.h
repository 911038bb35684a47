// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: window (build/include/window); it includes no header of a floor above.
// Private to the platform layer: the window host's decisions that need no
// window, so that tests can check them.
#pragma once

#include <cstdint>

#include "platform/picture.h"
#include "platform/screen_state.h"

namespace platform {

// The mouse driver's mask (left 1, right 2, middle 4) of an SDL button number;
// SDL's own masks differ.
unsigned DriverButton(std::uint8_t sdl_button);

// True for video drivers that put a window in front of the user; SDL's
// invisible fallbacks count only when the user asked for a driver by name.
bool ShowsAWindow(const char* driver, bool driver_requested);

// The whole factor of the first window: twice the picture where the usable
// part of the display holds it, else the picture's own size.
int InitialScale(int usable_w, int usable_h);

}  // namespace platform
