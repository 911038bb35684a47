// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Runs the program in the headless host with a script of input and writes the
// picture as the user sees it then (the mouse arrow included) as a binary PPM,
// for comparisons with other hosts. Files the script saves land in the
// current folder.
//
// Keys are typed ahead as a fast typist types them, but a click, a move or a
// handed file comes only once the program has taken everything before it and
// waits in its event loop, as a user clicks what the screen shows.
//
//   vestrin_replay PICTURE.ppm [--open FILE] EVENT...
//   EVENT: key:CODE (a key code as getch returns it), ext:SCAN (an extended
//   key), click:X,Y (a left click at a picture pixel), move:X,Y (the pointer
//   moved there), hand:FILE (a task file handed over while the program runs)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "shell/shell.h"

namespace {

// Clicks, moves and handed files wait until the program has taken what came before.
bool WaitsForTheProgram(std::string_view event) {
  return event.starts_with("click:") || event.starts_with("move:") || event.starts_with("hand:");
}

bool Script(std::string_view event) {
  const auto colon = event.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view kind = event.substr(0, colon);
  const std::string value(event.substr(colon + 1));
  if (kind == "key") {
    headless::Key(std::atoi(value.c_str()));
  } else if (kind == "ext") {
    headless::ExtendedKey(std::atoi(value.c_str()));
  } else if (kind == "click" || kind == "move") {
    int x = 0, y = 0;
    if (std::sscanf(value.c_str(), "%d,%d", &x, &y) != 2) return false;
    if (kind == "click")
      headless::Click(x, y);
    else
      headless::MouseMove(x, y);
  } else if (kind == "hand") {
    headless::HandFile(value);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vestrin_replay PICTURE.ppm [--open FILE] EVENT...\n");
    return 2;
  }
  headless::Install();
  std::vector<char*> program_args{argv[0]};
  std::vector<std::vector<std::string_view>> segments(1);
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--open" && i + 1 < argc) {
      program_args.push_back(argv[++i]);
      continue;
    }
    if (WaitsForTheProgram(arg) && !segments.back().empty()) segments.emplace_back();
    segments.back().push_back(arg);
  }
  program_args.push_back(nullptr);
  for (std::size_t k = 0; k < segments.size(); ++k) {
    for (std::string_view event : segments[k]) {
      if (!Script(event)) {
        std::fprintf(stderr, "vestrin_replay: not an event: %.*s\n", static_cast<int>(event.size()),
                     event.data());
        return 2;
      }
    }
    try {
      // Once the script ran out the program waits at the top of its event
      // loop, which takes the next segment as it goes on.
      if (k == 0)
        VestrinMain(static_cast<int>(program_args.size()) - 1, program_args.data());
      else
        EventHandler();
      std::fprintf(stderr, "vestrin_replay: the program ended before its script did\n");
      return 1;
    } catch (const headless::OutOfInput&) {
      // The script is used up: the program waits for the user.
    }
  }
  if (!headless::SaveShownPicture(argv[1])) {
    std::fprintf(stderr, "vestrin_replay: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
