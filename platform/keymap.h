// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Key translation: a host's keyboard events become the PC key codes that getch
// returns, in order. Printable characters come only from a host's text (SDL's
// text input, a page's event.key), so they follow the user's layout; key
// presses give only the keys that carry no text (Enter 13, Esc 27, Backspace 8,
// Tab 9, Ctrl+letter 1-26) and the extended keys as 0 followed by their scan
// code. Each host names its key first (keymap_sdl.h for SDL, the page's host
// for DOM events); this translation is the same for all.
#pragma once

#include <string_view>
#include <vector>

// The keys that the translation knows; every other key is kOther.
enum class HostKey {
  kOther,
  kLetter,
  kEnter,
  kKeypadEnter,
  kEscape,
  kBackspace,
  kTab,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kKeypad0,
  kKeypad1,
  kKeypad2,
  kKeypad3,
  kKeypad4,
  kKeypad5,
  kKeypad6,
  kKeypad7,
  kKeypad8,
  kKeypad9,
  kKeypadPeriod,
};

struct KeyPress {
  HostKey key = HostKey::kOther;
  char letter = 0;  // 'a' to 'z' for kLetter
  bool alt = false, ctrl = false, shift = false, num_lock = false;
};

std::vector<int> TranslateKeyPress(const KeyPress& k);
// The printable ASCII characters of a text in UTF-8; other characters are dropped.
std::vector<int> TranslateText(std::string_view utf8);
