// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The input that waits for the program, and when a wait for it may sleep.
#include "platform/input_queue.h"

namespace platform {

void InputQueue::KeyboardPoll() {
  last_ = Call::kKeyboardPoll;
  ++keyboard_polls_;
  pointer_polls_ = 0;
  pointer.KeyboardPoll();
}

void InputQueue::KeyWanted() {
  last_ = Call::kKey;
  // The next kbhit is a new loop's first: the help page's loop reads its
  // last key with getch, and the main loop's kbhit that follows it reads
  // the pointer again.
  keyboard_polls_ = 0;
  pointer_polls_ = 0;
  pointer.KeyWanted(keys_.empty());
}

int InputQueue::TakeKey() {
  const int key = keys_.front();
  keys_.pop_front();
  pointer.KeyRead(key);
  return key;
}

void InputQueue::Busy() {
  last_ = Call::kDelay;
  pointer_polls_ = 0;
  pointer.Busy();
}

void InputQueue::PointerPoll() {
  last_ = Call::kPointerPoll;
  keyboard_polls_ = 0;
  ++pointer_polls_;
}

bool InputQueue::TakeHandedFile(std::string* name) {
  if (handed_.empty()) return false;
  *name = std::move(handed_.front());
  handed_.pop_front();
  return true;
}

bool InputQueue::MaySleep(const PointerRange& range) {
  switch (last_) {
    case Call::kNone:
    case Call::kDelay:
      return true;
    case Call::kPointerPoll:
      return pointer_polls_ >= 2 && !pointer.Pending();
    case Call::kKeyboardPoll:
      if (!keys_.empty()) return false;
      if (keyboard_polls_ < 2) return !pointer.Pending() && handed_.empty();
      break;
    case Call::kKey:
      if (!keys_.empty()) return false;
      break;
  }
  pointer.Settle(range);
  return true;
}

}  // namespace platform
