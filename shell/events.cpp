// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The event loop. Keys and clicks never act directly: each raises a pending
// command, and every pass serves the counters in one fixed order, one unit
// each, so a key and a click in the same pass run in table order, not in the
// order they came.
#include <string>

#include "files/commands.h"
#include "platform/console.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "table/view.h"

namespace {

void Click() { Beep(kClickHz, kClickMs); }

// prefixed: the key came after the 0 that extended keys send first.
void Dispatch(int key, bool prefixed) {
  for (const ShellCommand& c : ShellCommands()) {
    if (c.key == key && (prefixed || !c.after_prefix)) {
      ++*c.counter;
      return;
    }
  }
}

}  // namespace

void EventHandler() {
  // The last key read stays in key through passes that read none.
  int key = 0;
  int number = 0;
  for (;;) {
    // A task file handed over meanwhile opens between two passes, as the
    // command line's does at start, once a number being typed is closed.
    if (std::string handed; TakeHandedFile(&handed)) {
      pokrac = 0;
      JeCislof();
      Otevrit(handed.c_str());
    }
    flush_input();
    if (kbhit() != 0) {
      bool nula = false;
      key = getch();
      if (key == 0) {
        nula = true;
        key = getch();
      }
      Dispatch(key, nula);
      // Scan codes 48 to 57 count as digits as well.
      if (key >= '0' && key <= '9') ++number;
    }
    MouseEvents();
    // The digit goes into the cell before any command of this pass.
    if (number > 0) {
      --number;
      Cislo(Tabulka.Selected.X, Tabulka.Selected.Y, key - '0', pokrac);
    }
    for (const ShellCommand& s : ShellCommands()) {
      if (s.action == nullptr || *s.counter == 0) continue;
      --*s.counter;
      pokrac = 0;
      JeCislof();
      if (s.click) Click();
      s.action();
    }
    if (bEsc != 0) {
      Click();
      return;
    }
  }
}
