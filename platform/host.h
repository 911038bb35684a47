// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Where the platform services run: the SDL window host of the window program,
// or the headless host that tests, the command-line tool and the screenshot
// drive. A front door installs exactly one before its first platform call
// (window::Install, web::Install or headless::Install); only the window host
// knows SDL, and only the window program links it.
//
// Headless use: headless::Install(), script keys and mouse events, run program
// code, then read pixels, tones, terminal text and the virtual clock. Program
// code that waits for a key when the script is used up (kbhit with nothing
// queued or scripted, getch) throws headless::OutOfInput, so a test never hangs;
// one that polls on without ever being allowed to sleep throws Restless.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Called when the user closes the window, from whatever the program is doing;
// the shell installs its shutdown (leave graphics, closing text, exit).
void SetWindowCloseHandler(void (*handler)());

// A task file that the user handed the program while it runs (dropped on the
// page, or chosen there): true once for each, with its name. The event loop
// asks between two passes and opens it as the command line's file is opened.
bool TakeHandedFile(std::string* name);

// After a save has written a task file: false when the host could not keep
// it (the page stores its folder in the browser's storage), and the save has
// failed. After a task file has been read completely: the host may note it.
bool KeepSavedFile(const std::string& name);
void NoteReadFile(const std::string& name);

namespace window {

// Makes the SDL window host current; it opens its window with initgraph.
void Install();

}  // namespace window

namespace web {

// Makes the web page's host current (the browser build only), as at the
// page's load: also before a new run after the program's end.
void Install();

}  // namespace web

namespace headless {

struct OutOfInput : std::runtime_error {
  OutOfInput() : std::runtime_error("the program waits for a key, but the script has none left") {}
};

// The program polls on and on for input while the user does nothing, and a
// real host would never sleep: a fault of the program or of the input queue.
struct Restless : std::runtime_error {
  Restless() : std::runtime_error("the program polls for input without end and never sleeps") {}
};

struct Tone {
  std::uint32_t start_ms;   // virtual time at sound()
  std::uint32_t length_ms;  // virtual time until nosound()
  unsigned frequency;
};

struct DrawnText {
  int x, y, color;
  std::string text;
  std::uint32_t at_ms;  // virtual time of the drawing
};

struct Options {
  bool mouse_present = true;                  // does the mouse driver answer reset with 65535?
  const char* graphics_failure = nullptr;     // when set, initgraph fails with this reason
  const char* stroked_font_folder = nullptr;  // where the stroked fonts are; null: the installed ones
  bool keep_saved_files = true;               // does KeepSavedFile keep them (the page's storage)?
};

// Makes the headless host current and resets it: black screen, empty scripts,
// clock 0, no tones, empty terminal, mouse driver reset state, text mode.
void Install(const Options& options = {});

// Scripted input, applied one item per poll of the keyboard or the mouse.
void Keys(std::string_view codes);  // each byte one key code, as getch returns it
void Key(int code);                 // one key code (13 Enter, 27 Esc, 8 Backspace...)
void ExtendedKey(int scan_code);    // 0, then the scan code
void MouseMove(int x, int y);
void MouseDown(int x, int y, int button = 1);  // button mask: 1 left, 2 right, 4 middle
void MouseUp(int x, int y, int button = 1);
void Click(int x, int y);  // MouseDown then MouseUp at (x, y)
// The user does nothing for ms of virtual time; what follows, up to the next
// pause, comes all at once when it ends (see headless.cpp).
void Pause(unsigned ms);
void CloseWindow();                      // the user closes the window
void HandFile(const std::string& name);  // the user hands over a task file
bool ScriptEmpty();

// The names KeepSavedFile and NoteReadFile were given since Install.
std::vector<std::string> KeptSavedFiles();
std::vector<std::string> ReadFiles();

// What happened.
int Pixel(int x, int y);
std::uint32_t Now();  // virtual milliseconds since Install
const std::vector<Tone>& Tones();
// The texts drawn since Install or ForgetDrawnTexts, oldest first; only the
// most recent few thousand are kept.
std::vector<DrawnText> DrawnTexts();
void ForgetDrawnTexts();
std::string TerminalText();  // everything cprintf wrote, clrscr marked as "\f"
bool GraphicsOn();
bool MouseCursorShown();
std::vector<std::uint8_t> ScreenPng();  // the 640 x 480 screen in its palette colours, as a PNG
std::string ScreenPngError();           // why ScreenPng gave nothing: libpng missing or lacking a function
bool SavePng(const std::string& path);  // that PNG written plainly, for tests
// The picture as a window shows it, the mouse arrow included, as a binary PPM.
bool SaveShownPicture(const std::string& path);

}  // namespace headless
