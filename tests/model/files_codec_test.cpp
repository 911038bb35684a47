// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The task file codec: the exact bytes of the 41644-byte image, a full round
// trip, and the files the reader refuses without touching the task.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "files/files.h"
#include "table/table.h"

namespace {

using Flags = std::int8_t[kOptions];

// Every field of every cell different, margins and corner included; 12
// suppliers by 3 consumers, cursor in row 9 with the rows scrolled by 5, solved.
std::unique_ptr<CTabulka> FullTable() {
  auto t = std::make_unique<CTabulka>();
  t->SetDim(3, 12);
  // The loop bound is inclusive, so the margin row and column and the cells outside the 12 x 3
  // area get values too; a codec that skipped unused cells would fail the round trip.
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) {
      CBunka& c = t->Tab[i][j];
      // C runs from 0 to 2600 with no repeats, since j stays below 51, so a cell written to the
      // wrong place shows up. M below counts down from 65535 and also covers the top of the
      // unsigned range.
      c.C = static_cast<std::uint16_t>(i * 51 + j);
      c.M = static_cast<std::uint16_t>(65535 - i * 51 - j);
      c.P = static_cast<std::uint16_t>(i * 1000 + j);
      // The sign alternates by row, and sizes reach 5000500 in the corner, so X needs more than 16
      // bits and its sign must survive as well.
      c.X = (i % 2 ? -1 : 1) * (i * 100003 + j * 7);
      c.C2 = static_cast<float>(i - 25) / 8.0f + static_cast<float>(j) * 1e-3f;
      // This cycles through 0 to 3, the values the reader takes; the refusal test below shows 4
      // and -1 turned down.
      c.Focused = static_cast<std::int8_t>((i + j) % 4);
      c.Color = static_cast<std::int8_t>((i * 7 + j) % 16);
    }
  }
  t->Selected = {1, 9};
  // 5 is the furthest these 12 rows can scroll, as 12 - 5 leaves the 7 rows that fit. Rows 5 to 11
  // are then shown, and cursor row 9 is among them.
  t->MovedY = 5;
  t->Solved = 1;
  return t;
}

// Compares all 51 x 51 cells, not just the used area. The ASSERT leaves this helper at the first
// differing cell, so the cursor, scroll and Solved checks are then skipped, while the calling test
// carries on.
void ExpectSameTask(const CTabulka& a, const CTabulka& b) {
  EXPECT_EQ(a.DimX, b.DimX);
  EXPECT_EQ(a.DimY, b.DimY);
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) {
      const CBunka& x = a.Tab[i][j];
      const CBunka& y = b.Tab[i][j];
      // C2 is compared by its bits, because == would take 0.0 and -0.0 as equal and a NaN as
      // different from itself.
      ASSERT_TRUE(x.C == y.C && x.M == y.M && x.P == y.P && x.X == y.X &&
                  std::bit_cast<std::uint32_t>(x.C2) == std::bit_cast<std::uint32_t>(y.C2) &&
                  x.Focused == y.Focused && x.Color == y.Color)
          << "cell " << i << "," << j;
    }
  }
  EXPECT_EQ(a.Selected.X, b.Selected.X);
  EXPECT_EQ(a.Selected.Y, b.Selected.Y);
  EXPECT_EQ(a.MovedX, b.MovedX);
  EXPECT_EQ(a.MovedY, b.MovedY);
  EXPECT_EQ(a.Solved, b.Solved);
}

TEST(TaskFileCodec, StartTaskGivesTheExactBytes) {
  auto t = std::make_unique<CTabulka>();
  const Flags start = {0, 1, 0, 0, 0, 0};
  const TaskBytes bytes = EncodeTask(*t, start);

  // The size adds up as 18 bytes of head (8 magic, 6 options, two 16-bit dimensions), 51 rows of
  // 816 bytes and a 10-byte tail: 18 + 41616 + 10 = 41644. Starting from zeros means that each
  // byte not set below is checked to be 0.
  std::vector<std::uint8_t> expected(kTaskFileSize, 0);
  std::memcpy(expected.data(), "VSN File", 8);
  expected[9] = 1;   // "Minimalizovat"
  expected[14] = 7;  // DimX
  expected[16] = 7;  // DimY
  // A row takes 51 * 16 = 816 bytes, and Focused follows C, M, P (2 bytes each), X and C2 (4
  // each), hence offset 14 in the cell. The margin cells carry 3 there, the rest 0.
  for (int i = 0; i <= 50; ++i)
    for (int j = 0; j <= 50; ++j)
      if (i == 50 || j == 50) expected[18 + 816 * i + 16 * j + 14] = 3;  // Focused on X
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin()));
}

