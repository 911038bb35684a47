// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The BGI-style drawing calls over the framebuffer of colour numbers.
//
// Every public call clips its figure to the screen once and then hands the
// visible part to an unchecked primitive (Fill, PlotSteps, BlitGlyph): callers
// of the primitives must do the clipping, the primitives write without checks.
//
// Sections: the drawing state (GraphicsMode); the unchecked primitives (Fill,
// PlotSteps, BlitGlyph) and the clipped line; the fonts (stroked and bitmap
// text); the BGI calls (initgraph ... getpixel).
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/host_impl.h"
#include "platform/screen_state.h"
#include "platform/stroked_font.h"

#include "font8x8.inc"

namespace platform {

const Rgb kPalette[16] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                          {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                          {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                          {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

Framebuffer framebuffer;

namespace {

// BGI's code for "graphics hardware not detected".
constexpr int kNotDetected = -2;
// A line of the Hershey fonts: ascenders 21 units above the baseline,
// descenders 7 below. The line fills the text height.
constexpr int kStrokedAscent = 21;
constexpr int kStrokedLine = 28;

struct GraphicsMode {
  bool on = false;
  int result = 0;
  std::string reason;
  std::string message;
  DrawState draw;
  std::string font_folder;
};

GraphicsMode mode;

int ColourNumber(int c) { return c & 15; }

// ---- Unchecked primitives: arguments lie on the screen. ----
// Callers must clip: every public drawing call clips once and then writes
// through these without a check per pixel. Debug and sanitizer builds assert
// the rule, so that a slip shows in the tests instead of writing past a row.

[[maybe_unused]] bool OnScreen(std::int64_t x, std::int64_t y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// A non-empty rectangle of the screen, corners included.
[[maybe_unused]] bool RectOnScreen(int x1, int y1, int x2, int y2) {
  return OnScreen(x1, y1) && OnScreen(x2, y2) && x1 <= x2 && y1 <= y2;
}

void Fill(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  assert(RectOnScreen(x1, y1, x2, y2));
  for (int y = y1; y <= y2; ++y) std::memset(&framebuffer.pixels[y][x1], colour, x2 - x1 + 1);
  framebuffer.changed = true;
}

// A Bresenham line as steps k = 0..major along its major axis; the minor
// coordinate at step k is the nearest one to the ideal line, ties away from
// the start, so both end points are on the line.
struct LineSteps {
  std::int64_t major0, minor0;
  int major_sign, minor_sign;
  std::int64_t dmajor, dminor;
  bool x_major;

  std::int64_t MinorOffset(std::int64_t k) const {
    return dmajor == 0 ? 0 : (2 * k * dminor + dmajor) / (2 * dmajor);
  }
};

void PlotSteps(const LineSteps& s, std::int64_t k0, std::int64_t k1, std::uint8_t colour) {
  for (std::int64_t k = k0; k <= k1; ++k) {
    const auto a = static_cast<int>(s.major0 + s.major_sign * k);
    const auto b = static_cast<int>(s.minor0 + s.minor_sign * s.MinorOffset(k));
    assert(s.x_major ? OnScreen(a, b) : OnScreen(b, a));
    if (s.x_major)
      framebuffer.pixels[b][a] = colour;
    else
      framebuffer.pixels[a][b] = colour;
  }
  framebuffer.changed = true;
}

void BlitGlyph(const std::uint8_t* rows, int cell_x, int cell_y, int scale, int x1, int y1, int x2, int y2,
               std::uint8_t colour) {
  assert(RectOnScreen(x1, y1, x2, y2));
  // The rectangle lies inside the glyph's cell of 8 x 8 scaled pixels.
  assert(x1 >= cell_x && y1 >= cell_y && x2 < cell_x + 8 * scale && y2 < cell_y + 8 * scale);
  for (int y = y1; y <= y2; ++y) {
    const std::uint8_t bits = rows[(y - cell_y) / scale];
    for (int x = x1; x <= x2; ++x)
      if (bits & (0x80 >> ((x - cell_x) / scale))) framebuffer.pixels[y][x] = colour;
  }
  framebuffer.changed = true;
}

// ---- Clipping. ----

// Coordinates this far off the screen only come from faulty arithmetic;
// holding them here keeps the step arithmetic of a line inside 64 bits.
int Tame(int v) { return std::clamp(v, -(1 << 28), 1 << 28); }

void ClippedLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  x1 = Tame(x1), y1 = Tame(y1), x2 = Tame(x2), y2 = Tame(y2);
  const std::int64_t dx = std::abs(std::int64_t{x2} - x1), dy = std::abs(std::int64_t{y2} - y1);
  LineSteps s;
  s.x_major = dx >= dy;
  s.major0 = s.x_major ? x1 : y1;
  s.minor0 = s.x_major ? y1 : x1;
  s.major_sign = (s.x_major ? x2 >= x1 : y2 >= y1) ? 1 : -1;
  s.minor_sign = (s.x_major ? y2 >= y1 : x2 >= x1) ? 1 : -1;
  s.dmajor = s.x_major ? dx : dy;
  s.dminor = s.x_major ? dy : dx;
  const std::int64_t major_limit = (s.x_major ? kScreenWidth : kScreenHeight) - 1;
  const std::int64_t minor_limit = (s.x_major ? kScreenHeight : kScreenWidth) - 1;

  // The major coordinate moves by one per step: the visible steps follow directly.
  std::int64_t lo = 0, hi = s.dmajor;
  if (s.major_sign > 0) {
    lo = std::max(lo, -s.major0);
    hi = std::min(hi, major_limit - s.major0);
  } else {
    lo = std::max(lo, s.major0 - major_limit);
    hi = std::min(hi, s.major0);
  }
  if (lo > hi) return;
  // The minor offset never decreases along the line: the visible steps are
  // those with offset in [need_lo, need_hi], found by bisection.
  const std::int64_t need_lo = s.minor_sign > 0 ? -s.minor0 : s.minor0 - minor_limit;
  const std::int64_t need_hi = s.minor_sign > 0 ? minor_limit - s.minor0 : s.minor0;
  std::int64_t a = lo, b = hi + 1;  // first step with offset >= need_lo
  while (a < b) {
    const std::int64_t m = a + (b - a) / 2;
    if (s.MinorOffset(m) >= need_lo)
      b = m;
    else
      a = m + 1;
  }
  const std::int64_t first = a;
  a = lo - 1, b = hi;  // last step with offset <= need_hi
  while (a < b) {
    const std::int64_t m = b - (b - a) / 2;
    if (s.MinorOffset(m) <= need_hi)
      a = m;
    else
      b = m - 1;
  }
  const std::int64_t last = a;
  if (first <= last) PlotSteps(s, first, last, colour);
}

// ---- Fonts. ----

struct LoadedFont {
  std::string path;
  std::optional<StrokedFont> font;
};

// The stroked font for a BGI font number, or nullptr when its file is missing.
const StrokedFont* LoadedStrokedFont(int font) {
  static LoadedFont triplex, sans_serif;
  LoadedFont& slot = font == TRIPLEX_FONT ? triplex : sans_serif;
  const std::string folder = mode.font_folder.empty() ? VESTRIN_HERSHEY_DIR : mode.font_folder;
  const std::string path = folder + (font == TRIPLEX_FONT ? "/rowmant.jhf" : "/futural.jhf");
  if (slot.path != path) {
    slot.path = path;
    slot.font = LoadJhf(path);
  }
  return slot.font ? &*slot.font : nullptr;
}

const StrokedFont* CurrentStrokedFont() {
  const int font = mode.draw.font;
  if (font != TRIPLEX_FONT && font != SANS_SERIF_FONT) return nullptr;
  return LoadedStrokedFont(font);
}

int TextScale() { return std::max(1, mode.draw.size); }

double StrokedUnit() { return 8.0 * TextScale() / kStrokedLine; }

const StrokedGlyph& Glyph(const StrokedFont& f, char c) { return f.glyphs[static_cast<unsigned char>(c)]; }

void StrokedText(const StrokedFont& f, int x, int y, const char* text, std::uint8_t colour) {
  const double unit = StrokedUnit();
  long pen = 0;  // in font units, so rounding never accumulates
  for (const char* p = text; *p; ++p) {
    const StrokedGlyph& g = Glyph(f, *p);
    for (const std::vector<StrokePoint>& stroke : g.strokes) {
      auto at = [&](const StrokePoint& v, int* px, int* py) {
        *px = x + static_cast<int>(std::lround(static_cast<double>(pen + v.x) * unit));
        *py = y + static_cast<int>(std::lround((kStrokedAscent - v.y) * unit));
      };
      int px, py;
      at(stroke[0], &px, &py);
      if (stroke.size() == 1) ClippedLine(px, py, px, py, colour);
      for (std::size_t i = 1; i < stroke.size(); ++i) {
        int qx, qy;
        at(stroke[i], &qx, &qy);
        ClippedLine(px, py, qx, qy, colour);
        px = qx, py = qy;
      }
    }
    pen += g.width;
  }
}

void BitmapText(int x, int y, const char* text, std::uint8_t colour) {
  const int scale = TextScale();
  const int cell = 8 * scale;
  const int y1 = std::max(y, 0), y2 = std::min(y + cell - 1, kScreenHeight - 1);
  if (y1 > y2) return;
  long cell_x = x;
  for (const char* p = text; *p && cell_x < kScreenWidth; ++p, cell_x += cell) {
    if (cell_x + cell <= 0) continue;
    const int cx = static_cast<int>(cell_x);
    const int x1 = std::max(cx, 0), x2 = std::min(cx + cell - 1, kScreenWidth - 1);
    BlitGlyph(kFont8x8[static_cast<unsigned char>(*p)], cx, y, scale, x1, y1, x2, y2, colour);
  }
}

}  // namespace

void ResetGraphics() {
  std::memset(framebuffer.pixels, BLACK, sizeof framebuffer.pixels);
  framebuffer.changed = true;
  const std::string folder = mode.font_folder;
  mode = GraphicsMode{};
  mode.font_folder = folder;
}

bool GraphicsModeOn() { return mode.on; }

void SetStrokedFontFolder(const std::string& folder) { mode.font_folder = folder; }

}  // namespace platform

using platform::framebuffer;
using platform::mode;

void initgraph(int* driver, int* graphics_mode, const char* /*path*/) {
  std::string reason;
  if (!platform::CurrentHost().OpenGraphics(&reason)) {
    mode.on = false;
    mode.result = platform::kNotDetected;
    mode.reason = reason;
    if (driver) *driver = platform::kNotDetected;
    return;
  }
  std::memset(framebuffer.pixels, BLACK, sizeof framebuffer.pixels);
  framebuffer.changed = true;
  mode.on = true;
  mode.result = 0;
  mode.draw = platform::DrawState{};
  // The VGA driver in its 640 x 480 16-colour mode.
  if (driver) *driver = 9;
  if (graphics_mode) *graphics_mode = 2;
}

int graphresult() { return mode.result; }

const char* grapherrormsg(int code) {
  if (code == 0)
    mode.message = "No error";
  else if (code == platform::kNotDetected)
    mode.message = "Graphics hardware not detected: " + mode.reason;
  else
    mode.message = "Graphics error " + std::to_string(code);
  return mode.message.c_str();
}

void closegraph() {
  if (!mode.on) return;
  platform::CurrentHost().CloseGraphics();
  mode.on = false;
}

void setcolor(int color) { mode.draw.color = platform::ColourNumber(color); }

int getcolor() { return mode.draw.color; }

void setfillstyle(int /*pattern*/, int color) { mode.draw.fill_color = platform::ColourNumber(color); }

void bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1), y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  platform::Fill(x1, y1, x2, y2, static_cast<std::uint8_t>(mode.draw.fill_color));
}

void rectangle(int x1, int y1, int x2, int y2) {
  const auto c = static_cast<std::uint8_t>(mode.draw.color);
  platform::ClippedLine(x1, y1, x2, y1, c);
  platform::ClippedLine(x2, y1, x2, y2, c);
  platform::ClippedLine(x2, y2, x1, y2, c);
  platform::ClippedLine(x1, y2, x1, y1, c);
}

void line(int x1, int y1, int x2, int y2) {
  platform::ClippedLine(x1, y1, x2, y2, static_cast<std::uint8_t>(mode.draw.color));
}

void outtextxy(int x, int y, const char* text) {
  if (!text) return;
  const auto c = static_cast<std::uint8_t>(mode.draw.color);
  platform::CurrentHost().NoteText(x, y, c, text);
  if (const platform::StrokedFont* f = platform::CurrentStrokedFont())
    platform::StrokedText(*f, x, y, text, c);
  else
    platform::BitmapText(x, y, text, c);
}

int textwidth(const char* text) {
  if (!text) return 0;
  if (const platform::StrokedFont* f = platform::CurrentStrokedFont()) {
    long units = 0;
    for (const char* p = text; *p; ++p) units += platform::Glyph(*f, *p).width;
    return static_cast<int>(std::lround(static_cast<double>(units) * platform::StrokedUnit()));
  }
  return static_cast<int>(std::strlen(text)) * 8 * platform::TextScale();
}

int textheight(const char* /*text*/) { return 8 * platform::TextScale(); }

void settextstyle(int font, int /*direction*/, int size) {
  mode.draw.font = font;
  mode.draw.size = size;
}

int getpixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return framebuffer.pixels[y][x];
}
