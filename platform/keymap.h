// Key translation: SDL keyboard events become the PC key codes that getch
// returns, in order. Printable characters come only from text input, so they
// follow the user's layout; key-downs give only the keys that carry no text
// (Enter 13, Esc 27, Backspace 8, Tab 9, Ctrl+letter 1-26) and the extended
// keys as 0 followed by their scan code.
//
// TranslateKeyEvent is the stateless core. The host feeds every event through
// one KeyTranslator, which also drops the text SDL sends after an Alt+letter.
#pragma once

#include <SDL.h>

#include <vector>

std::vector<int> TranslateKeyEvent(const SDL_Event& e);

class KeyTranslator {
 public:
  std::vector<int> Translate(const SDL_Event& e);

 private:
  bool after_alt_letter_ = false;
};
