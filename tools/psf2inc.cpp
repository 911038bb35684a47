// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Build-time tool: reads an 8-pixel-high PSF1 console font (gzip-compressed or
// not) and writes a C++ table of 256 glyphs of 8 rows, indexed by the Latin-1
// code of the character, for the screen's 8 x 8 font.
//   psf2inc FONT.psf.gz OUT.inc
#include <cstdint>
#include <cstdio>
#include <vector>

#include <zlib.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: psf2inc FONT.psf.gz OUT.inc\n");
    return 2;
  }
  gzFile in = gzopen(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "psf2inc: cannot open %s\n", argv[1]);
    return 1;
  }
  std::vector<unsigned char> psf;
  unsigned char chunk[4096];
  for (int n; (n = gzread(in, chunk, sizeof chunk)) > 0;) psf.insert(psf.end(), chunk, chunk + n);
  gzclose(in);
  if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04 || psf[3] != 8) {
    std::fprintf(stderr, "psf2inc: not an 8-pixel-high PSF1 font\n");
    return 1;
  }
  const bool has_table = (psf[2] & 0x02) != 0;
  const std::size_t glyphs = (psf[2] & 0x01) ? 512 : 256;
  const std::size_t table = 4 + glyphs * 8;
  if (psf.size() < table) {
    std::fprintf(stderr, "psf2inc: font is short\n");
    return 1;
  }
  // Which glyph draws each Latin-1 code; without a unicode table, the position.
  int glyph_of[256];
  for (int c = 0; c < 256; ++c) glyph_of[c] = has_table ? -1 : c;
  if (has_table) {
    std::size_t pos = table;
    for (std::size_t g = 0; g < glyphs && pos + 1 < psf.size(); ++g) {
      bool in_sequence = false;
      for (; pos + 1 < psf.size(); pos += 2) {
        const unsigned u = psf[pos] | (psf[pos + 1] << 8);
        if (u == 0xFFFF) {
          pos += 2;
          break;
        }
        if (u == 0xFFFE) {
          in_sequence = true;
          continue;
        }
        if (!in_sequence && u < 256 && glyph_of[u] < 0) glyph_of[u] = static_cast<int>(g);
      }
    }
    const int unknown = glyph_of[static_cast<int>('?')] >= 0 ? glyph_of[static_cast<int>('?')] : 0;
    for (int c = 0; c < 256; ++c) {
      if (glyph_of[c] < 0) glyph_of[c] = (c < 32 || (c >= 127 && c < 160)) ? -2 : unknown;
    }
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::fprintf(stderr, "psf2inc: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(out, "// Generated from a console font at build time.\n");
  std::fprintf(out, "static const std::uint8_t kFont8x8[256][8] = {\n");
  for (const int glyph : glyph_of) {
    std::fprintf(out, "  {");
    for (int row = 0; row < 8; ++row) {
      const unsigned v = glyph == -2 ? 0u : psf[4 + static_cast<std::size_t>(glyph) * 8 + row];
      std::fprintf(out, "0x%02x%s", v, row < 7 ? ", " : "");
    }
    std::fprintf(out, "},\n");
  }
  std::fprintf(out, "};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
