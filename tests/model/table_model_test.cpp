// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The task table model: geometry of the view, the clearing rule of SetDim and
// the labels.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "table/table.h"

namespace {

// One row of the geometry test: the table's dimension, then the view expected once SetDim has run.
// In the rows below, SizeX is 103 plus 64 per visible column and SizeY is 57 plus 33 per visible
// row, while PocX and PocY centre that size in 639 by 334. For 3 x 5 this gives 103 + 5 * 64 = 423
// and (639 - 423) / 2 = 108.
struct Geometry {
  int suppliers, consumers;
  int dimx0, dimy0, sizex, sizey, pocx, pocy;
};

std::string GeometryName(const ::testing::TestParamInfo<Geometry>& info) {
  // Gives names such as 3x5; gtest accepts letters, digits and underscores here and needs each
  // name to be unique.
  return std::to_string(info.param.suppliers) + "x" + std::to_string(info.param.consumers);
}

class TableGeometry : public ::testing::TestWithParam<Geometry> {};

TEST_P(TableGeometry, FollowsFromTheDimension) {
  const Geometry g = GetParam();
  auto t = std::make_unique<CTabulka>();
  // SetDim takes the consumers (columns, DimX) first, the reverse of the order in Geometry.
  t->SetDim(g.consumers, g.suppliers);
  EXPECT_EQ(t->DimX, g.consumers);
  EXPECT_EQ(t->DimY, g.suppliers);
  EXPECT_EQ(t->DimX0, g.dimx0);
  EXPECT_EQ(t->DimY0, g.dimy0);
  EXPECT_EQ(t->SizeX, g.sizex);
  EXPECT_EQ(t->SizeY, g.sizey);
  EXPECT_EQ(t->PocX, g.pocx);
  EXPECT_EQ(t->PocY, g.pocy);
}

// The 20 x 30 row expects the same view as 7 x 7: the visible part stops at 7 each way while DimX
// and DimY keep the full dimension.
INSTANTIATE_TEST_SUITE_P(Dimensions, TableGeometry,
                         ::testing::Values(Geometry{7, 7, 7, 7, 551, 288, 44, 23},
                                           Geometry{1, 1, 1, 1, 167, 90, 236, 122},
                                           Geometry{3, 5, 5, 3, 423, 156, 108, 89},
                                           Geometry{20, 30, 7, 7, 551, 288, 44, 23}),
                         GeometryName);

TEST(TableModel, NewTableIsSevenBySevenEmptyWithMarginsFocusedOnTheirNumber) {
  auto t = std::make_unique<CTabulka>();
  EXPECT_EQ(t->DimX, 7);
  EXPECT_EQ(t->DimY, 7);
  EXPECT_EQ(t->Selected.X, 0);
  EXPECT_EQ(t->Selected.Y, 0);
  EXPECT_EQ(t->Solved, 0);
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) {
      const CBunka& c = t->Tab[i][j];
      EXPECT_EQ(c.C | c.M | c.P, 0);
      EXPECT_EQ(c.X, 0);
      EXPECT_EQ(c.Color, 0);
      // Row kMargin and column kMargin hold the margins, so they start with another focus than the
      // inner cells.
      EXPECT_EQ(c.Focused, (i == kMargin || j == kMargin) ? 3 : 0) << i << "," << j;
    }
  }
  EXPECT_STREQ(t->IndexyD[6], " D7");
  EXPECT_STREQ(t->IndexyO[6], " O7");
}

TEST(TableModel, GrowingConsumersOnlyKeepsTheCellsOfOldRows) {
  auto t = std::make_unique<CTabulka>();
  t->SetDim(5, 5);
  // Columns 5 to 7 lie outside the 5 x 5 area but can still be written; the values, 5 to 47, are
  // nonzero so that clearing would show.
  for (int i = 0; i < 5; ++i)
    for (int j = 5; j < 8; ++j) t->Tab[i][j].C = static_cast<std::uint16_t>(10 * i + j);
  t->SetDim(8, 5);
  for (int i = 0; i < 5; ++i)
    for (int j = 5; j < 8; ++j) EXPECT_EQ(t->Tab[i][j].C, 10 * i + j);
}

TEST(TableModel, ShrinkAndGrowBackClearsOnlyCellsNewInBothDirections) {
  auto t = std::make_unique<CTabulka>();
  t->SetDim(10, 10);
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) {
      CBunka& c = t->Tab[i][j];
      c.C = c.M = c.P = 7;
      c.X = 70;
      c.C2 = 1.5f;
      c.Color = 4;
    }
  }
  t->Solved = 1;
  t->SetDim(5, 5);
  t->SetDim(10, 10);
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) {
      const CBunka& c = t->Tab[i][j];
      // Going from 5 x 5 to 10 x 10 clears a cell whose row and column are both new: [7][7] is
      // cleared, [7][3] and [3][7] are not.
      const bool cleared = i >= 5 && i < 10 && j >= 5 && j < 10;
      EXPECT_EQ(c.C, cleared ? 0 : 7) << i << "," << j;
      EXPECT_EQ(c.M, cleared ? 0 : 7);
      EXPECT_EQ(c.P, cleared ? 0 : 7);
      EXPECT_EQ(c.X, cleared ? 0 : 70);
      // C2 and Color survive even in the cleared cells.
      EXPECT_EQ(c.C2, 1.5f);
      EXPECT_EQ(c.Color, 4);
    }
  }
  EXPECT_EQ(t->Solved, 0);
}

TEST(TableModel, SetDimWithTheSameDimensionResetsOnlyTheView) {
  auto t = std::make_unique<CTabulka>();
  t->SetDim(12, 9);
  // The last used cell of 9 rows by 12 columns.
  t->Tab[8][11].X = 5;
  t->Selected = {50, 8};
  t->MovedX = 5;
  t->MovedY = 2;
  t->Solved = 1;
  t->SetDim(12, 9);
  EXPECT_EQ(t->Tab[8][11].X, 5);
  EXPECT_EQ(t->Selected.X, 0);
  EXPECT_EQ(t->Selected.Y, 0);
  EXPECT_EQ(t->MovedX, 0);
  EXPECT_EQ(t->MovedY, 0);
  EXPECT_EQ(t->Solved, 0);
}

TEST(TableModel, LabelsAtTheirBoundaries) {
  auto t = std::make_unique<CTabulka>();
  EXPECT_STREQ(t->IndexyD[0], " D1");
  EXPECT_STREQ(t->IndexyD[8], " D9");
  // From index 9 the number has two digits and takes the place of the leading blank.
  EXPECT_STREQ(t->IndexyD[9], "D10");
  EXPECT_STREQ(t->IndexyD[49], "D50");
  EXPECT_STREQ(t->IndexyO[8], " O9");
  EXPECT_STREQ(t->IndexyO[9], "O10");
  EXPECT_STREQ(t->IndexyO[49], "O50");
  EXPECT_STREQ(t->IndexyD[kMargin], " b ");
  EXPECT_STREQ(t->IndexyO[kMargin], " a ");
}

}  // namespace
