// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Graphics services in the manner of the BGI: one 640 x 480 screen of colour
// numbers 0-15 with the 16-colour EGA/VGA palette, solid bars, 1-pixel lines and
// rectangles, text in the 8 x 8 bitmap font or in two stroked fonts.
//
// Call order: initgraph, check graphresult (grapherrormsg explains a failure),
// draw, closegraph. Every drawing call clips to the screen: a long text runs off
// the edge and never wraps. A colour outside 0-15 is taken modulo 16.
#pragma once

#include <cstdint>

enum GraphicsColor {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE
};

constexpr int DETECT = 0;
constexpr int SOLID_FILL = 1;
constexpr int DEFAULT_FONT = 0;
constexpr int TRIPLEX_FONT = 1;
constexpr int SANS_SERIF_FONT = 3;
constexpr int HORIZ_DIR = 0;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Opens graphics mode (a visible window, or the headless screen in tests).
void initgraph(int* driver, int* mode, const char* path);
// 0 after a successful initgraph, else a negative error code.
int graphresult();
// Text for an error code of graphresult, including the system's reason.
const char* grapherrormsg(int code);
void closegraph();

void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
// Both corners inclusive, no outline, in the fill colour.
void bar(int x1, int y1, int x2, int y2);
// 1-pixel outlines and lines in the drawing colour, end points inclusive.
void rectangle(int x1, int y1, int x2, int y2);
void line(int x1, int y1, int x2, int y2);
// The top-left corner of the text at (x, y), in the drawing colour.
void outtextxy(int x, int y, const char* text);
int textwidth(const char* text);
int textheight(const char* text);
// font DEFAULT_FONT, TRIPLEX_FONT or SANS_SERIF_FONT; size 0 and 1 are the
// normal size of the 8 x 8 font, a stroked font at size 2 is about 16 pixels high.
void settextstyle(int font, int direction, int size);
// Colour number of a pixel, 0 outside the screen.
int getpixel(int x, int y);
