// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The practice course under arbitrary answers. The bytes make a small task
// (its size, rates, margins and limits), then a run of answers: each either
// the course's own entry, which must always be accepted, or one made of the
// bytes, with cells anywhere (far outside the table too) and texts of any
// kind, which must be answered without touching anything outside the tables.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "report/practice.h"

namespace {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  int Signed16() { return static_cast<std::int16_t>(Next() | Next() << 8); }

 private:
  const std::uint8_t* data_;
  std::size_t size_, at_ = 0;
};

std::string Text(Bytes& b) {
  static const char* const kPieces[] = {"0", "1", "-", "M", "+", " ", "−", "12", "9999999999999999999",
                                        "x", ""};
  std::string s;
  for (int k = b.Next() % 5; k > 0; --k) s += kPieces[b.Next() % std::size(kPieces)];
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes b(data, size);
  optimality::StepsTask t;
  t.m = 1 + b.Next() % 5;
  t.n = 1 + b.Next() % 5;
  t.maximise = (b.Next() & 1) != 0;
  const bool limited = (b.Next() & 1) != 0;
  const auto cells = static_cast<std::size_t>(t.m * t.n);
  for (std::size_t k = 0; k < cells; ++k) {
    t.rate.push_back(b.Next() % 40);
    t.limit.push_back(limited && (b.Next() & 3) == 0 ? b.Next() % 30 : optimality::kNoLimit);
  }
  std::int64_t total = 0;
  for (int i = 0; i < t.m; ++i) total += t.a.emplace_back(1 + b.Next() % 30);
  // The capacities meet the availabilities: all but the last drawn, the last the rest.
  for (int j = 0; j + 1 < t.n; ++j) total -= t.b.emplace_back(1 + b.Next() % 30);
  t.b.push_back(total);
  if (total < 1) return 0;
  const std::vector<std::int64_t> start(cells, 0);
  optimality::Practice p = optimality::StartPractice(t, start, (b.Next() & 1) != 0);
  for (int answers = 0; answers < 200 && p.stage != optimality::PracticeStage::Done && !b.empty();
       ++answers) {
    if ((b.Next() & 1) != 0) {
      const optimality::PracticeEntry right = optimality::Reveal(p);
      if (!optimality::Answer(p, right).right) std::abort();  // the course's own entry refused
      continue;
    }
    optimality::PracticeEntry e;
    for (int k = b.Next() % 8; k > 0; --k) e.cells.push_back({b.Signed16(), b.Signed16()});
    for (int k = b.Next() % 40; k > 0; --k) e.values.push_back(Text(b));
    e.optimal = (b.Next() & 7) == 0;
    const optimality::PracticeAnswer a = optimality::Answer(p, e);
    if (!a.right && a.hint.empty()) std::abort();  // a wrong answer always says why
  }
  return 0;
}
