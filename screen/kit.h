// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// The screen kit: what every room may call to talk to the user. The status
// line with its message convention and the yes/no question, the beep, the
// fatal-error exit, buttons and check boxes, and the box the prompts open.
// The main and help screens (screen/screen.h) are built from it.
#pragma once

#include <cstdint>

extern std::int8_t GraphOn;

struct CStatusLine {
  std::int16_t X;
  std::int16_t Y;
};
extern CStatusLine StatusLine;  // origin of the status texts: 22, 466

void StatusLineWrite(int poz1, const char* text1, int poz2, const char* text2, int poz3, const char* text3);
void Beep(int freq, int del);
// The alert of every message and question, and the click of a served command:
// frequency in Hz, length in ms.
constexpr int kAlertHz = 400;
constexpr int kAlertMs = 100;
constexpr int kClickHz = 5000;
constexpr int kClickMs = 1;
[[noreturn]] void ErrorMsg(const char* text);
// The status message convention: text (and an optional second text at offset
// poz2), the alert (kAlertHz, kAlertMs), 2000 ms, the line cleared.
void StatusMessage(const char* text, int poz2 = 0, const char* text2 = "");
// A question on the status line with the alert, answered by a lower-case "a"
// or "n" only, which it returns; the question stays on the line. With
// drop_typed_ahead, keys typed before each answer are thrown away.
int AskYesNo(const char* question, bool drop_typed_ahead);

struct CButton {
  std::int16_t X1, X2, Y1, Y2;  // edges, inclusive; X2 or Y2 0: from the caption
  const char* Text;
  std::int8_t Key;             // first character of the marked part
  std::int8_t CountHighlited;  // how many characters are marked

  CButton(int x1, int y1, int x2, int y2, const char* text, std::int8_t key, std::int8_t ch);
  int Draw();
  std::int8_t Inside(int x, int y) const;
};

struct CCheckBut {
  std::int16_t X, Y;  // top-left corner of the 11 x 11 box
  std::int8_t Checked;

  CCheckBut(int x, int y, std::int8_t checked);
  void Draw();
  void Check();
  void Uncheck();
  std::int8_t Inside(int x, int y) const;
};

void DrawText(int x1, int y1, const char* text, std::int8_t key, std::int8_t ch);

// The box every prompt opens over the table: a double blue frame around a
// white inside, width by height pixels from (x, y). Leaves the colour blue
// and the fill white.
void DrawBox(int x, int y, int width, int height);

constexpr int kButtons = 9;
constexpr int kChecks = 6;
// The buttons by their place in Buttons; the check boxes stand in Checks by
// their option (Volba).
enum ButtonId : int {
  NovaButton,
  NacistButton,
  UlozitButton,
  RozmerButton,
  SeverButton,
  NejlepsiButton,
  CentraButton,
  NapovedaButton,
  KonecButton,
};
static_assert(KonecButton + 1 == kButtons);
extern CButton* Buttons[kButtons];
extern CCheckBut* Checks[kChecks];
