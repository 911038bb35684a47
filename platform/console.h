// Console and keyboard services in the manner of a PC: text output before and
// after graphics mode, keys as the codes of a PC keyboard.
//
// getch returns printable characters as their codes, Enter 13, Esc 27,
// Backspace 8, Tab 9, Ctrl+letter 1-26; an extended key arrives as 0 followed by
// its scan code (F1 59 ... F10 68, up 72, left 75, right 77, down 80, Home 71,
// End 79, PgUp 73, PgDn 81, Ins 82, Del 83, Shift+Tab 15, Alt+letter its scan code).
#pragma once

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