TEST(TaskFileCodec, FieldsLieLittleEndianAtTheirOffsets) {
  auto t = std::make_unique<CTabulka>();
  // Columns come first: 50 wide, 20 high. The cursor and scroll set below have to fit these sizes
  // to make a task the program could hold: 43 = 50 - 7 and 13 = 20 - 7.
  t->SetDim(50, 20);
  CBunka& c = t->Tab[12][34];
  c.C = 0x1234;
  c.M = 0xABCD;
  c.P = 0x0102;
  c.X = -2;
  c.C2 = 1.5f;  // 0x3FC00000
  c.Focused = 2;
  c.Color = 4;
  t->Tab[50][50].X = 0x01020304;  // the corner travels too
  t->Selected = {50, 19};
  t->MovedX = 43;
  t->MovedY = 13;
  // Two different bytes show that Solved is stored as 16 bits, low byte first: 1, then 2 at the
  // end of the tail.
  t->Solved = 0x0201;
  const Flags flags = {1, 0, 1, 1, 0, 1};
  const TaskBytes b = EncodeTask(*t, flags);

  const std::vector<std::uint8_t> head = {'V', 'S', 'N', ' ', 'F', 'i', 'l', 'e', 1,
                                          0,   1,   1,   0,   1,   50,  0,   20,  0};
  EXPECT_TRUE(std::equal(head.begin(), head.end(), b.begin()));
  const std::vector<std::uint8_t> cell = {0x34, 0x12, 0xCD, 0xAB, 0x02, 0x01, 0xFE, 0xFF,
                                          0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 2,    4};
  EXPECT_TRUE(std::equal(cell.begin(), cell.end(), b.begin() + 18 + 816 * 12 + 16 * 34));
  const std::vector<std::uint8_t> corner = {4, 3, 2, 1};
  // The corner cell starts at 18 + 40800 + 800 = 41618, and X lies 6 bytes in, after C, M and P.
  EXPECT_TRUE(std::equal(corner.begin(), corner.end(), b.begin() + 18 + 816 * 50 + 16 * 50 + 6));
  const std::vector<std::uint8_t> tail = {50, 0, 19, 0, 43, 0, 13, 0, 1, 2};
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), b.begin() + 41634));
}

TEST(TaskFileCodec, EveryFieldComesBack) {
  auto saved = FullTable();
  const Flags flags = {1, 0, 1, 0, 1, 1};
  const TaskBytes bytes = EncodeTask(*saved, flags);

  auto loaded = std::make_unique<CTabulka>();
  // Five of the six entries differ from the saved flags, so options the reader failed to store
  // would be noticed.
  Flags read = {0, 1, 0, 0, 0, 0};
  ASSERT_EQ(DecodeTask(bytes.data(), bytes.size(), *loaded, read), ReadStatus::Complete);
  ExpectSameTask(*saved, *loaded);
  EXPECT_EQ(std::memcmp(read, flags, sizeof flags), 0);
}

TEST(TaskFileCodec, BytesPastTheTaskAreIgnored) {
  auto saved = FullTable();
  const Flags flags = {0, 1, 0, 0, 0, 0};
  const TaskBytes bytes = EncodeTask(*saved, flags);
  std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
  longer.resize(50000, 0xA5);

  auto loaded = std::make_unique<CTabulka>();
  Flags read = {0, 1, 0, 0, 0, 0};
  ASSERT_EQ(DecodeTask(longer.data(), longer.size(), *loaded, read), ReadStatus::Complete);
  ExpectSameTask(*saved, *loaded);
}

