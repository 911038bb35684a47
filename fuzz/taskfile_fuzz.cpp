// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Arbitrary bytes into the task file reader. A file it accepts must describe a
// task the program can show (checked here against the screen's own bounds) and
// must be written back byte for byte, apart from the option flags, which the
// reader brings to 0 and 1.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "files/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto t = std::make_unique<CTabulka>();
  std::int8_t flags[kOptions];
  std::ranges::copy(kStartOptions, flags);
  const TaskBytes before = EncodeTask(*t, flags);
  const ReadStatus status = DecodeTask(data, size, *t, flags);
  if (status != ReadStatus::Complete) {
    const TaskBytes after = EncodeTask(*t, flags);
    if (before != after) std::abort();  // a refused file changed the task
    return 0;
  }
  const TaskBytes again = EncodeTask(*t, flags);
  if (std::memcmp(again.data(), data, 8) != 0 ||
      std::memcmp(again.data() + 14, data + 14, kTaskFileSize - 14) != 0)
    std::abort();
  for (int k = 0; k < kOptions; ++k)
    if (flags[k] != (data[8 + k] != 0 ? 1 : 0) && k != 1) std::abort();
  if (flags[Maximalizovat] + flags[Minimalizovat] != 1) std::abort();
  // What the drawing and the cursor moves rely on.
  t->SetDim(t->DimX, t->DimY);
  if (t->DimX0 < 1 || t->DimX0 > 7 || t->DimY0 < 1 || t->DimY0 > 7) std::abort();
  return 0;
}
