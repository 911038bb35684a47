// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// SDL's keys named for the shared key translation.
#include "platform/keymap_sdl.h"

#include <cstring>
#include <string_view>

namespace {

bool IsLetter(SDL_Keycode sym) { return sym >= SDLK_a && sym <= SDLK_z; }

HostKey KeyOf(SDL_Keycode sym) {
  if (IsLetter(sym)) return HostKey::kLetter;
  if (sym >= SDLK_F1 && sym <= SDLK_F10)
    return static_cast<HostKey>(static_cast<int>(HostKey::kF1) + static_cast<int>(sym - SDLK_F1));
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
    return static_cast<HostKey>(static_cast<int>(HostKey::kKeypad1) + static_cast<int>(sym - SDLK_KP_1));
  switch (sym) {
    case SDLK_RETURN:
      return HostKey::kEnter;
    case SDLK_KP_ENTER:
      return HostKey::kKeypadEnter;
    case SDLK_ESCAPE:
      return HostKey::kEscape;
    case SDLK_BACKSPACE:
      return HostKey::kBackspace;
    case SDLK_TAB:
      return HostKey::kTab;
    case SDLK_UP:
      return HostKey::kUp;
    case SDLK_DOWN:
      return HostKey::kDown;
    case SDLK_LEFT:
      return HostKey::kLeft;
    case SDLK_RIGHT:
      return HostKey::kRight;
    case SDLK_HOME:
      return HostKey::kHome;
    case SDLK_END:
      return HostKey::kEnd;
    case SDLK_PAGEUP:
      return HostKey::kPageUp;
    case SDLK_PAGEDOWN:
      return HostKey::kPageDown;
    case SDLK_INSERT:
      return HostKey::kInsert;
    case SDLK_DELETE:
      return HostKey::kDelete;
    case SDLK_KP_0:
      return HostKey::kKeypad0;
    case SDLK_KP_PERIOD:
      return HostKey::kKeypadPeriod;
    default:
      return HostKey::kOther;
  }
}

KeyPress PressOf(const SDL_Keysym& k) {
  KeyPress p;
  p.key = KeyOf(k.sym);
  if (p.key == HostKey::kLetter) p.letter = static_cast<char>('a' + (k.sym - SDLK_a));
  p.alt = (k.mod & KMOD_ALT) != 0;
  p.ctrl = (k.mod & KMOD_CTRL) != 0;
  p.shift = (k.mod & KMOD_SHIFT) != 0;
  p.num_lock = (k.mod & KMOD_NUM) != 0;
  return p;
}

bool IsAltLetter(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN && (e.key.keysym.mod & KMOD_ALT) != 0 && IsLetter(e.key.keysym.sym);
}

// The digit on the key in its place on a US keyboard: the number row and the
// keypad's digits.
char DigitOfScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return static_cast<char>('1' + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0 || code == SDL_SCANCODE_KP_0) return '0';
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return static_cast<char>('1' + (code - SDL_SCANCODE_KP_1));
  return 0;
}

}  // namespace

std::vector<int> TranslateKeyEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_TEXTINPUT:
      return TranslateText(std::string_view(e.text.text, strnlen(e.text.text, sizeof e.text.text)));
    case SDL_KEYDOWN:
      return TranslateKeyPress(PressOf(e.key.keysym));
    default:
      return {};
  }
}

std::vector<int> KeyTranslator::Translate(const SDL_Event& e) {
  if (e.type == SDL_TEXTINPUT && after_alt_letter_) {
    after_alt_letter_ = false;
    return {};
  }
  if (e.type == SDL_KEYDOWN) {
    after_alt_letter_ = IsAltLetter(e);
    digit_key_ = DigitOfScancode(e.key.keysym.scancode);
  }
  std::vector<int> codes = TranslateKeyEvent(e);
  if (e.type == SDL_TEXTINPUT) {
    if (codes.empty() && digit_key_ != 0) codes = {digit_key_};
    digit_key_ = 0;
  }
  return codes;
}
