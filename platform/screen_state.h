// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Private to the platform layer: the framebuffer, the drawing state and the
// palette that the drawing calls, the hosts and the PNG dump share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {

struct Rgb {
  std::uint8_t r, g, b;
};

// The 16-colour EGA/VGA palette, indexed by colour number.
extern const Rgb kPalette[16];

// The picture as colour numbers 0-15. `changed` tells the window host that
// something must be presented; the headless host ignores it.
struct Framebuffer {
  std::uint8_t pixels[kScreenHeight][kScreenWidth];
  bool changed;
};

// Everything the BGI-style calls remember between calls.
struct DrawState {
  int color = WHITE;
  int fill_color = WHITE;
  int font = DEFAULT_FONT;
  int size = 1;
};

extern Framebuffer framebuffer;

// Black screen, default drawing state, text mode, no graphics error.
void ResetGraphics();
bool GraphicsModeOn();

// Where the stroked fonts are read from; an empty folder means the installed one.
void SetStrokedFontFolder(const std::string& folder);

// The framebuffer as a 4-bit palette PNG, empty when it cannot be encoded;
// WriteScreenPng stores it plainly (for tests), false when it cannot.
std::vector<std::uint8_t> EncodeScreenPng();
// Why libpng cannot be used ("libpng16.so.16: cannot open shared object
// file ...", "libpng16.so.16: no png_write_row"); empty when it can.
std::string PngLibraryError();
bool WriteScreenPng(const std::string& path);

}  // namespace platform
