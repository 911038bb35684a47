// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// What the status line showed, read from the headless host's log of drawn
// texts: a status message is wiped again before its command returns, so its
// pixels are gone by the time a test looks.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "screen/screen.h"

namespace status_test {

// Each non-empty text drawn on the status line since the last
// headless::ForgetDrawnTexts, with its offset from the line's origin.
inline std::vector<std::pair<int, std::string>> StatusTexts() {
  std::vector<std::pair<int, std::string>> shown;
  for (const headless::DrawnText& t : headless::DrawnTexts())
    if (t.y == StatusLine.Y && !t.text.empty()) shown.emplace_back(t.x - StatusLine.X, t.text);
  return shown;
}

// The same without the offsets.
inline std::vector<std::string> StatusMessages() {
  std::vector<std::string> texts;
  for (auto& [offset, text] : StatusTexts()) texts.push_back(text);
  return texts;
}

}  // namespace status_test
