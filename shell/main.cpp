// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The window program: the SDL window host, then the program's own run. Another
// front door (a browser page) installs its host instead and calls VestrinMain.
#include "platform/host.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  window::Install();
  return VestrinMain(argc, argv);
}
