// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// The commands of the main screen, one row each, inside the shell: the counter
// that its key and its control raise and that the event loop serves, the key,
// the button or check box, and what serving it does. The rows stand in the
// order in which one pass of the loop (shell/events.cpp) serves them; the
// table and the commands' bodies are shell/commands.cpp.
#pragma once

#include <cstdint>
#include <span>

struct ShellCommand {
  std::int16_t* counter;
  int key;            // its hot key, 0 for none
  bool after_prefix;  // the key counts only as an extended key's scan code
  int button;         // its place in Buttons (ButtonId), -1 for none
  int check;          // its place in Checks (Volba), -1 for none
  bool click;         // served with the click
  void (*action)();   // none for Esc, which ends the loop after the pass
};

std::span<const ShellCommand> ShellCommands();
