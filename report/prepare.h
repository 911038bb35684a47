// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Report floor: why a task cannot be prepared for the engines
// (PrepareTask, methods/methods.h), in the current language, the same words
// for the tool and for the page's panel; each front door adds how its user
// gives what is missing.
#pragma once

#include <string>

#include "methods/methods.h"

namespace report {

// Empty when the preparation is ready or only the assignment's fictitious
// rate is wrong (a front door that takes a rate words that itself). Else the
// window program's own message of the input check, or "the task is not
// balanced (availabilities 34, capacities 30): a fictitious consumer takes 4".
std::string PreparationRefusal(const Preparation& p);

}  // namespace report
