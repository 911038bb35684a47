// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Mouse clicks on the controls. A click counts at the release of the left
// button, at the place where it was pressed: pressing on a button and sliding
// off still gives its command, and holding the button gives it once.
#include "screen/screen.h"
#include "screen/mouse.h"
#include "shell/commands.h"
#include "shell/shell.h"

void MouseEvents() {
  Mouse.GetState();
  if (Mouse.Left == 0) return;
  const int x = Mouse.X;
  const int y = Mouse.Y;
  // Nothing else runs until the release; keys typed meanwhile stay queued.
  do {
    Mouse.GetState();
  } while (Mouse.Left != 0);
  // The loop runs only after the main screen has created the controls. A
  // click raises the same counter as the control's hot key.
  for (const ShellCommand& c : ShellCommands()) {
    if (c.button >= 0 && Buttons[c.button]->Inside(x, y)) ++*c.counter;
    if (c.check >= 0 && Checks[c.check]->Inside(x, y)) ++*c.counter;
  }
}
