// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The main screen of the window program for a task, drawn in the headless host
// the way the program shows a task file opened at start: the screen and its
// controls, then the task with its options, its name and the table.
#include <algorithm>

#include "cli/report.h"
#include "files/files.h"
#include "i18n/i18n.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "screen/screen.h"

namespace cli {

std::optional<std::string> RenderPng(const Task& task, const std::string& name,
                                     std::vector<std::uint8_t>& png) {
  headless::Install();
  ResetScreenState();
  if (const int code = OpenMainScreen(); code != 0) {
    return Fmt(Tr("cannot draw the screen: {1}"), {grapherrormsg(code)});
  }
  Tabulka = task.table;
  std::ranges::copy(task.options, Nastaveni);
  SetChecksFromNastaveni();
  Soubor = name;
  Napis_Soubor();
  Tabulka.DrawAll();
  png = headless::ScreenPng();
  closegraph();
  GraphOn = 0;
  if (png.empty()) {
    const std::string library = headless::ScreenPngError();
    if (!library.empty()) return Fmt(Tr("cannot encode the picture without libpng: {1}"), {library});
    return std::string(Tr("cannot encode the picture"));
  }
  return std::nullopt;
}

}  // namespace cli
