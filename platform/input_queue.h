// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// InputQueue: what the user typed, pointed and handed over that the program
// has not read yet, and whether a waiting call of the program may sleep. The
// same for every host (the SDL window, the page, the headless host); no window
// system, no clock, no globals.
//
// The user's side: AddKey as keys come (beyond kKeyLimit unread ones they are
// dropped, as a full keyboard buffer drops them), the pointer's events into
// pointer (PointerRules), HandFile for a task file.
//
// The program's side, one call for each of its looks at the input:
// KeyboardPoll at every kbhit, KeyWanted and TakeKey around every getch, Busy
// at every delay, PointerPoll at every driver function 3. When such a call
// finds nothing it reads, the host asks MaySleep whether it may sleep until the
// user's next event (or the end of the delay):
//  - a delay reads nothing, so it always may;
//  - the main loop's keyboard poll, which its mouse poll follows, stays awake
//    while pointer events or a handed file wait: that pass reads them;
//  - a loop that reads only keys (the help page's kbhit, from its second poll
//    without a mouse poll or a getch between, and every getch) sleeps
//    whatever else waits. The pointer events it will never read are settled
//    by the rules at once, as a poll outside the main loop takes them (no
//    press counts), and a handed file waits for the main loop;
//  - a loop that polls only the mouse (the wait for a button's release) sleeps
//    from its second poll in a row, unless pointer events wait.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/pointer_rules.h"

namespace platform {

class InputQueue {
 public:
  static constexpr std::size_t kKeyLimit = 64;

  InputQueue(int x, int y) : pointer(x, y) {}

  // The user's pointer, as the rules let the program see it.
  PointerRules pointer;

  void AddKey(int code) {
    if (keys_.size() < kKeyLimit) keys_.push_back(code);
  }
  void HandFile(std::string name) { handed_.push_back(std::move(name)); }
  // Leaving graphics mode drops the typed keys; the pointer and the files stay.
  void DropKeys() { keys_.clear(); }

  void KeyboardPoll();
  void KeyWanted();
  bool HasKey() const { return !keys_.empty(); }
  int TakeKey();  // only when HasKey
  void Busy();
  void PointerPoll();
  bool TakeHandedFile(std::string* name);

  // May the host sleep now, in the call the program made last? See above;
  // range is the driver's, which settling pointer events needs.
  bool MaySleep(const PointerRange& range);

  // Mouse polls since the last look at the keyboard or delay.
  int PointerPollsInARow() const { return pointer_polls_; }

 private:
  enum class Call { kNone, kKeyboardPoll, kKey, kDelay, kPointerPoll };

  std::deque<int> keys_;
  std::deque<std::string> handed_;
  Call last_ = Call::kNone;
  int keyboard_polls_ = 0;  // kbhits since the last mouse poll or getch
  int pointer_polls_ = 0;   // mouse polls since the last kbhit, getch or delay
};

}  // namespace platform
