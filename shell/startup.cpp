// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The run of the program: start-up in text mode (mouse driver, graphics), the
// main screen, the command-line task, the event loop, and the way out.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/commands.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "screen/screen.h"
#include "screen/mouse.h"
#include "shell/shell.h"
#include "vestrin_version.h"

namespace {

constexpr int kStartRefused = 1;

// Nothing is saved on the way out: the task survives only if the user saved it.
void Shutdown() {
  closegraph();
  clrscr();
  cprintf(
      "\r\n"
      "  V E S T R I N\r\n"
      "  Reseni distribucnich uloh diskretni matematiky\r\n"
      "\r\n"
      "  Dekujeme, ze jste pouzili program VESTRIN.\r\n"
      "\r\n"
      "  (c) 2026 autori programu VESTRIN\r\n");
}

// Closing the window ends the run as Esc does, from whatever the program is
// doing at that moment.
void OnWindowClose() {
  Shutdown();
  std::exit(0);
}

// Without a driver the user may go on with the keyboard alone. Only a lower
// case "a" or "n" answers; the end of standard input counts as "n".
bool MayGoOnWithoutMouse() {
  cprintf("\r\n  Chyba : Neni nainstalovan ovladac mysi ! Pokracovat bez ni ? (a/n)\r\n");
  for (;;) {
    flush_input();
    int c = getch();
    if (c == 0) c = getch();
    if (c == 'n' || c == -1) return false;
    if (c == 'a') return true;
  }
}

}  // namespace

int VestrinMain(int argc, char** argv) {
  // Asked for its version, the program says it on standard output and ends
  // before the text screen, the terminal's mode or the window is touched. Only
  // the first argument counts, as for the task file; a file of that name
  // still opens as ./--version.
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs("vestrin " VESTRIN_VERSION "\n", stdout);
    return 0;
  }
  clrscr();
  cprintf("Inicializace mysi ... ");
  if (Mouse.Init() != 0) {
    cprintf("OK");
  } else if (!MayGoOnWithoutMouse()) {
    return kStartRefused;
  }

  cprintf("\r\nInicializace grafiky ... ");
  // The window's close button ends the run from the first picture on, and the
  // main screen shows the start name.
  SetWindowCloseHandler(OnWindowClose);
  Soubor = kStartFileName;
  if (const int code = OpenMainScreen(); code != 0) {
    cprintf("\r\n  Chyba grafiky : %s\r\n", grapherrormsg(code));
    return kStartRefused;
  }
  // Further arguments are ignored.
  if (argc > 1) Otevrit(argv[1]);
  // The cursor shows only once the command-line task is on the screen.
  Mouse.Display();
  EventHandler();

  Shutdown();
  return 0;
}
