// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: window (build/include/window); it includes no header of a floor above.
// Private to the platform layer: the text screen of the window host, which is
// the terminal the program was started from. Keys are read without echo in
// raw mode while text mode reads them; the terminal's own mode comes back when
// graphics mode starts and on every way out of the program (return, exit(),
// SIGINT, SIGTERM). A standard input that is no terminal gives plain bytes.
#pragma once

#include <string_view>

namespace platform::terminal {

void Write(std::string_view text);
void Clear();
// A byte waits on standard input.
bool KeyWaiting();
// The next byte, or -1 once standard input has ended.
int ReadKey();
// Drops what was typed and not read yet; a pipe or a file keeps its bytes.
void DropTypedInput();
// The terminal's own mode again.
void Restore();

}  // namespace platform::terminal
