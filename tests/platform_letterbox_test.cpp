// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Letterbox: the picture's place in the window and the mapping of window
// pixels back onto it.
#include <gtest/gtest.h>

#include "platform/letterbox.h"

namespace {

struct FitCase {
  int window_w, window_h;
  Letterbox expected;
};

const FitCase kFitCases[] = {
    {640, 480, {0, 0, 640, 480, 1}},
    {1279, 959, {319, 239, 640, 480, 1}},
    {1280, 960, {0, 0, 1280, 960, 2}},
    {1920, 1080, {320, 60, 1280, 960, 2}},  // the height limits the scale
    {3000, 1000, {860, 20, 1280, 960, 2}},  // a wide window
    {1281, 2000, {0, 520, 1280, 960, 2}},   // a tall window, odd width
    {1921, 1441, {0, 0, 1920, 1440, 3}},
    {2561, 1445, {320, 2, 1920, 1440, 3}},
    {639, 479, {0, 0, 640, 480, 1}},  // smaller: (-1) / 2 is 0
    {320, 200, {-160, -140, 640, 480, 1}},
    {637, 800, {-1, 160, 640, 480, 1}},
    {0, 0, {-320, -240, 640, 480, 1}},
};

TEST(FitPicture, LargestWholeScaleCentred) {
  for (const FitCase& c : kFitCases) {
    SCOPED_TRACE(testing::Message() << c.window_w << " x " << c.window_h);
    const Letterbox l = FitPicture(c.window_w, c.window_h);
    EXPECT_EQ(l.x, c.expected.x);
    EXPECT_EQ(l.y, c.expected.y);
    EXPECT_EQ(l.w, c.expected.w);
    EXPECT_EQ(l.h, c.expected.h);
    EXPECT_EQ(l.scale, c.expected.scale);
  }
}

struct MapCase {
  int window_w, window_h, wx, wy;
  bool on_picture;
  int px, py;
};

const MapCase kMapCases[] = {
    {640, 480, 0, 0, true, 0, 0},
    {640, 480, 639, 479, true, 639, 479},
    {640, 480, 640, 480, false, 639, 479},
    {640, 480, -1, 10, false, 0, 10},
    // 1920 x 1080: scale 2, picture from (320, 60) to (1599, 1019).
    {1920, 1080, 320, 60, true, 0, 0},
    {1920, 1080, 321, 61, true, 0, 0},
    {1920, 1080, 322, 62, true, 1, 1},
    {1920, 1080, 1599, 1019, true, 639, 479},  // the last pixel of the picture
    {1920, 1080, 1600, 1019, false, 639, 479},
    {1920, 1080, 1599, 1020, false, 639, 479},
    {1920, 1080, 319, 500, false, 0, 220},  // one pixel left of the picture
    {1920, 1080, 900, 59, false, 290, 0},   // one pixel above it
    {1920, 1080, 0, 0, false, 0, 0},
    {1920, 1080, 1919, 1079, false, 639, 479},
    {1920, 1080, 959, 539, true, 319, 239},
    // Odd size, scale 3: picture from (320, 2) to (2239, 1441).
    {2561, 1445, 2239, 1441, true, 639, 479},
    {2561, 1445, 2240, 1441, false, 639, 479},
    {2561, 1445, 322, 4, true, 0, 0},
    {2561, 1445, 323, 5, true, 1, 1},
    {2561, 1445, 318, 1, false, 0, 0},
    // A window smaller than the picture shows only its middle.
    {320, 200, 0, 0, true, 160, 140},
    {320, 200, 319, 199, true, 479, 339},
    {320, 200, 1000, -1000, false, 639, 0},
};

TEST(WindowToPicture, MapsAndClampsTheBorders) {
  for (const MapCase& c : kMapCases) {
    SCOPED_TRACE(testing::Message() << c.window_w << " x " << c.window_h << " at " << c.wx << ", " << c.wy);
    int px = -100, py = -100;
    EXPECT_EQ(WindowToPicture(FitPicture(c.window_w, c.window_h), c.wx, c.wy, &px, &py), c.on_picture);
    EXPECT_EQ(px, c.px);
    EXPECT_EQ(py, c.py);
  }
}

}  // namespace
