// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The DOM's key names for the shared key translation.
#include "platform/keymap_dom.h"

#include "platform/keymap.h"

namespace {

struct NamedKey {
  std::string_view name;
  HostKey key;
};

// event.key of the keys without text; a keypad key without NumLock already
// arrives under the name of its cursor key.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", HostKey::kEnter},
    {"Escape", HostKey::kEscape},
    {"Backspace", HostKey::kBackspace},
    {"Tab", HostKey::kTab},
    {"F1", HostKey::kF1},
    {"F2", HostKey::kF2},
    {"F3", HostKey::kF3},
    {"F4", HostKey::kF4},
    {"F5", HostKey::kF5},
    {"F6", HostKey::kF6},
    {"F7", HostKey::kF7},
    {"F8", HostKey::kF8},
    {"F9", HostKey::kF9},
    {"F10", HostKey::kF10},
    {"ArrowUp", HostKey::kUp},
    {"ArrowDown", HostKey::kDown},
    {"ArrowLeft", HostKey::kLeft},
    {"ArrowRight", HostKey::kRight},
    {"Home", HostKey::kHome},
    {"End", HostKey::kEnd},
    {"PageUp", HostKey::kPageUp},
    {"PageDown", HostKey::kPageDown},
    {"Insert", HostKey::kInsert},
    {"Delete", HostKey::kDelete},
};

// One Unicode character in UTF-8: a lead byte and its continuation bytes.
bool IsOneCharacter(std::string_view s) {
  if (s.empty()) return false;
  const unsigned char lead = static_cast<unsigned char>(s[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return s.size() == length;
}

// "KeyA" to "KeyZ": the letter key in its place on the keyboard.
char LetterOfCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<char>(code[3] - 'A' + 'a');
  return 0;
}

// "Digit0" to "Digit9" and "Numpad0" to "Numpad9": the digit printed on the
// key on a US keyboard, whatever the layout puts there.
char DigitOfCode(std::string_view code) {
  for (std::string_view prefix : {std::string_view("Digit"), std::string_view("Numpad")}) {
    if (code.size() == prefix.size() + 1 && code.substr(0, prefix.size()) == prefix && code.back() >= '0' &&
        code.back() <= '9')
      return code.back();
  }
  return 0;
}

}  // namespace

std::vector<int> TranslateDomKey(std::string_view key, std::string_view code, const DomModifiers& m) {
  const bool command = (m.ctrl || m.alt) && !m.alt_graph;
  // A national layout's number row (the Czech one's "ě", "š" ..., a dead
  // key) types a character the program cannot take: the key gives its digit.
  const char digit = DigitOfCode(code);
  if (IsOneCharacter(key) && !command) {
    std::vector<int> text = TranslateText(key);
    if (text.empty() && digit != 0) return {digit};
    return text;
  }
  if (key == "Dead" && digit != 0 && !command) return {digit};
  KeyPress p;
  p.alt = m.alt && !m.alt_graph;
  p.ctrl = m.ctrl && !m.alt_graph;
  p.shift = m.shift;
  p.num_lock = m.num_lock;
  if (const char letter = LetterOfCode(code); letter != 0 && command) {
    p.key = HostKey::kLetter;
    p.letter = letter;
    return TranslateKeyPress(p);
  }
  for (const NamedKey& n : kNamedKeys) {
    if (n.name == key) {
      p.key = n.key == HostKey::kEnter && code == "NumpadEnter" ? HostKey::kKeypadEnter : n.key;
      return TranslateKeyPress(p);
    }
  }
  return {};
}
