// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The text screen of the window host on the terminal.
#include "platform/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace platform::terminal {
namespace {

struct Saved {
  bool raw = false;
  bool handlers_installed = false;
  termios original{};
};

Saved saved;

void RestoreMode() {
  if (!saved.raw) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved.original);
  saved.raw = false;
}

extern "C" void OnSignal(int signal) {
  // Only async-signal-safe calls: tcsetattr, then the default action.
  if (saved.raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved.original);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Keys one at a time, no echo, Enter as 13 like a PC keyboard.
void EnterRawMode() {
  if (saved.raw || !isatty(STDIN_FILENO)) return;
  if (tcgetattr(STDIN_FILENO, &saved.original) != 0) return;
  if (!saved.handlers_installed) {
    saved.handlers_installed = true;
    std::atexit(RestoreMode);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
  }
  termios raw = saved.original;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_iflag &= static_cast<tcflag_t>(~ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) saved.raw = true;
}

}  // namespace

void Write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Clear() {
  // A log or a pipe gets no control codes.
  if (isatty(STDOUT_FILENO)) Write("\033[H\033[2J");
}

bool KeyWaiting() {
  EnterRawMode();
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP)) != 0;
}

int ReadKey() {
  EnterRawMode();
  unsigned char c;
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) return c;
    if (n == 0) return -1;
    if (errno != EINTR) return -1;
  }
}

void DropTypedInput() {
  if (isatty(STDIN_FILENO)) tcflush(STDIN_FILENO, TCIFLUSH);
}

void Restore() { RestoreMode(); }

}  // namespace platform::terminal
