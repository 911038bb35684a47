// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The names every room shares: the magic of task files and the current file.
#include "files/files.h"

const char* IDRet = "VSN File";
std::string Soubor = kStartFileName;
