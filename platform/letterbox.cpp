// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Letterbox arithmetic of the window host.
#include "platform/letterbox.h"

#include <algorithm>

namespace {

constexpr int kPictureW = 640;
constexpr int kPictureH = 480;

// Division rounding down, so that window pixels left of or above the picture
// land outside it even when they are closer than one scale step.
int FloorDiv(int a, int b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

}  // namespace

Letterbox FitPicture(int window_w, int window_h) {
  const int scale = std::max(1, std::min(window_w / kPictureW, window_h / kPictureH));
  const int w = kPictureW * scale;
  const int h = kPictureH * scale;
  return {(window_w - w) / 2, (window_h - h) / 2, w, h, scale};
}

bool WindowToPicture(const Letterbox& l, int wx, int wy, int* px, int* py) {
  const int x = FloorDiv(wx - l.x, l.scale);
  const int y = FloorDiv(wy - l.y, l.scale);
  *px = std::clamp(x, 0, kPictureW - 1);
  *py = std::clamp(y, 0, kPictureH - 1);
  return x == *px && y == *py;
}
