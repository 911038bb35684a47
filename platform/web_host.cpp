// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The page's host: the program in a web browser, compiled by Emscripten. The
// framebuffer goes to a <canvas> through the palette, the page's keyboard and
// pointer events come in through the shared translations, tones are Web
// Audio square waves, and the terminal is a text area under the picture.
//
// The program's blocking loops (kbhit, getch, delay, the wait for a button's
// release) stay as they are: every wait hands control back to the browser
// through Asyncify and sleeps until an event or its time comes, so an idle
// program costs no processor. The page's script (web_page.js) calls the
// exported functions below from its event handlers while the program sleeps;
// they only queue what happened.
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/host_impl.h"
#include "platform/input_queue.h"
#include "platform/keymap_dom.h"
#include "platform/mouse_driver.h"
#include "platform/picture.h"
#include "platform/pointer_rules.h"
#include "platform/screen_state.h"

// The page's side, in web_host.js.
extern "C" {
void web_open_graphics();
void web_close_graphics();
void web_clear_text();
void web_write_text(const char* text, int length);
void web_present(const std::uint32_t* rgba);
// Sleeps until ms have passed (no limit when negative) or, with wake_on_input,
// until an input event comes; idle tells the page that the program waits for
// input with none pending.
void web_wait(int ms, int wake_on_input, int idle);
double web_now();
void web_tone_start(unsigned hz);
void web_tone_stop();
void web_show_system_pointer(int shown);
// The folder stored with the saved file in it and the file offered for
// download; 0 when the browser did not store it. Sleeps until it is done.
int web_keep_saved_file(const char* name);
// A task file read completely: the page remembers its bytes as the last kept.
void web_note_read_file(const char* name);
}

namespace platform {
namespace {

// A poll that waits for the user sleeps until an event comes; any event
// wakes it, and nothing else is due while the program waits.
constexpr int kNoLimit = -1;

class WebHost final : public Host {
 public:
  // Emscripten's C library starts with the file mask 0777, which would make
  // every saved task unreadable; 022 as a Unix login gives.
  WebHost() { ::umask(022); }

  void Reset() {
    graphics_ = false;
    input_ = InputQueue{kScreenWidth / 2, kScreenHeight / 2};
    system_pointer_shown_ = false;
  }

  bool OpenGraphics(std::string* /*reason*/) override {
    web_open_graphics();
    graphics_ = true;
    framebuffer.changed = true;
    return true;
  }

  void CloseGraphics() override {
    graphics_ = false;
    input_.DropKeys();
    web_close_graphics();
  }

  void ClearText() override { web_clear_text(); }
  void WriteText(std::string_view text) override {
    web_write_text(text.data(), static_cast<int>(text.size()));
  }

  // Whatever input waits that the loop does not read, a wait for a key
  // gives control back to the browser (the queue's MaySleep): a loop that
  // never did would freeze the page.
  bool KeyWaiting() override {
    input_.KeyboardPoll();
    Present();
    if (input_.MaySleep(MouseRange())) web_wait(kNoLimit, 1, 1);
    return input_.HasKey();
  }

  int ReadKey() override {
    input_.KeyWanted();
    while (!input_.HasKey()) {
      Present();
      // Without a key a getch always may sleep; asking settles the pointer
      // events it will never read.
      input_.MaySleep(MouseRange());
      web_wait(kNoLimit, 1, 1);
    }
    return input_.TakeKey();
  }

  // The page keeps no typed input beyond the key queue.
  void FlushInput() override {}

  void StartTone(unsigned hz) override { web_tone_start(hz); }
  void StopTone() override { web_tone_stop(); }

  void Wait(unsigned ms) override {
    input_.Busy();
    const double end = web_now() + ms;
    Present();
    for (double now = web_now(); now < end; now = web_now())
      web_wait(static_cast<int>(end - now + 0.999), 0, 0);
  }

  Pointer PollPointer() override {
    input_.PointerPoll();
    Present();
    // Only a loop that polls the mouse alone, like the wait for the release
    // of a button, sleeps here: the event loop's own poll comes right after
    // its look at the keyboard and never waits.
    if (input_.MaySleep(MouseRange())) web_wait(kNoLimit, 1, 0);
    const Pointer p = input_.pointer.Poll(MouseRange());
    ShowSystemPointer();
    return p;
  }

