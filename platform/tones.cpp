// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The tone queue and its square wave.
#include "platform/tones.h"

#include <algorithm>

namespace {

// Samples a tone takes: its length, but never less than one full period.
std::uint64_t SamplesOf(std::uint32_t length_ms, unsigned hz, int sample_rate) {
  const std::uint64_t rate = static_cast<std::uint64_t>(sample_rate);
  const std::uint64_t length = length_ms * rate / 1000;
  const std::uint64_t period = (rate + hz - 1) / hz;
  return std::max(length, period);
}

// Sample n of a square wave that starts high; it changes sign every half
// period, 2 * hz times a second.
std::int16_t SquareSample(std::uint64_t n, unsigned hz, int sample_rate) {
  const std::uint64_t half_periods = n * 2 * hz / static_cast<std::uint64_t>(sample_rate);
  return half_periods % 2 == 0 ? ToneTrack::kAmplitude : static_cast<std::int16_t>(-ToneTrack::kAmplitude);
}

}  // namespace

void ToneTrack::Start(unsigned hz, std::uint32_t now_ms) {
  Stop(now_ms);
  if (hz == 0) return;
  tones_.push_back({hz, now_ms, 0, true, 0});
  while (tones_.size() > kMaxTones) tones_.pop_front();
}

void ToneTrack::Stop(std::uint32_t now_ms) {
  if (tones_.empty() || !tones_.back().sounding) return;
  Tone& t = tones_.back();
  t.sounding = false;
  t.length_ms = now_ms - t.start_ms;
}

void ToneTrack::Render(std::int16_t* out, int frames, int sample_rate) {
  int i = 0;
  while (i < frames && sample_rate > 0 && !tones_.empty()) {
    Tone& t = tones_.front();
    std::uint64_t count = static_cast<std::uint64_t>(frames - i);
    if (!t.sounding) {
      const std::uint64_t total = SamplesOf(t.length_ms, t.hz, sample_rate);
      if (t.played >= total) {
        tones_.pop_front();
        continue;
      }
      count = std::min(count, total - t.played);
    }
    for (std::uint64_t k = 0; k < count; ++k) out[i++] = SquareSample(t.played++, t.hz, sample_rate);
  }
  if (i < frames) std::fill(out + i, out + frames, std::int16_t{0});
}
