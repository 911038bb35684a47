// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Console and keyboard services in the manner of a PC: text output before and
// after graphics mode, keys as the codes of a PC keyboard.
//
// getch returns printable characters as their codes, Enter 13, Esc 27,
// Backspace 8, Tab 9, Ctrl+letter 1-26; an extended key arrives as 0 followed by
// its scan code (F1 59 ... F10 68, up 72, left 75, right 77, down 80, Home 71,
// End 79, PgUp 73, PgDn 81, Ins 82, Del 83, Shift+Tab 15, Alt+letter its scan code).
#pragma once

// Codes that getch gives: the plain keys, and the scan codes that follow the
// 0 of an extended key.
constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;
constexpr int kScanShiftTab = 15;
constexpr int kScanF1 = 59;
constexpr int kScanHome = 71;
constexpr int kScanUp = 72;
constexpr int kScanPgUp = 73;
constexpr int kScanLeft = 75;
constexpr int kScanRight = 77;
constexpr int kScanEnd = 79;
constexpr int kScanDown = 80;
constexpr int kScanPgDn = 81;
constexpr int kScanIns = 82;
constexpr int kScanDel = 83;

// Clears the text screen (text mode only).
void clrscr();
// printf to the text screen (text mode only).
void cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Non-zero when a key waits; never blocks. In graphics mode it also keeps the
// window alive and presents the picture.
int kbhit();
// Next key code, no echo, blocking. In text mode, -1 once standard input has ended.
int getch();
// Drops buffered standard input; keys that getch and kbhit see stay queued.
void flush_input();
