// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// ToneTrack: what the audio callback plays for the tones the program sounded.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/tones.h"

namespace {

constexpr std::int16_t kHigh = ToneTrack::kAmplitude;
constexpr std::int16_t kLow = -ToneTrack::kAmplitude;

// A stretch of equal samples: the square wave is a chain of these.
struct Stretch {
  std::int16_t value;
  int length;
  bool operator==(const Stretch&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stretch& r) { return os << r.value << " x " << r.length; }

std::vector<std::int16_t> RenderFrames(ToneTrack& track, int frames, int rate) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames), 12345);
  track.Render(out.data(), frames, rate);
  return out;
}

std::vector<Stretch> Runs(const std::vector<std::int16_t>& samples) {
  std::vector<Stretch> runs;
  for (std::int16_t s : samples) {
    if (!runs.empty() && runs.back().value == s)
      ++runs.back().length;
    else
      runs.push_back({s, 1});
  }
  return runs;
}

// n half periods of `length` samples each, starting high.
std::vector<Stretch> Square(int half_periods, int length) {
  std::vector<Stretch> runs;
  for (int k = 0; k < half_periods; ++k) runs.push_back({k % 2 == 0 ? kHigh : kLow, length});
  return runs;
}

std::vector<Stretch> Join(std::vector<Stretch> a, const std::vector<Stretch>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct ShortTone {
  unsigned hz;
  std::uint32_t length_ms;
  int rate;
  int samples;       // samples that sound
  int sign_changes;  // within them
};

// Tones shorter than one audio buffer, recorded between two callbacks.
const ShortTone kShortTones[] = {
    {5000, 1, 48000, 48, 9},                               // the click: 5 periods of 9.6 samples
    {5000, 1, 44100, 44, 9},     {5000, 0, 48000, 10, 1},  // no measurable length: one full period
    {1000, 1, 48000, 48, 1},                               // 1 ms is one period
    {400, 1, 48000, 120, 1},                               // shorter than a period: one period
    {400, 100, 48000, 4800, 79},
};

TEST(ToneTrack, ShortToneBetweenTwoCallbacksIsPlayedForItsLength) {
  for (const ShortTone& c : kShortTones) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz, " << c.length_ms << " ms at " << c.rate);
    ToneTrack track;
    EXPECT_EQ(Runs(RenderFrames(track, 64, c.rate)), (std::vector<Stretch>{{0, 64}}));
    track.Start(c.hz, 1000);
    track.Stop(1000 + c.length_ms);
    const std::vector<std::int16_t> out = RenderFrames(track, 8000, c.rate);
    int sounding = 0, changes = 0;
    for (int i = 0; i < 8000; ++i) {
      if (out[i] == 0) break;
      ASSERT_TRUE(out[i] == kHigh || out[i] == kLow) << "sample " << i << " is " << out[i];
      if (i > 0 && out[i] != out[i - 1]) ++changes;
      ++sounding;
    }
    EXPECT_EQ(sounding, c.samples);
    EXPECT_EQ(changes, c.sign_changes);
    EXPECT_EQ(out[0], kHigh);
    for (int i = sounding; i < 8000; ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
  }
}

TEST(ToneTrack, TonesPlayInOrderThenSilence) {
  ToneTrack track;
  track.Start(1000, 10);  // 5 ms, 240 samples, half period 24
  track.Stop(15);
  track.Start(2000, 20);  // 2 ms, 96 samples, half period 12
  track.Stop(22);
  const auto runs = Runs(RenderFrames(track, 400, 48000));
  EXPECT_EQ(runs, Join(Join(Square(10, 24), Square(8, 12)), {{0, 64}}));
  EXPECT_EQ(Runs(RenderFrames(track, 100, 48000)), (std::vector<Stretch>{{0, 100}}));
}

TEST(ToneTrack, StartingAToneEndsTheOneSounding) {
  ToneTrack track;
  track.Start(1000, 0);
  track.Start(2000, 1);
  track.Stop(2);
  EXPECT_EQ(Runs(RenderFrames(track, 120, 48000)), Join(Join(Square(2, 24), Square(4, 12)), {{0, 24}}));
}

TEST(ToneTrack, ToneStillOnSoundsAcrossCallbacksUntilStopped) {
  ToneTrack track;
  track.Start(1000, 0);
  // The wave goes on without a break from one buffer to the next.
  const auto first = RenderFrames(track, 36, 48000);
  const auto second = RenderFrames(track, 60, 48000);
  std::vector<std::int16_t> both = first;
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(Runs(both), Square(4, 24));
  // Stopped at 5 ms: 240 samples in all, 96 of them already played.
  track.Stop(5);
  EXPECT_EQ(Runs(RenderFrames(track, 200, 48000)), Join(Square(6, 24), {{0, 56}}));
}

TEST(ToneTrack, ToneStoppedAfterItWasPlayedLongerEndsAtOnce) {
  ToneTrack track;
  track.Start(1000, 0);
  RenderFrames(track, 480, 48000);  // 10 ms played while it sounded
  track.Stop(3);
  EXPECT_EQ(Runs(RenderFrames(track, 50, 48000)), (std::vector<Stretch>{{0, 50}}));
}

TEST(ToneTrack, StopWithoutToneAndZeroFrequencyAreSilent) {
  ToneTrack track;
  track.Stop(5);
  track.Start(0, 6);
  track.Stop(50);
  EXPECT_EQ(Runs(RenderFrames(track, 100, 48000)), (std::vector<Stretch>{{0, 100}}));
}

TEST(ToneTrack, KeepsOnlyTheNewestTonesWhenTheQueueOverflows) {
  ToneTrack track;
  std::uint32_t now = 0;
  for (int k = 0; k < 6; ++k, now += 2) {
    track.Start(1000, now);
    track.Stop(now + 1);
  }
  for (std::size_t k = 0; k < ToneTrack::kMaxTones; ++k, now += 2) {
    track.Start(2000, now);
    track.Stop(now + 1);
  }
  // Each 1 ms tone at 2000 Hz is two periods of 24 samples.
  std::vector<Stretch> expected;
  for (std::size_t k = 0; k < ToneTrack::kMaxTones; ++k) expected = Join(expected, Square(4, 12));
  const int frames = static_cast<int>(ToneTrack::kMaxTones) * 48;
  EXPECT_EQ(Runs(RenderFrames(track, frames + 10, 48000)), Join(expected, {{0, 10}}));
}

}  // namespace
