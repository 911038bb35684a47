// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// The file commands on the screen: New, Save and Load with the name prompt, and
// the task named on the command line, over the file format and the disk of
// files/files.h. They report on the status line and redraw the file name and
// the check boxes (screen/screen.h).
#pragma once

#include <string>

#include "files/files.h"

// One key of the file-name prompt: codes 33-126 add a character while fewer
// than 8 are typed, Backspace removes the last one, everything else is ignored
// (an extended key's 0 too; its scan code then counts as an ordinary code).
enum class NameKey { Edited, Ignored, Enter, Esc };
NameKey NamePromptKey(std::string& str, int key);

void Ulozit();                     // Save, with the name prompt
void Nacist();                     // Load, with the name prompt
void Nova();                       // New task
void Otevrit(const char* soubor);  // open the command-line file at start
