// A task table for tests, built as the program builds its global one: in
// zeroed storage, so that the working rates C2 start at 0.
#pragma once

#include <memory>

#include "table/table.h"

inline std::unique_ptr<CTabulka> NewTable() {
  auto t = std::make_unique<CTabulka>();
  for (auto& row : t->Tab)
    for (auto& c : row) c.C2 = 0;
  return t;
}
