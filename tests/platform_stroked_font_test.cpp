// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The .jhf reader: glyph edges, strokes and the pen lifts, continued lines and
// the files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stroked_font.h"

namespace {

using platform::StrokePoint;

std::vector<std::pair<int, int>> Points(const std::vector<StrokePoint>& stroke) {
  std::vector<std::pair<int, int>> p;
  for (const StrokePoint& v : stroke) p.push_back({v.x, v.y});
  return p;
}

// The space and "!" of the plain sans-serif font: x from the left edge "M"
// (-5), y up from the baseline 9 units below "R".
const char kTwoGlyphs[] = "12345  1JZ\n12345  9MWRFRT RRYQZR[SZRY\n";

TEST(StrokedFont, GlyphsFromTheSpaceOnWithEdgesAndStrokes) {
  const auto font = platform::ParseJhf(kTwoGlyphs);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->glyphs[' '].width, 16);
  EXPECT_TRUE(font->glyphs[' '].strokes.empty());
  const platform::StrokedGlyph& bang = font->glyphs['!'];
  EXPECT_EQ(bang.width, 10);
  ASSERT_EQ(bang.strokes.size(), 2u);
  EXPECT_EQ(Points(bang.strokes[0]), (std::vector<std::pair<int, int>>{{5, 21}, {5, 7}}));
  EXPECT_EQ(Points(bang.strokes[1]),
            (std::vector<std::pair<int, int>>{{5, 2}, {4, 1}, {5, 0}, {6, 1}, {5, 2}}));
  // Characters the file does not reach are empty.
  EXPECT_EQ(font->glyphs['"'].width, 0);
  EXPECT_TRUE(font->glyphs['A'].strokes.empty());
  EXPECT_EQ(font->glyphs[0].width, 0);
}

TEST(StrokedFont, GlyphDataMayRunOnOverLines) {
  const auto one = platform::ParseJhf(kTwoGlyphs);
  const auto wrapped = platform::ParseJhf("12345  1JZ\r\n12345  9MWRFRT R\nRYQZR[SZRY\r\n");
  ASSERT_TRUE(one);
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(Points(wrapped->glyphs['!'].strokes[1]), Points(one->glyphs['!'].strokes[1]));
  EXPECT_EQ(wrapped->glyphs['!'].width, 10);
}

TEST(StrokedFont, RefusesBrokenFiles) {
  for (const char* text : {
           "12345  9MWRFRT RRYQZR",  // fewer pairs than counted
           "12345  xMW",             // no count
           "12345  0",               // not even the edges
           "12345  2MWR\x01",        // a control character as a coordinate
           "123",                    // a cut glyph number
       })
    EXPECT_FALSE(platform::ParseJhf(text)) << text;
  EXPECT_FALSE(platform::LoadJhf(testing::TempDir() + "no-such-font.jhf"));
  EXPECT_TRUE(platform::ParseJhf(""));
}

}  // namespace
