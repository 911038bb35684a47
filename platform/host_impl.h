// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Private to the platform layer: what a host provides to the BGI-, console-,
// speaker- and mouse-style calls. Each host has its own Install (host.h), which
// makes it current through SetHost; the program's front door calls one of them
// before anything else.
#pragma once

#include <string>
#include <string_view>

#include "platform/pointer_rules.h"

namespace platform {

class Host {
 public:
  virtual ~Host() = default;

  // Graphics mode: false with the reason when no picture can be shown.
  virtual bool OpenGraphics(std::string* reason) = 0;
  virtual void CloseGraphics() = 0;

  virtual void ClearText() = 0;
  virtual void WriteText(std::string_view text) = 0;

  virtual bool KeyWaiting() = 0;
  virtual int ReadKey() = 0;
  virtual void FlushInput() = 0;

  virtual void StartTone(unsigned hz) = 0;
  virtual void StopTone() = 0;
  virtual void Wait(unsigned ms) = 0;

  // One poll of the mouse by the driver's function 3: the user's pointer in
  // picture pixels, as the PointerRules let the program see it.
  virtual Pointer PollPointer() = 0;
  virtual void WarpPointer(int x, int y) = 0;

  // Every text drawn on the screen; the headless host keeps them for tests,
  // since a status message is wiped again before the command returns.
  virtual void NoteText(int /*x*/, int /*y*/, int /*color*/, const char* /*text*/) {}

  // A task file the user handed over since the last call; only the page has any.
  virtual bool TakeHandedFile(std::string* /*name*/) { return false; }
  // Its partners: a task file the program has just written, and one it has
  // just read completely. Only the page does anything with them.
  virtual bool KeepSavedFile(const std::string& /*name*/) { return true; }
  virtual void NoteReadFile(const std::string& /*name*/) {}
};

Host& CurrentHost();
void SetHost(Host* host);
// The SDL window host, created on first use; only the window program links it.
Host& WindowHost();

// The handler that SetWindowCloseHandler installed, or nullptr.
void (*WindowCloseHandler())();

}  // namespace platform
