// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// PointerRules: what the program's mouse driver sees of the user's pointer.
// The same for every host (the SDL window, the headless host of the tests, a
// browser canvas); no window system, no clock, no globals.
//
// The program reads the mouse only in its main loop, between reading a key
// (kbhit) and serving the commands, and in the wait for the release of the
// button that follows. A host takes the user's events whenever it can; these
// rules decide what the program sees of them:
//
//  1. A press counts only when it comes while the program is in that poll: at
//     the keyboard poll of the main loop, up to its mouse poll, or during the
//     mouse polls that follow. A press that comes while the program does
//     anything else (a method, a message, a prompt, a question, the help page,
//     a load or a save) is no press, and its release is nothing either: a
//     click made meanwhile leaves no trace, as on a machine whose driver is
//     only asked between commands.
//  2. A quick click in the main loop, or a touchpad tap, puts its press and its
//     release between two polls; each button change waits until a poll has
//     reported the one before it, so the program sees the press, then the
//     release.
//  3. The confinement range (driver functions 7 and 8) confines what the
//     program sees: a press made while the pointer is outside the range is no
//     press, and a button held down reads as released as soon as the pointer
//     leaves the range; it stays up until it is pressed again inside.
//  4. Moves always count. The driver clamps the position into the range and
//     draws its arrow there; while the pointer is outside the range the host
//     shows the system's own pointer as well, so the user sees where it is.
//
// A host calls, in picture pixels: Moved, Pressed, Released as the user's
// events arrive; KeyboardPoll at every kbhit; Busy at every delay; KeyWanted
// and KeyRead around every getch; Poll at every driver function 3, with the
// driver's range; Warp when the driver places the pointer (function 4);
// Settle when a loop that reads only keys waits (platform/input_queue.h).
#pragma once

#include <cstdint>
#include <deque>

namespace platform {

// The pointer as the driver's function 3 gets it; buttons as the driver
// reports them (left 1, right 2, middle 4).
struct Pointer {
  bool moved;  // since the previous poll
  int x, y;
  unsigned buttons;
};

// Both ends included, as the driver's ranges are.
struct PointerRange {
  int x_min, x_max, y_min, y_max;
  bool Contains(int x, int y) const { return x >= x_min && x <= x_max && y >= y_min && y <= y_max; }
};

class PointerRules {
 public:
  // Events beyond this many waiting ones push out the oldest.
  static constexpr std::size_t kQueueLimit = 256;

  PointerRules(int x, int y) : x_(x), y_(y), latest_x_(x), latest_y_(y) {}

  // What the program is doing, as its calls show it.
  void KeyboardPoll();
  void Busy();
  // A getch that has to wait for a key is busy, except the one that reads the
  // scan code after an extended key's 0: that is still reading the same key.
  void KeyWanted(bool must_wait) {
    if (must_wait && !after_prefix_) Busy();
  }
  void KeyRead(int key) { after_prefix_ = key == 0; }

  // The user's events, oldest first.
  void Moved(int x, int y) { Add({Event::kMove, 0, x, y, epoch_}); }
  void Pressed(unsigned mask, int x, int y) { Add({Event::kPress, mask, x, y, epoch_}); }
  void Released(unsigned mask, int x, int y) { Add({Event::kRelease, mask, x, y, epoch_}); }

  // The driver placed the pointer: earlier moves are out of date.
  void Warp(int x, int y);

  Pointer Poll(const PointerRange& range);
  // The program will not poll the events that wait: they take effect now, as
  // a poll outside the main loop takes them (no press counts; a release, or
  // leaving the range, lets go), and the next poll reports where they left
  // the pointer.
  void Settle(const PointerRange& range);

  // Events wait for the next poll.
  bool Pending() const { return !events_.empty(); }
  // The user's pointer as it is now, polled or not, lies outside the range.
  bool Outside(const PointerRange& range) const { return !range.Contains(latest_x_, latest_y_); }

 private:
  struct Event {
    enum Kind { kMove, kPress, kRelease } kind;
    unsigned mask;
    int x, y;
    std::uint32_t epoch;  // which stretch of the program's work it came in
  };

  void Add(const Event& e);

  std::deque<Event> events_;
  // Each keyboard poll and each busy call starts a new stretch; only a stretch
  // that a keyboard poll started is the main loop's.
  std::uint32_t epoch_ = 0;
  bool main_loop_ = true;
  bool after_prefix_ = false;  // the last key read was an extended key's 0
  int x_, y_;                  // as reported
  int latest_x_, latest_y_;    // as the user's last event left it
  unsigned down_ = 0;          // the buttons the program sees down
  bool moved_ = false;
};

}  // namespace platform
