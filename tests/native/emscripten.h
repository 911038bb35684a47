// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// What the page's calls (shell/web_teach.cpp) take from Emscripten, for a
// native build of them: the tests and the fuzz target call the very
// functions the page calls, with the same bytes.
#pragma once

#define EMSCRIPTEN_KEEPALIVE
