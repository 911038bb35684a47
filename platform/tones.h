// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// ToneTrack: the speaker tones between the program and the audio callback.
// The program's thread calls Start and Stop with the time in milliseconds; the
// audio callback calls Render. Each finished tone is kept with its measured
// length, so a 1 ms click that starts and ends between two callbacks is still
// heard: Render plays the recorded tones in order, each for its length but at
// least one full period, then the tone still sounding, then silence.
//
// Not thread-safe: the host holds its audio lock around every call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

class ToneTrack {
 public:
  static constexpr std::int16_t kAmplitude = 6000;
  // Tones beyond this many waiting ones push out the oldest.
  static constexpr std::size_t kMaxTones = 64;

  // Starts a tone; a tone still sounding ends here. A frequency of 0 is silence.
  void Start(unsigned hz, std::uint32_t now_ms);
  // Ends the tone still sounding, if there is one.
  void Stop(std::uint32_t now_ms);
  // No tone waits to be played or still sounds.
  bool Quiet() const { return tones_.empty(); }
  // Fills out with frames mono samples of the square wave.
  void Render(std::int16_t* out, int frames, int sample_rate);

 private:
  struct Tone {
    unsigned hz;
    std::uint32_t start_ms;
    std::uint32_t length_ms;
    bool sounding;         // not stopped yet: plays until it is
    std::uint64_t played;  // samples already rendered
  };
  std::deque<Tone> tones_;
};
