// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// For the tests that run vestrin-cli as a process through the shell: a word
// quoted for sh, a mark in a command replaced by the test's folder, and the
// bytes of a file the run left.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace process_test {

inline std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

inline std::string ShellQuoted(const std::string& s) { return "'" + Replace(s, "'", "'\\''") + "'"; }

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace process_test
