// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// The main screen and the help screen, over the screen kit (screen/kit.h).
//
// Order at start: OpenMainScreen sets graphics mode, DrawMain paints
// everything but the controls, DrawButtons creates and draws the nine buttons
// and six check boxes once and fills Buttons and Checks. Commands report
// through the kit's StatusMessage (write, alert, 2 s, clear).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/kit.h"

extern std::int16_t ScrollPos;
extern std::int8_t ScrollDif;

// Graphics mode, then the main screen with its controls, as the program
// starts: 0, or the graphics error code (nothing drawn) when no picture can
// be shown.
int OpenMainScreen();
void DrawMain();
void DrawButtons();
// Ticks each check box as its option in Nastaveni stands, after a task or
// New changed them all.
void SetChecksFromNastaveni();
void ScrollTitle();
void Napis_Soubor();
// A file name as the 8 x 8 font can draw it, one glyph per character: ASCII
// as it is, a Latin letter with a diacritic as its base letter (cvičení →
// cviceni), any other character or a broken UTF-8 sequence as '?'.
std::string DrawableName(std::string_view utf8);
void Napoveda();

// Puts the screen room back as at program start (controls not yet created,
// title at 221): used by tests that run the program more than once.
void ResetScreenState();
