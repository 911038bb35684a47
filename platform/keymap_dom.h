// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Key translation of a page's keyboard events: the DOM's event.key and
// event.code name the key, the shared translation (keymap.h) gives the PC key
// codes. A key whose event.key is one character is text (the layout's own
// character), unless Ctrl or Alt is held without AltGr; every other key is
// named by event.key, the letters under Ctrl and Alt by event.code. A digit
// key (event.code DigitN or NumpadN) whose character the program cannot take,
// or that is a dead key, gives its digit N.
#pragma once

#include <string_view>
#include <vector>

struct DomModifiers {
  bool alt = false, ctrl = false, shift = false, num_lock = false, alt_graph = false;
};

std::vector<int> TranslateDomKey(std::string_view key, std::string_view code, const DomModifiers& m);
