// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The key rules of the file-name prompt, apart from its drawing.
#include "files/commands.h"
#include "platform/console.h"

namespace {
constexpr std::size_t kNameChars = 8;
}  // namespace

NameKey NamePromptKey(std::string& str, int key) {
  if (key == kKeyEnter) return NameKey::Enter;
  if (key == kKeyEsc) return NameKey::Esc;
  if (key >= 33 && key <= 126 && str.size() < kNameChars) {
    str.push_back(static_cast<char>(key));
    return NameKey::Edited;
  }
  if (key == kKeyBackspace && !str.empty()) {
    str.pop_back();
    return NameKey::Edited;
  }
  return NameKey::Ignored;
}
