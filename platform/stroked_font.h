// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Private to the platform layer: the Hershey stroked fonts, read from their
// .jhf files (Debian's hershey-fonts-data). A .jhf file holds one glyph a
// line, for the characters from the space on: a five-column glyph number, a
// three-column count of coordinate pairs, then the pairs, two characters each,
// every coordinate a character's distance from "R". The first pair is the
// glyph's left and right edge; " R" lifts the pen between strokes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Font units: x from the glyph's left edge, y upwards from the baseline
// (ascenders reach 21, descenders -7).
struct StrokePoint {
  int x, y;
};

struct StrokedGlyph {
  int width = 0;
  std::vector<std::vector<StrokePoint>> strokes;
};

// Indexed by character code; characters the file does not cover are empty
// and 0 wide.
struct StrokedFont {
  std::array<StrokedGlyph, 256> glyphs;
};

// nullopt when a glyph line is cut short or holds a character outside the
// coordinate range.
std::optional<StrokedFont> ParseJhf(std::string_view text);
// nullopt as well when the file cannot be read.
std::optional<StrokedFont> LoadJhf(const std::string& path);

}  // namespace platform
