// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Draws the start screen in the headless host and saves it as a PNG, for the
// picture in the README: vestrin_screenshot [file], docs/main-screen.png by
// default.
#include <cstdio>

#include "files/files.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "screen/screen.h"

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "docs/main-screen.png";
  headless::Install();
  if (const int code = OpenMainScreen(); code != 0) {
    std::fprintf(stderr, "vestrin_screenshot: %s\n", grapherrormsg(code));
    return 1;
  }
  const std::vector<std::uint8_t> png = headless::ScreenPng();
  if (png.empty() || WriteFileReplacing(path, png.data(), png.size()) != WriteStatus::Written) {
    std::fprintf(stderr, "vestrin_screenshot: cannot write %s\n", path);
    return 1;
  }
  closegraph();
  return 0;
}
