// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Letterbox: where the 640 x 480 picture sits in a window of any size. The
// picture is scaled by the largest whole factor that fits (at least 1) and
// centred; the rest of the window is border. WindowToPicture maps a window
// pixel back to a picture pixel with the same arithmetic, for the mouse.
#pragma once

struct Letterbox {
  int x, y, w, h, scale;  // the picture's rectangle in window pixels
};

Letterbox FitPicture(int window_w, int window_h);

// True when (wx, wy) lies on the picture. A position on the border gives false
// and the nearest picture pixel, clamped into 0..639 and 0..479.
bool WindowToPicture(const Letterbox& l, int wx, int wy, int* px, int* py);
