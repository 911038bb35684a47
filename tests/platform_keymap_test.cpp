// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Key translation: SDL events in, the codes getch returns out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/keymap_sdl.h"

namespace {

SDL_Event KeyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event KeyUp(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  SDL_Event e = KeyDown(sym, scancode, mod);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  return e;
}

SDL_Event Text(const char* text) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  return e;
}

struct KeyCase {
  const char* name;
  SDL_Event event;
  std::vector<int> codes;
};

const Uint16 kNum = KMOD_NUM;

const KeyCase kKeyCases[] = {
    // Printable characters come from text input only.
    {"TextLetter", Text("a"), {97}},
    {"TextStar", Text("*"), {42}},
    {"TextSpaceAndTilde", Text(" ~"), {32, 126}},
    {"TextSeveralBytes", Text("12"), {49, 50}},
    {"TextNonAscii", Text("\xc4\x9b"), {}},
    {"TextMixedKeepsAscii",
     Text("a\xc3\xa9"
          "b"),
     {97, 98}},
    {"TextControlByte", Text("\x7f"), {}},
    {"KeyDownLetterHasNoCode", KeyDown(SDLK_a, SDL_SCANCODE_A), {}},
    {"KeyDownShiftedDigitHasNoCode", KeyDown(SDLK_8, SDL_SCANCODE_8, KMOD_LSHIFT), {}},
    {"KeyDownSpaceHasNoCode", KeyDown(SDLK_SPACE, SDL_SCANCODE_SPACE), {}},
    {"KeypadStarHasNoCode", KeyDown(SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY), {}},
    // Keys without text.
    {"Enter", KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN), {13}},
    {"KeypadEnter", KeyDown(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNum), {13}},
    {"Esc", KeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), {27}},
    {"Backspace", KeyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), {8}},
    {"Tab", KeyDown(SDLK_TAB, SDL_SCANCODE_TAB), {9}},
    {"ShiftTab", KeyDown(SDLK_TAB, SDL_SCANCODE_TAB, KMOD_RSHIFT), {0, 15}},
    {"CtrlA", KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL), {1}},
    {"CtrlZ", KeyDown(SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL), {26}},
    {"CtrlShiftC", KeyDown(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT), {3}},
    // Extended keys.
    {"F1", KeyDown(SDLK_F1, SDL_SCANCODE_F1), {0, 59}},
    {"F5", KeyDown(SDLK_F5, SDL_SCANCODE_F5), {0, 63}},
    {"F10", KeyDown(SDLK_F10, SDL_SCANCODE_F10), {0, 68}},
    {"F11IsUnknown", KeyDown(SDLK_F11, SDL_SCANCODE_F11), {}},
    {"Up", KeyDown(SDLK_UP, SDL_SCANCODE_UP), {0, 72}},
    {"Left", KeyDown(SDLK_LEFT, SDL_SCANCODE_LEFT), {0, 75}},
    {"Right", KeyDown(SDLK_RIGHT, SDL_SCANCODE_RIGHT), {0, 77}},
    {"Down", KeyDown(SDLK_DOWN, SDL_SCANCODE_DOWN), {0, 80}},
    {"Home", KeyDown(SDLK_HOME, SDL_SCANCODE_HOME), {0, 71}},
    {"End", KeyDown(SDLK_END, SDL_SCANCODE_END), {0, 79}},
    {"PgUp", KeyDown(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP), {0, 73}},
    {"PgDn", KeyDown(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN), {0, 81}},
    {"Ins", KeyDown(SDLK_INSERT, SDL_SCANCODE_INSERT), {0, 82}},
    {"DelIsNotCharacter127", KeyDown(SDLK_DELETE, SDL_SCANCODE_DELETE), {0, 83}},
    {"ArrowWithNumLock", KeyDown(SDLK_UP, SDL_SCANCODE_UP, kNum), {0, 72}},
    // The keypad without NumLock is a cursor block; with it, its digits are text.
    {"Keypad8", KeyDown(SDLK_KP_8, SDL_SCANCODE_KP_8), {0, 72}},
    {"Keypad2", KeyDown(SDLK_KP_2, SDL_SCANCODE_KP_2), {0, 80}},
    {"Keypad4", KeyDown(SDLK_KP_4, SDL_SCANCODE_KP_4), {0, 75}},
    {"Keypad6", KeyDown(SDLK_KP_6, SDL_SCANCODE_KP_6), {0, 77}},
    {"Keypad7", KeyDown(SDLK_KP_7, SDL_SCANCODE_KP_7), {0, 71}},
    {"Keypad1", KeyDown(SDLK_KP_1, SDL_SCANCODE_KP_1), {0, 79}},
    {"Keypad9", KeyDown(SDLK_KP_9, SDL_SCANCODE_KP_9), {0, 73}},
    {"Keypad3", KeyDown(SDLK_KP_3, SDL_SCANCODE_KP_3), {0, 81}},
    {"Keypad0", KeyDown(SDLK_KP_0, SDL_SCANCODE_KP_0), {0, 82}},
    {"KeypadPeriod", KeyDown(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD), {0, 83}},
    {"Keypad5", KeyDown(SDLK_KP_5, SDL_SCANCODE_KP_5), {}},
    {"Keypad8NumLock", KeyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, kNum), {}},
    {"Keypad0NumLock", KeyDown(SDLK_KP_0, SDL_SCANCODE_KP_0, kNum), {}},
    {"KeypadPeriodNumLock", KeyDown(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, kNum), {}},
    // Alt+letter gives the PC scan code of the letter.
    {"AltQ", KeyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_LALT), {0, 16}},
    {"AltP", KeyDown(SDLK_p, SDL_SCANCODE_P, KMOD_LALT), {0, 25}},
    {"AltA", KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LALT), {0, 30}},
    {"AltS", KeyDown(SDLK_s, SDL_SCANCODE_S, KMOD_RALT), {0, 31}},
    {"AltL", KeyDown(SDLK_l, SDL_SCANCODE_L, KMOD_LALT), {0, 38}},
    {"AltZ", KeyDown(SDLK_z, SDL_SCANCODE_Z, KMOD_LALT), {0, 44}},
    {"AltM", KeyDown(SDLK_m, SDL_SCANCODE_M, KMOD_LALT), {0, 50}},
    {"AltShiftE", KeyDown(SDLK_e, SDL_SCANCODE_E, KMOD_LALT | KMOD_LSHIFT), {0, 18}},
    {"AltEnterIsTheHosts", KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT), {}},
    {"AltKeypadEnterIsTheHosts", KeyDown(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT), {}},
    // Held keys repeat.
    {"RepeatedArrow", KeyDown(SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, 1), {0, 80}},
    {"RepeatedBackspace", KeyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, 1), {8}},
    // Nothing else is a key.
    {"ShiftAlone", KeyDown(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), {}},
    {"AltAlone", KeyDown(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), {}},
    {"CtrlAlone", KeyDown(SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL), {}},
    {"KeyUpOfEsc", KeyUp(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), {}},
    {"KeyUpOfArrow", KeyUp(SDLK_UP, SDL_SCANCODE_UP), {}},
    {"UnknownKey", KeyDown(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN), {}},
};

