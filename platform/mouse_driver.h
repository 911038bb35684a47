// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Private to the platform layer: the state of the mouse driver behind
// interrupt 0x33, for the hosts that draw its cursor.
#pragma once

#include <cstdint>

#include "platform/pointer_rules.h"

namespace platform {

// Back to the state before any reset; present tells whether function 0 finds
// a mouse at all.
void ResetMouseDriver(bool present);
// True while the driver's show/hide counter is 0.
bool MouseCursorVisible();
void MouseCursorPosition(int* x, int* y);
// The confinement range of functions 7 and 8.
PointerRange MouseRange();
// The user's pointer moved: the cursor follows at once, confined, as a mouse
// driver moves it from the mouse's interrupt while the program is busy. The
// next function 3 still reports the position of the event it reports.
void FollowPointer(int x, int y);

// The arrow cursor with its tip at (x, y), drawn into an ARGB picture of
// width x height pixels (rows of pitch pixels), clipped to it.
void DrawArrowCursor(std::uint32_t* argb, int width, int height, int pitch, int x, int y);

}  // namespace platform
