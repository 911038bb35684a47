// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The framebuffer through the palette.
#include "platform/picture.h"

#include <bit>
#include <cstddef>

#include "platform/mouse_driver.h"

namespace platform {

void ConvertFrame(const Framebuffer& frame, std::uint32_t* out, int pitch, PixelOrder order) {
  static_assert(std::endian::native == std::endian::little, "kRgba assumes little-endian words");
  std::uint32_t table[16];
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t r = kPalette[i].r, g = kPalette[i].g, b = kPalette[i].b;
    table[i] = order == PixelOrder::kArgb ? 0xFF000000u | (r << 16) | (g << 8) | b
                                          : 0xFF000000u | (b << 16) | (g << 8) | r;
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* in = frame.pixels[y];
    std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = table[in[x] & 15];
  }
  // The arrow is black and white, the same words in either order.
  if (MouseCursorVisible()) {
    int x, y;
    MouseCursorPosition(&x, &y);
    DrawArrowCursor(out, kScreenWidth, kScreenHeight, pitch, x, y);
  }
}

}  // namespace platform
