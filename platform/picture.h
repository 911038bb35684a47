// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Private to the platform layer: the picture as the user sees it, the
// framebuffer's colour numbers through the palette with the mouse cursor over
// it while the driver shows it. The window host and the page present it; the
// replay tool writes it for comparisons.
#pragma once

#include <cstdint>

#include "platform/screen_state.h"

namespace platform {

// kArgb: 32-bit words 0xAARRGGBB, as SDL's texture takes them. kRgba: the
// bytes R, G, B, A in memory, as a canvas's image data holds them.
enum class PixelOrder { kArgb, kRgba };

// Rows of pitch pixels.
void ConvertFrame(const Framebuffer& frame, std::uint32_t* out, int pitch,
                  PixelOrder order = PixelOrder::kArgb);

}  // namespace platform
