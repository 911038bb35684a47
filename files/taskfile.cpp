// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The task file codec: the 41644-byte image of a task, written and read field
// by field in little-endian order, independent of how the compiler lays out
// CTabulka in memory.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>

#include "files/files.h"

namespace {

// Offsets of the file layout.
constexpr std::size_t kMagicSize = 8;
constexpr std::size_t kOptionsAt = 8;
constexpr std::size_t kDimXAt = 14;
constexpr std::size_t kDimYAt = 16;
constexpr std::size_t kTabAt = 18;
constexpr std::size_t kCellSize = 16;
constexpr std::size_t kRowSize = 51 * kCellSize;
constexpr std::size_t kSelectedXAt = 41634;
constexpr std::size_t kSelectedYAt = 41636;
constexpr std::size_t kMovedXAt = 41638;
constexpr std::size_t kMovedYAt = 41640;
constexpr std::size_t kSolvedAt = 41642;
static_assert(kTabAt + 51 * kRowSize == kSelectedXAt);
static_assert(kSolvedAt + 2 == kTaskFileSize);

class Writer {
 public:
  explicit Writer(TaskBytes& out) : out_(out) {}
  void U8(std::size_t at, std::uint8_t v) { out_[at] = v; }
  void U16(std::size_t at, std::uint16_t v) {
    out_[at] = static_cast<std::uint8_t>(v);
    out_[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  void U32(std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out_[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
  }

 private:
  TaskBytes& out_;
};

std::uint16_t U16(const std::uint8_t* p, std::size_t at) {
  return static_cast<std::uint16_t>(p[at] | (p[at + 1] << 8));
}
std::int16_t I16(const std::uint8_t* p, std::size_t at) { return static_cast<std::int16_t>(U16(p, at)); }
std::uint32_t U32(const std::uint8_t* p, std::size_t at) {
  return static_cast<std::uint32_t>(p[at]) | static_cast<std::uint32_t>(p[at + 1]) << 8 |
         static_cast<std::uint32_t>(p[at + 2]) << 16 | static_cast<std::uint32_t>(p[at + 3]) << 24;
}

std::size_t CellAt(int i, int j) {
  return kTabAt + kRowSize * static_cast<std::size_t>(i) + kCellSize * static_cast<std::size_t>(j);
}

// One cell of the file. On a little-endian machine the rate, the limit and
// the fixed cost lie as in CBunka, and so do the two bytes at the end: four
// copies a cell. Field by field, the compiler shuffled the 2601 cells of a
// file through vector registers, most of the decoding of a small task.
void DecodeCell(const std::uint8_t* at, CBunka& c) {
  if constexpr (std::endian::native == std::endian::little && offsetof(CBunka, M) == 2 &&
                offsetof(CBunka, P) == 4 && offsetof(CBunka, Color) == offsetof(CBunka, Focused) + 1) {
    std::memcpy(&c.C, at, 6);
    std::memcpy(&c.X, at + 6, 4);
    std::memcpy(&c.C2, at + 10, 4);
    std::memcpy(&c.Focused, at + 14, 2);
    return;
  }
  c.C = U16(at, 0);
  c.M = U16(at, 2);
  c.P = U16(at, 4);
  c.X = static_cast<std::int32_t>(U32(at, 6));
  c.C2 = std::bit_cast<float>(U32(at, 10));
  c.Focused = static_cast<std::int8_t>(at[14]);
  c.Color = static_cast<std::int8_t>(at[15]);
}

// A cursor column (or row) is a used one or the margin.
bool CursorLineOk(int pos, int dim) { return (pos >= 0 && pos < dim) || pos == kMargin; }

// The checks that keep every later index into Tab, the labels and the screen
// places inside their bounds: the program itself never writes anything else.
BadValue FindBadValue(const CTabulka& t) {
  if (t.DimX < 1 || t.DimX > kMaxDim || t.DimY < 1 || t.DimY > kMaxDim) return BadValue::Dimension;
  const int dimx0 = std::min<int>(t.DimX, kShown);
  const int dimy0 = std::min<int>(t.DimY, kShown);
  if (t.MovedX < 0 || t.MovedX > t.DimX - dimx0) return BadValue::Scroll;
  if (t.MovedY < 0 || t.MovedY > t.DimY - dimy0) return BadValue::Scroll;
  const int sx = t.Selected.X;
  const int sy = t.Selected.Y;
  if (!CursorLineOk(sx, t.DimX) || !CursorLineOk(sy, t.DimY)) return BadValue::Cursor;
  if (sx == kMargin && sy == kMargin) return BadValue::Cursor;
  // The cursor is always drawn in the shown part; the cursor moves scroll by
  // one step and rely on it.
  if (sx != kMargin && (sx < t.MovedX || sx >= t.MovedX + dimx0)) return BadValue::Cursor;
  if (sy != kMargin && (sy < t.MovedY || sy >= t.MovedY + dimy0)) return BadValue::Cursor;
  // Focused chooses one of the four sub-fields of a cell.
  for (const auto& row : t.Tab)
    for (const CBunka& c : row)
      if (c.Focused < 0 || c.Focused >= kSubFields) return BadValue::Focused;
  return BadValue::None;
}

}  // namespace

TaskBytes EncodeTask(const CTabulka& t, const std::int8_t (&nastaveni)[kOptions]) {
  TaskBytes out{};
  Writer w(out);
  for (std::size_t k = 0; k < kMagicSize; ++k) w.U8(k, static_cast<std::uint8_t>(IDRet[k]));
  for (int k = 0; k < kOptions; ++k) w.U8(kOptionsAt + k, static_cast<std::uint8_t>(nastaveni[k]));
  w.U16(kDimXAt, static_cast<std::uint16_t>(t.DimX));
  w.U16(kDimYAt, static_cast<std::uint16_t>(t.DimY));
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) {
      const CBunka& c = t.Tab[i][j];
      const std::size_t at = CellAt(i, j);
      w.U16(at + 0, c.C);
      w.U16(at + 2, c.M);
      w.U16(at + 4, c.P);
      w.U32(at + 6, static_cast<std::uint32_t>(c.X));
      w.U32(at + 10, std::bit_cast<std::uint32_t>(c.C2));
      w.U8(at + 14, static_cast<std::uint8_t>(c.Focused));
      w.U8(at + 15, static_cast<std::uint8_t>(c.Color));
    }
  }
  w.U16(kSelectedXAt, static_cast<std::uint16_t>(t.Selected.X));
  w.U16(kSelectedYAt, static_cast<std::uint16_t>(t.Selected.Y));
  w.U16(kMovedXAt, static_cast<std::uint16_t>(t.MovedX));
  w.U16(kMovedYAt, static_cast<std::uint16_t>(t.MovedY));
  w.U16(kSolvedAt, static_cast<std::uint16_t>(t.Solved));
  return out;
}

ReadStatus DecodeTaskInto(const std::uint8_t* data, std::size_t size, CTabulka& t,
                          std::int8_t (&nastaveni)[kOptions], BadValue* why) {
  if (size < kMagicSize || std::memcmp(data, IDRet, kMagicSize) != 0) return ReadStatus::NotTaskFile;
  if (size < kTaskFileSize) return ReadStatus::Short;

  std::int8_t flags[kOptions];
  for (int k = 0; k < kOptions; ++k) flags[k] = data[kOptionsAt + k] != 0 ? 1 : 0;
  // The methods maximise exactly when "Maximalizovat" is on; the pair follows
  // it, so that a file with both or neither flag set behaves as it did and its
  // check boxes still show one choice.
  flags[Minimalizovat] = flags[Maximalizovat] ? 0 : 1;

  t.DimX = I16(data, kDimXAt);
  t.DimY = I16(data, kDimYAt);
  for (int i = 0; i <= kMargin; ++i) {
    for (int j = 0; j <= kMargin; ++j) DecodeCell(data + CellAt(i, j), t.Tab[i][j]);
  }
  t.Selected.X = I16(data, kSelectedXAt);
  t.Selected.Y = I16(data, kSelectedYAt);
  t.MovedX = I16(data, kMovedXAt);
  t.MovedY = I16(data, kMovedYAt);
  t.Solved = I16(data, kSolvedAt);
  if (const BadValue bad = FindBadValue(t); bad != BadValue::None) {
    if (why != nullptr) *why = bad;
    return ReadStatus::BadValues;
  }
  std::memcpy(nastaveni, flags, sizeof flags);
  return ReadStatus::Complete;
}

ReadStatus DecodeTask(const std::uint8_t* data, std::size_t size, CTabulka& t,
                      std::int8_t (&nastaveni)[kOptions], BadValue* why) {
  if (size < kMagicSize || std::memcmp(data, IDRet, kMagicSize) != 0) return ReadStatus::NotTaskFile;
  if (size < kTaskFileSize) return ReadStatus::Short;
  // Into a copy, so that a refused file leaves the task whole.
  auto copy = std::make_unique<CTabulka>(t);
  const ReadStatus status = DecodeTaskInto(data, size, *copy, nastaveni, why);
  if (status == ReadStatus::Complete) t = *copy;
  return status;
}

void RebuildView(CTabulka& t) {
  const CPoint16 selected = t.Selected;
  const std::int16_t moved_x = t.MovedX;
  const std::int16_t moved_y = t.MovedY;
  const std::int16_t solved = t.Solved;
  t.SetDim(t.DimX, t.DimY);
  t.Selected = selected;
  t.MovedX = moved_x;
  t.MovedY = moved_y;
  t.Solved = solved;
}
