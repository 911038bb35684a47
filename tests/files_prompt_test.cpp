// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The key rules of the file-name prompt of Save and Load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/commands.h"

namespace {

struct PromptCase {
  const char* what;
  std::vector<int> keys;  // the last one closes the prompt
  NameKey closed_by;
  const char* typed;
};

TEST(NamePrompt, KeyRules) {
  const PromptCase cases[] = {
      {"Enter at once", {13}, NameKey::Enter, ""},
      {"a dot is an ordinary character", {'a', '.', 'b', 13}, NameKey::Enter, "a.b"},
      {"a ninth character is ignored",
       {'1', '2', '3', '4', '5', '6', '7', '8', '9', 13},
       NameKey::Enter,
       "12345678"},
      {"the edges of the printable codes", {33, 126, 13}, NameKey::Enter, "!~"},
      {"space, control codes and codes from 127 are ignored",
       {' ', 1, 9, 10, 31, 127, 128, 200, 255, 'x', 13},
       NameKey::Enter,
       "x"},
      {"Backspace with nothing typed", {8, 8, 'q', 13}, NameKey::Enter, "q"},
      {"Backspace removes the last one", {'a', 'b', 'c', 8, 'd', 13}, NameKey::Enter, "abd"},
      {"Backspace then room for another",
       {'1', '2', '3', '4', '5', '6', '7', '8', 8, 'Z', 13},
       NameKey::Enter,
       "1234567Z"},
      {"the Left arrow's scan code adds K", {0, 75, 13}, NameKey::Enter, "K"},
      {"F1's scan code is a semicolon", {0, 59, 13}, NameKey::Enter, ";"},
      {"Esc", {'a', 'b', 27}, NameKey::Esc, "ab"},
  };
  for (const PromptCase& c : cases) {
    std::string str;
    NameKey last = NameKey::Ignored;
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      last = NamePromptKey(str, c.keys[k]);
      if (k + 1 < c.keys.size()) {
        ASSERT_TRUE(last == NameKey::Edited || last == NameKey::Ignored) << c.what << " key " << k;
      }
    }
    EXPECT_EQ(last, c.closed_by) << c.what;
    EXPECT_EQ(str, c.typed) << c.what;
  }
}

TEST(NamePrompt, OnlyChangesAreReportedAsEdits) {
  std::string str = "12345678";
  EXPECT_EQ(NamePromptKey(str, '9'), NameKey::Ignored);
  EXPECT_EQ(NamePromptKey(str, 8), NameKey::Edited);
  str.clear();
  EXPECT_EQ(NamePromptKey(str, 8), NameKey::Ignored);
  EXPECT_EQ(NamePromptKey(str, ' '), NameKey::Ignored);
  EXPECT_EQ(NamePromptKey(str, 'A'), NameKey::Edited);
}

}  // namespace
