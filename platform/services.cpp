// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The console, speaker and timer calls, handed to the current host.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/host_impl.h"
#include "platform/sound.h"

namespace platform {
namespace {

Host* current = nullptr;
void (*close_handler)() = nullptr;

}  // namespace

// The front door installs its host before anything draws or reads a key; a
// service called before that has nowhere to go.
Host& CurrentHost() {
  if (current == nullptr) {
    std::fputs("vestrin: no host installed before the first platform call\n", stderr);
    std::abort();
  }
  return *current;
}

void SetHost(Host* host) { current = host; }

void (*WindowCloseHandler())() { return close_handler; }

}  // namespace platform

void SetWindowCloseHandler(void (*handler)()) { platform::close_handler = handler; }

bool TakeHandedFile(std::string* name) { return platform::CurrentHost().TakeHandedFile(name); }

bool KeepSavedFile(const std::string& name) { return platform::CurrentHost().KeepSavedFile(name); }

void NoteReadFile(const std::string& name) { platform::CurrentHost().NoteReadFile(name); }

void clrscr() { platform::CurrentHost().ClearText(); }

void cprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n > 0) {
    std::vector<char> text(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    platform::CurrentHost().WriteText(std::string_view(text.data(), static_cast<std::size_t>(n)));
  }
  va_end(again);
}

int kbhit() { return platform::CurrentHost().KeyWaiting() ? 1 : 0; }

int getch() { return platform::CurrentHost().ReadKey(); }

void flush_input() { platform::CurrentHost().FlushInput(); }

void sound(unsigned frequency) { platform::CurrentHost().StartTone(frequency); }

void nosound() { platform::CurrentHost().StopTone(); }

void delay(unsigned milliseconds) { platform::CurrentHost().Wait(milliseconds); }