  // A page cannot move the user's pointer; the drawn arrow goes there.
  void WarpPointer(int x, int y) override { input_.pointer.Warp(x, y); }

  bool TakeHandedFile(std::string* name) override { return input_.TakeHandedFile(name); }

  // The page stores the folder and offers the file; the save fails when the
  // browser would not keep it.
  bool KeepSavedFile(const std::string& name) override { return web_keep_saved_file(name.c_str()) != 0; }
  void NoteReadFile(const std::string& name) override { web_note_read_file(name.c_str()); }

  void AddKeys(const std::vector<int>& codes) {
    if (!graphics_) return;
    for (int code : codes) input_.AddKey(code);
  }

  PointerRules& Rules() { return input_.pointer; }

  // The drawn arrow stays inside the confinement range; outside it the
  // page's own pointer shows where the user's pointer really is.
  void ShowSystemPointer() {
    const bool show = graphics_ && input_.pointer.Outside(MouseRange());
    if (show == system_pointer_shown_) return;
    web_show_system_pointer(show ? 1 : 0);
    system_pointer_shown_ = show;
  }

  void AddHandedFile(std::string name) { input_.HandFile(std::move(name)); }

 private:
  void Present() {
    if (!graphics_ || !framebuffer.changed) return;
    ConvertFrame(framebuffer, frame_, kScreenWidth, PixelOrder::kRgba);
    web_present(frame_);
    framebuffer.changed = false;
  }

  bool graphics_ = false;
  InputQueue input_{kScreenWidth / 2, kScreenHeight / 2};
  bool system_pointer_shown_ = false;
  std::uint32_t frame_[kScreenHeight * kScreenWidth];
};

WebHost& ThePage() {
  static WebHost host;
  return host;
}

// event.key and event.code of a key press, or the name of a handed file,
// written here by the page.
char text_buffer[2][256];

}  // namespace

}  // namespace platform

// Also for a new run after the end: the host, the picture and the mouse
// driver as at the page's load.
void web::Install() {
  platform::ThePage().Reset();
  platform::SetHost(&platform::ThePage());
  platform::ResetGraphics();
  platform::ResetMouseDriver(true);
}

// The page's calls into the program.
extern "C" {

// Emscripten's C library declares fallocate but has none; its file systems
// keep files in memory, where reserving space means nothing, and the writer
// takes EOPNOTSUPP as a file system without it.
int fallocate(int /*fd*/, int /*mode*/, off_t /*offset*/, off_t /*length*/) {
  errno = EOPNOTSUPP;
  return -1;
}

EMSCRIPTEN_KEEPALIVE char* web_text_buffer(int which) { return platform::text_buffer[which & 1]; }

// The modifier bits: 1 Alt, 2 Ctrl, 4 Shift, 8 NumLock, 16 AltGraph. True when
// the key means something to the program, so the page keeps it from the browser.
EMSCRIPTEN_KEEPALIVE int web_key_down(int modifiers) {
  DomModifiers m;
  m.alt = (modifiers & 1) != 0;
  m.ctrl = (modifiers & 2) != 0;
  m.shift = (modifiers & 4) != 0;
  m.num_lock = (modifiers & 8) != 0;
  m.alt_graph = (modifiers & 16) != 0;
  const std::vector<int> codes = TranslateDomKey(platform::text_buffer[0], platform::text_buffer[1], m);
  platform::ThePage().AddKeys(codes);
  return codes.empty() ? 0 : 1;
}

// kind 0 move, 1 press, 2 release; (x, y) in picture pixels, outside the
// picture too; button as the DOM numbers it (0 left, 1 middle, 2 right).
EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, int x, int y, int button) {
  const unsigned mask = button == 0 ? 1u : button == 2 ? 2u : button == 1 ? 4u : 0u;
  platform::PointerRules& rules = platform::ThePage().Rules();
  if (kind == 0) rules.Moved(x, y);
  if (kind == 1) rules.Pressed(mask, x, y);
  if (kind == 2) rules.Released(mask, x, y);
  platform::ThePage().ShowSystemPointer();
}

// The name in the second text buffer: a task file the page has put into the
// program's folder.
EMSCRIPTEN_KEEPALIVE void web_hand_file() { platform::ThePage().AddHandedFile(platform::text_buffer[1]); }

}  // extern "C"
