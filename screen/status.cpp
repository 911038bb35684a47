// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The status line at the bottom of the main screen with its messages and its
// yes/no question, the speaker sounds and the fatal-error exit.
#include <cstdlib>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "screen/kit.h"

std::int8_t GraphOn = 0;
CStatusLine StatusLine = {22, 466};

void StatusLineWrite(int poz1, const char* text1, int poz2, const char* text2, int poz3, const char* text3) {
  // The bar wipes every text of the line, whatever offsets the last call used.
  setfillstyle(SOLID_FILL, DARKGRAY);
  bar(2, 462, 637, 477);
  setcolor(WHITE);
  outtextxy(StatusLine.X + poz1, StatusLine.Y, text1);
  outtextxy(StatusLine.X + poz2, StatusLine.Y, text2);
  outtextxy(StatusLine.X + poz3, StatusLine.Y, text3);
}

void Beep(int freq, int del) {
  sound(static_cast<unsigned>(freq));
  delay(static_cast<unsigned>(del));
  nosound();
}

void ErrorMsg(const char* text) {
  if (GraphOn == 1) {
    closegraph();
    GraphOn = 0;
  }
  // The text goes out as it is: a per-cent sign in it is no format.
  cprintf("%s", text);
  std::exit(1);
}

void StatusMessage(const char* text, int poz2, const char* text2) {
  StatusLineWrite(0, text, poz2, text2, 0, "");
  Beep(kAlertHz, kAlertMs);
  delay(2000);
  StatusLineWrite(0, "", 0, "", 0, "");
}

int AskYesNo(const char* question, bool drop_typed_ahead) {
  StatusLineWrite(0, question, 0, "", 0, "");
  Beep(kAlertHz, kAlertMs);
  int key = 0;
  do {
    if (drop_typed_ahead) flush_input();
    key = getch();
  } while (key != 'a' && key != 'n');
  return key;
}
