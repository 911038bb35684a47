// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: window (build/include/window); it includes no header of a floor above.
// Key translation of SDL events: SDL names the key, the shared translation
// (keymap.h) gives the PC key codes. Printable characters come from SDL's text
// input events only; key-downs give the keys without text.
//
// TranslateKeyEvent is the stateless core. The host feeds every event through
// one KeyTranslator, which also drops the text SDL sends after an Alt+letter
// and turns the text of a digit key that the program cannot take (the Czech
// number row's "ě", "š" ...) into the key's digit.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/keymap.h"

std::vector<int> TranslateKeyEvent(const SDL_Event& e);

class KeyTranslator {
 public:
  std::vector<int> Translate(const SDL_Event& e);

 private:
  bool after_alt_letter_ = false;
  char digit_key_ = 0;  // the digit of the key just pressed, if it is one
};
