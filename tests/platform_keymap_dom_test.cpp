// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Key translation of a page's keyboard events: event.key and event.code in,
// the codes getch returns out.
#include <gtest/gtest.h>

#include <vector>

#include "platform/keymap_dom.h"

namespace {

struct DomCase {
  const char* name;
  const char* key;
  const char* code;
  DomModifiers mods;
  std::vector<int> codes;
};

constexpr DomModifiers kNone{};
constexpr DomModifiers kAlt{true, false, false, false, false};
constexpr DomModifiers kCtrl{false, true, false, false, false};
constexpr DomModifiers kShift{false, false, true, false, false};
constexpr DomModifiers kNumLock{false, false, false, true, false};
constexpr DomModifiers kAltGr{true, true, false, false, true};

const DomCase kDomCases[] = {
    // One character is text, in the layout's own character.
    {"Letter", "a", "KeyA", kNone, {97}},
    {"ShiftedLetter", "A", "KeyA", kShift, {65}},
    {"Star", "*", "Digit8", kShift, {42}},
    {"KeypadStar", "*", "NumpadMultiply", kNone, {42}},
    {"Digit", "7", "Digit7", kNone, {55}},
    {"KeypadDigitWithNumLock", "8", "Numpad8", kNumLock, {56}},
    {"Space", " ", "Space", kNone, {32}},
    {"NonAsciiIsDropped", "\xc3\xba", "BracketLeft", kNone, {}},
    // A digit key whose character the program cannot take gives its digit:
    // the Czech number row, its keypad, a dead key there; ASCII stays text.
    {"CzechNumberRowGivesTheDigit", "\xc4\x9b", "Digit2", kNone, {50}},
    {"CzechZeroKey", "\xc3\xa9", "Digit0", kNone, {48}},
    {"NonAsciiOnTheKeypadGivesTheDigit", "\xc4\x9b", "Numpad2", kNumLock, {50}},
    {"DeadKeyOnTheNumberRowGivesTheDigit", "Dead", "Digit6", kNone, {54}},
    {"ShiftedAsciiOnTheNumberRowStaysText", "@", "Digit2", kShift, {64}},
    {"CtrlDigitStaysNothing", "\xc4\x9b", "Digit2", kCtrl, {}},
    {"LetterOnAnotherLayout", "z", "KeyY", kNone, {122}},
    {"AltGrCharacterIsText", "@", "KeyV", kAltGr, {64}},
    // Keys without text.
    {"Enter", "Enter", "Enter", kNone, {13}},
    {"KeypadEnter", "Enter", "NumpadEnter", kNone, {13}},
    {"Esc", "Escape", "Escape", kNone, {27}},
    {"Backspace", "Backspace", "Backspace", kNone, {8}},
    {"Tab", "Tab", "Tab", kNone, {9}},
    {"ShiftTab", "Tab", "Tab", kShift, {0, 15}},
    {"CtrlC", "c", "KeyC", kCtrl, {3}},
    {"CtrlOnAnotherLayoutTakesThePlace", "z", "KeyY", kCtrl, {25}},
    // Extended keys.
    {"F1", "F1", "F1", kNone, {0, 59}},
    {"F10", "F10", "F10", kNone, {0, 68}},
    {"F11IsUnknown", "F11", "F11", kNone, {}},
    {"Up", "ArrowUp", "ArrowUp", kNone, {0, 72}},
    {"Left", "ArrowLeft", "ArrowLeft", kNone, {0, 75}},
    {"Right", "ArrowRight", "ArrowRight", kNone, {0, 77}},
    {"Down", "ArrowDown", "ArrowDown", kNone, {0, 80}},
    {"KeypadWithoutNumLockIsACursorKey", "ArrowUp", "Numpad8", kNone, {0, 72}},
    {"Home", "Home", "Home", kNone, {0, 71}},
    {"PgDn", "PageDown", "PageDown", kNone, {0, 81}},
    {"Delete", "Delete", "Delete", kNone, {0, 83}},
    {"AltA", "a", "KeyA", kAlt, {0, 30}},
    {"AltM", "m", "KeyM", kAlt, {0, 50}},
    // Alt+Enter belongs to the page, which toggles full screen.
    {"AltEnter", "Enter", "Enter", kAlt, {}},
    // Nothing else is a key.
    {"ShiftAlone", "Shift", "ShiftLeft", kShift, {}},
    {"DeadKey", "Dead", "BracketLeft", kNone, {}},
    {"Unidentified", "Unidentified", "", kNone, {}},
    {"AltDigitIsNothing", "1", "Digit1", kAlt, {}},
};

class DomKey : public testing::TestWithParam<DomCase> {};

TEST_P(DomKey, GivesTheCodesOfGetch) {
  const DomCase& c = GetParam();
  EXPECT_EQ(TranslateDomKey(c.key, c.code, c.mods), c.codes);
}

INSTANTIATE_TEST_SUITE_P(Keys, DomKey, testing::ValuesIn(kDomCases),
                         [](const testing::TestParamInfo<DomCase>& i) { return i.param.name; });

}  // namespace
