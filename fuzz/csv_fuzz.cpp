// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Arbitrary text into the CSV importer. A text it refuses gets a message that
// a terminal shows safely; a text it takes must export to a CSV that imports
// to the same task, byte for byte in the task file, and exports the same again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "cli/cli.h"
#include "files/files.h"

namespace {

// What an error may hold: printable ASCII, at a bounded length, whatever the
// text that caused it.
bool Showable(const std::string& s) {
  if (s.empty() || s.size() > 400) return false;
  for (const char ch : s)
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7e) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto first = std::make_unique<cli::Task>();
  static auto second = std::make_unique<cli::Task>();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  *first = cli::Task{};
  if (!cli::ImportCsv(text, *first, error)) {
    if (!Showable(error)) std::abort();
    return 0;
  }
  const std::string csv = cli::ExportCsv(*first);
  *second = cli::Task{};
  if (!cli::ImportCsv(csv, *second, error)) std::abort();
  if (EncodeTask(first->table, first->options) != EncodeTask(second->table, second->options)) std::abort();
  if (cli::ExportCsv(*second) != csv) std::abort();
  return 0;
}
