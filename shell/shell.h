// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// The program shell: start-up and shutdown, the event loop that turns keys and
// clicks into pending commands, and the mouse clicks (the mouse itself is the
// screens', screen/mouse.h).
//
// VestrinMain runs the whole program: text-mode start-up, main screen, the
// command-line task, EventHandler until Esc, closing text. Each pass of the loop
// reads one key, polls the mouse, enters a digit, then serves the counters in
// a fixed order.
#pragma once

#include <cstdint>

// Pending-command counters, raised by keys and clicks, lowered when served;
// bEsc is never lowered.
extern std::int16_t kTab, bStar, kLeft, kRight, kUp, kDown, bE, bC, bP, bS, bZ, bK, bU, bJ, bN, bR, bM, bO,
    bF1, bEsc;

void EventHandler();
void MouseEvents();

// The whole run; returns the exit status.
int VestrinMain(int argc, char** argv);

// Puts every global of the program back to its start value, as before main:
// for tests that run the program more than once in one process.
void ResetProgramState();
