// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The rules between the user's pointer and the program's mouse driver.
#include "platform/pointer_rules.h"

namespace platform {

void PointerRules::KeyboardPoll() {
  ++epoch_;
  main_loop_ = true;
}

void PointerRules::Busy() {
  ++epoch_;
  main_loop_ = false;
}

void PointerRules::Add(const Event& e) {
  if (events_.size() >= kQueueLimit) events_.pop_front();
  events_.push_back(e);
  latest_x_ = e.x;
  latest_y_ = e.y;
}

void PointerRules::Warp(int x, int y) {
  std::deque<Event> buttons;
  for (const Event& e : events_)
    if (e.kind != Event::kMove) buttons.push_back(e);
  events_.swap(buttons);
  x_ = latest_x_ = x;
  y_ = latest_y_ = y;
  moved_ = false;
}

Pointer PointerRules::Poll(const PointerRange& range) {
  while (!events_.empty()) {
    const Event& e = events_.front();
    // The button state the program would see after this event.
    unsigned down = down_;
    switch (e.kind) {
      case Event::kMove:
        if (!range.Contains(e.x, e.y)) down = 0;
        break;
      case Event::kPress:
        if (main_loop_ && e.epoch == epoch_ && range.Contains(e.x, e.y)) down |= e.mask;
        break;
      case Event::kRelease:
        down &= ~e.mask;
        break;
    }
    const bool change = down != down_;
    down_ = down;
    x_ = e.x;
    y_ = e.y;
    moved_ = true;
    events_.pop_front();
    // One change a poll, reported where it happened; the rest waits.
    if (change) break;
  }
  const Pointer p{moved_, x_, y_, down_};
  moved_ = false;
  return p;
}

void PointerRules::Settle(const PointerRange& range) {
  if (events_.empty()) return;
  const bool main_loop = main_loop_;
  main_loop_ = false;
  while (!events_.empty()) Poll(range);
  main_loop_ = main_loop;
  moved_ = true;
}

}  // namespace platform