// The input is unsigned so that raw file bytes such as 0xFF and 0x80 can be written down; the
// output holds the 0 or 1 the reader makes of them.
struct OptionCase {
  std::uint8_t in[kOptions];
  std::int8_t out[kOptions];
};

TEST(TaskFileCodec, OptionBytesAreOnWhenNonZeroAndThePairFollowsMaximise) {
  const OptionCase cases[] = {
      {{0, 1, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}},
      {{1, 0, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1}},
      {{0xFF, 0, 2, 0x80, 7, 0}, {1, 0, 1, 1, 1, 0}},
      {{1, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},  // both: the methods maximise
      {{0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}},  // neither: they minimise
  };
  auto t = std::make_unique<CTabulka>();
  const Flags any = {0, 1, 0, 0, 0, 0};
  // Decoding into the same table that the next round encodes is harmless here, because the cases
  // change nothing but the six option bytes at offset 8.
  for (const OptionCase& c : cases) {
    TaskBytes bytes = EncodeTask(*t, any);
    std::memcpy(bytes.data() + 8, c.in, kOptions);
    Flags read = {0, 0, 0, 0, 0, 0};
    ASSERT_EQ(DecodeTask(bytes.data(), bytes.size(), *t, read), ReadStatus::Complete);
    EXPECT_EQ(std::memcmp(read, c.out, kOptions), 0) << int(c.in[0]) << int(c.in[1]) << int(c.in[2]);
  }
}

// Stores v low byte first, as the file does. Negative values keep their two's complement bits, so
// -1 becomes FF FF. Both bytes must already exist in f, as nothing is resized.
void Put16(std::vector<std::uint8_t>& f, std::size_t at, int v) {
  f[at] = static_cast<std::uint8_t>(v);
  f[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

struct Refusal {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> spoil;
  ReadStatus status;
  // Stays None for files refused before their values are looked at, those with a wrong magic or
  // too short.
  BadValue why = BadValue::None;  // what the reader names as the bad value
};

TEST(TaskFileCodec, RefusedFilesLeaveTheTaskWhole) {
  // A valid image of a 12 x 3 task, cursor (1, 9), rows scrolled by 5.
  auto source = FullTable();
  const Flags flags = {1, 0, 1, 0, 1, 1};
  const TaskBytes good = EncodeTask(*source, flags);
  // Offsets 14 and 16 hold DimX and DimY, 41634 and 41636 the cursor's column and row, 41638 and
  // 41640 the column and row scroll. Each case spoils one thing in an otherwise valid image, so
  // the reason reported can be told apart.
  const Refusal cases[] = {
      {"empty", [](auto& f) { f.clear(); }, ReadStatus::NotTaskFile},
      {"5 bytes", [](auto& f) { f.resize(5); }, ReadStatus::NotTaskFile},
      {"7 bytes of the magic", [](auto& f) { f.resize(7); }, ReadStatus::NotTaskFile},
      {"one letter", [](auto& f) { f[2] = 'M'; }, ReadStatus::NotTaskFile},
      {"case", [](auto& f) { f[4] = 'f'; }, ReadStatus::NotTaskFile},
      {"magic only", [](auto& f) { f.resize(8); }, ReadStatus::Short},
      {"41643 bytes", [](auto& f) { f.resize(41643); }, ReadStatus::Short},
      {"DimX 0", [](auto& f) { Put16(f, 14, 0); }, ReadStatus::BadValues, BadValue::Dimension},
      {"DimX 51", [](auto& f) { Put16(f, 14, 51); }, ReadStatus::BadValues, BadValue::Dimension},
      {"DimY -1", [](auto& f) { Put16(f, 16, -1); }, ReadStatus::BadValues, BadValue::Dimension},
      {"cursor in an unused column", [](auto& f) { Put16(f, 41634, 3); }, ReadStatus::BadValues,
       BadValue::Cursor},
      {"cursor in an unused row", [](auto& f) { Put16(f, 41636, 12); }, ReadStatus::BadValues,
       BadValue::Cursor},
      {"cursor row -1", [](auto& f) { Put16(f, 41636, -1); }, ReadStatus::BadValues, BadValue::Cursor},
      {"cursor column 51", [](auto& f) { Put16(f, 41634, 51); }, ReadStatus::BadValues, BadValue::Cursor},
      {"cursor on the corner",
       [](auto& f) {
         // Column 50 or row 50 alone is a valid cursor place on a margin; both together are
         // refused.
         Put16(f, 41634, 50);
         Put16(f, 41636, 50);
       },
       ReadStatus::BadValues, BadValue::Cursor},
      {"cursor above the rows shown", [](auto& f) { Put16(f, 41636, 4); }, ReadStatus::BadValues,
       BadValue::Cursor},
      {"rows scrolled past the end", [](auto& f) { Put16(f, 41640, 6); }, ReadStatus::BadValues,
       BadValue::Scroll},
      {"rows scrolled by -1", [](auto& f) { Put16(f, 41640, -1); }, ReadStatus::BadValues, BadValue::Scroll},
      {"columns scrolled in a narrow table", [](auto& f) { Put16(f, 41638, 1); }, ReadStatus::BadValues,
       BadValue::Scroll},
      {"Focused 4 in an unused cell", [](auto& f) { f[18 + 816 * 40 + 16 * 40 + 14] = 4; },
       ReadStatus::BadValues, BadValue::Focused},
      {"Focused -1 in the corner", [](auto& f) { f[18 + 816 * 50 + 16 * 50 + 14] = 0xFF; },
       ReadStatus::BadValues, BadValue::Focused},
  };
  for (const Refusal& c : cases) {
    std::vector<std::uint8_t> file(good.begin(), good.end());
    c.spoil(file);
    auto t = std::make_unique<CTabulka>();
    // The target differs from the file in size, cells and cursor, so even a partial load before
    // the refusal would change its image.
    t->SetDim(5, 4);
    t->Tab[2][3].C = 77;
    t->Tab[50][50].C2 = 2.5f;
    t->Selected = {4, 50};
    t->Solved = 1;
    const TaskBytes before = EncodeTask(*t, flags);
    Flags options = {0, 1, 1, 0, 0, 1};
    BadValue why = BadValue::None;
    EXPECT_EQ(DecodeTask(file.data(), file.size(), *t, options, &why), c.status) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
    const TaskBytes after = EncodeTask(*t, options);
    // The first 14 bytes are left out because the two images were encoded with different options,
    // flags and then options; the options themselves are compared just below.
    EXPECT_TRUE(std::equal(before.begin() + 14, before.end(), after.begin() + 14)) << c.what;
    const Flags same = {0, 1, 1, 0, 0, 1};
    EXPECT_EQ(std::memcmp(options, same, kOptions), 0) << c.what;
  }
}

TEST(TaskFileCodec, ExtremesTheProgramWritesAreAccepted) {
  struct Extreme {
    int dimx, dimy, selx, sely, movedx, movedy;
  };
  // Scroll stops at the size less 7: 43 for 50 rows or columns, 1 for 8. The cursor sits at the
  // first or last place shown, or on a margin, which is allowed whatever the scroll.
  const Extreme cases[] = {
      {1, 1, 0, 0, 0, 0},       {1, 1, 50, 0, 0, 0},     {1, 1, 0, 50, 0, 0},
      {50, 50, 49, 49, 43, 43}, {50, 50, 43, 50, 43, 0}, {8, 50, 50, 49, 1, 43},
  };
  for (const Extreme& e : cases) {
    auto t = std::make_unique<CTabulka>();
    t->SetDim(e.dimx, e.dimy);
    t->Selected = {static_cast<std::int16_t>(e.selx), static_cast<std::int16_t>(e.sely)};
    t->MovedX = static_cast<std::int16_t>(e.movedx);
    t->MovedY = static_cast<std::int16_t>(e.movedy);
    const Flags flags = {0, 1, 0, 0, 0, 0};
    const TaskBytes bytes = EncodeTask(*t, flags);
    auto loaded = std::make_unique<CTabulka>();
    Flags read = {0, 1, 0, 0, 0, 0};
    ASSERT_EQ(DecodeTask(bytes.data(), bytes.size(), *loaded, read), ReadStatus::Complete)
        << e.dimx << "x" << e.dimy << " at " << e.selx << "," << e.sely;
    ExpectSameTask(*t, *loaded);
  }
}

}  // namespace