class KeyTranslation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, GivesTheCodesOfGetch) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(TranslateKeyEvent(c.event), c.codes);
}

INSTANTIATE_TEST_SUITE_P(Events, KeyTranslation, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

// Sequences as SDL sends them, through the translator that the host keeps.
struct SequenceCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<int> codes;
};

const SequenceCase kSequenceCases[] = {
    {"TypedLetterOnce", {KeyDown(SDLK_r, SDL_SCANCODE_R), Text("r"), KeyUp(SDLK_r, SDL_SCANCODE_R)}, {114}},
    {"ShiftEightIsStar",
     {KeyDown(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), KeyDown(SDLK_8, SDL_SCANCODE_8, KMOD_LSHIFT),
      Text("*")},
     {42}},
    {"KeypadDigitWithNumLock", {KeyDown(SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM), Text("7")}, {55}},
    {"AltLetterDropsItsText",
     {KeyDown(SDLK_s, SDL_SCANCODE_S, KMOD_LALT), Text("s"), KeyUp(SDLK_s, SDL_SCANCODE_S, KMOD_LALT)},
     {0, 31}},
    {"HeldAltLetterDropsEveryText",
     {KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LALT), Text("a"), KeyDown(SDLK_a, SDL_SCANCODE_A, KMOD_LALT, 1),
      Text("a")},
     {0, 30, 0, 30}},
    {"TextAfterTheAltLetterIsKept",
     {KeyDown(SDLK_s, SDL_SCANCODE_S, KMOD_LALT), Text("s"), KeyDown(SDLK_u, SDL_SCANCODE_U), Text("u")},
     {0, 31, 117}},
    // When SDL sends no text for the Alt+letter, the next typed key must not be lost.
    {"AltLetterWithoutText",
     {KeyDown(SDLK_s, SDL_SCANCODE_S, KMOD_LALT), KeyUp(SDLK_s, SDL_SCANCODE_S, KMOD_LALT),
      KeyDown(SDLK_u, SDL_SCANCODE_U), Text("u")},
     {0, 31, 117}},
    {"HeldDigitRepeats",
     {KeyDown(SDLK_5, SDL_SCANCODE_5), Text("5"), KeyDown(SDLK_5, SDL_SCANCODE_5, KMOD_NONE, 1), Text("5")},
     {53, 53}},
    // The Czech number row types "ě" on the key of 2 and "é" on that of 0;
    // the program cannot take them, so the keys give their digits. Shifted,
    // the row types the digits themselves; "ú" on another key is dropped.
    {"CzechNumberRowGivesTheDigits",
     {KeyDown(SDLK_UNKNOWN, SDL_SCANCODE_2), Text("\xc4\x9b"), KeyDown(SDLK_UNKNOWN, SDL_SCANCODE_0),
      Text("\xc3\xa9"), KeyDown(SDLK_2, SDL_SCANCODE_2, KMOD_LSHIFT), Text("2"),
      KeyDown(SDLK_UNKNOWN, SDL_SCANCODE_LEFTBRACKET), Text("\xc3\xba")},
     {50, 48, 50}},
    {"NonAsciiOnTheKeypadGivesTheDigit",
     {KeyDown(SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM), Text("\xc4\x9b")},
     {55}},
};

class KeySequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequence, DeliversEachKeyOnce) {
  const SequenceCase& c = GetParam();
  KeyTranslator translator;
  std::vector<int> codes;
  for (const SDL_Event& e : c.events) {
    const std::vector<int> part = translator.Translate(e);
    codes.insert(codes.end(), part.begin(), part.end());
  }
  EXPECT_EQ(codes, c.codes);
}

INSTANTIATE_TEST_SUITE_P(Events, KeySequence, ::testing::ValuesIn(kSequenceCases),
                         [](const ::testing::TestParamInfo<SequenceCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace
