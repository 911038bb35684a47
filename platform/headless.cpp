// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The headless host: a virtual clock, recorded tones and terminal text, and a
// script of keys and mouse events that the program's polls consume one item
// at a time, so a test sees the program as a user at a very fast keyboard.
//
// Each poll (kbhit, every round of getch, mouse function 3) applies at most
// one scripted item. A keyboard poll leaves a mouse item at the head of the
// script for the mouse poll that normally follows it in the same pass, but
// takes it on the second keyboard poll in a row, so a loop that reads only
// keys still gets past it. The mouse items go through the same PointerRules
// as the window's events, and the keys, the pointer and the handed files
// wait in the same InputQueue as in the window and the page.
//
// A pause is the user doing nothing for a while of virtual time. A delay of
// the program lets it pass; a poll that waits for the user (kbhit, getch, a
// mouse poll after a mouse poll) ends it at once. The items after it, up to
// the next pause, then come all together, between two polls, as from a quick
// hand: a click after a pause that ends during a message is made during the
// message. A keyboard poll that finds no key ends a pause only when the
// queue lets the real hosts sleep there; one that may not sleep is the
// program polling on without rest while the user does nothing, which a real
// host would spend a processor on: after kIdlePollLimit such polls in a row
// the host throws Restless.
//
// Sections: the script's items; HeadlessHost (graphics, keys, tones, the
// clock, the pointer, handed files, then the polls that apply the script);
// the calls of tests (Install, the keys, the mouse, pauses and handed files,
// Pixel, the pictures).
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host_impl.h"
#include "platform/input_queue.h"
#include "platform/mouse_driver.h"
#include "platform/picture.h"
#include "platform/pointer_rules.h"
#include "platform/screen_state.h"

namespace headless {
namespace {

// A release-wait loop polls the mouse without end; this many polls in a row
// with nothing scripted mean the script is used up. As many keyboard polls in
// a row that may not sleep while the user pauses mean the program spins.
constexpr unsigned kIdlePollLimit = 100000;

// Enough for what one command draws; a long storm keeps only its last texts.
constexpr std::size_t kDrawnTextLimit = 4096;

struct Item {
  enum Kind { kKey, kMove, kDown, kUp, kClose, kPause, kHandFile } kind;
  int code;  // the key code, the button mask, or the milliseconds left of a pause
  int x, y;
  std::string name = {};  // of a handed file

  bool IsMouse() const { return kind == kMove || kind == kDown || kind == kUp; }
};

class HeadlessHost final : public platform::Host {
 public:
  void Reset(const Options& options) {
    *this = HeadlessHost{};
    options_ = options;
  }

  void Add(const Item& item) { script_.push_back(item); }
  bool ScriptEmpty() const { return script_.empty(); }
  std::uint32_t Now() const { return now_; }
  const std::string& Terminal() const { return terminal_; }

  const std::vector<Tone>& Tones() {
    if (tone_on_) tones_.back().length_ms = now_ - tones_.back().start_ms;
    return tones_;
  }

  bool OpenGraphics(std::string* reason) override {
    if (options_.graphics_failure) {
      *reason = options_.graphics_failure;
      return false;
    }
    return true;
  }
  void CloseGraphics() override {}

  void ClearText() override { terminal_ += '\f'; }
  void WriteText(std::string_view text) override { terminal_ += text; }

  // A kbhit that throws OutOfInput sleeps there: the next one, once a test
  // has scripted more and goes on, is the same poll waking up.
  bool KeyWaiting() override {
    if (!resuming_kbhit_) input_.KeyboardPoll();
    resuming_kbhit_ = true;
    if (!input_.HasKey() && script_.empty()) throw OutOfInput();
    KeyboardPoll();
    // The script has ended with this poll, and the program would now sleep
    // until the user does something more.
    if (!input_.HasKey() && script_.empty() && input_.MaySleep(platform::MouseRange())) throw OutOfInput();
    resuming_kbhit_ = false;
    return input_.HasKey();
  }

  int ReadKey() override {
    resuming_kbhit_ = false;
    input_.KeyWanted();
    while (!input_.HasKey()) {
      if (script_.empty()) throw OutOfInput();
      KeyboardPoll();
    }
    return input_.TakeKey();
  }

  // Typed keys are scripted, never buffered by a terminal: nothing to drop.
  void FlushInput() override {}

  void StartTone(unsigned hz) override {
    StopTone();
    tones_.push_back({now_, 0, hz});
    tone_on_ = true;
  }
  void StopTone() override {
    if (!tone_on_) return;
    tones_.back().length_ms = now_ - tones_.back().start_ms;
    tone_on_ = false;
  }
  // The user's pauses run on while the program waits; what comes after one
  // that ends meanwhile is done during the wait.
  void Wait(unsigned ms) override {
    resuming_kbhit_ = false;
    input_.Busy();
    unsigned left = ms;
    while (!script_.empty() && script_.front().kind == Item::kPause &&
           static_cast<unsigned>(script_.front().code) <= left) {
      left -= static_cast<unsigned>(script_.front().code);
      now_ += static_cast<unsigned>(script_.front().code);
      script_.pop_front();
      ApplyBurst();
    }
    if (!script_.empty() && script_.front().kind == Item::kPause)
      script_.front().code -= static_cast<int>(left);
    now_ += left;
  }

  platform::Pointer PollPointer() override {
    resuming_kbhit_ = false;
    input_.PointerPoll();
    const bool again = input_.PointerPollsInARow() >= 2;
    if (script_.empty()) {
      if (++idle_polls_ >= kIdlePollLimit) {
        idle_polls_ = 0;
        throw OutOfInput();
      }
    } else if (script_.front().kind == Item::kPause) {
      // The poll of the main loop's pass goes straight on to the commands;
      // only the wait for a release waits for the user.
      if (again) EndPause();
    } else {
      ApplyNext();
    }
    return input_.pointer.Poll(platform::MouseRange());
  }

  void WarpPointer(int x, int y) override { input_.pointer.Warp(x, y); }

  void NoteText(int x, int y, int color, const char* text) override {
    if (texts_.size() >= kDrawnTextLimit) texts_.pop_front();
    texts_.push_back({x, y, color, text, now_});
  }
  bool TakeHandedFile(std::string* name) override { return input_.TakeHandedFile(name); }

  bool KeepSavedFile(const std::string& name) override {
    kept_.push_back(name);
    return options_.keep_saved_files;
  }
  void NoteReadFile(const std::string& name) override { read_.push_back(name); }
  const std::vector<std::string>& Kept() const { return kept_; }
  const std::vector<std::string>& Read() const { return read_; }

  std::vector<DrawnText> Texts() const { return {texts_.begin(), texts_.end()}; }
  void ForgetTexts() { texts_.clear(); }

 private:
  void KeyboardPoll() {
    if (script_.empty()) return;
    if (script_.front().kind == Item::kPause) {
      if (input_.MaySleep(platform::MouseRange())) {
        restless_polls_ = 0;
        EndPause();
      } else if (++restless_polls_ >= kIdlePollLimit) {
        restless_polls_ = 0;
        throw Restless();
      }
      return;
    }
    if (script_.front().IsMouse() && !passed_mouse_item_) {
      passed_mouse_item_ = true;
      return;
    }
    ApplyNext();
  }

  // The program waits for the user, who ends the pause at once.
  void EndPause() {
    now_ += static_cast<unsigned>(script_.front().code);
    script_.pop_front();
    ApplyBurst();
  }

  void ApplyBurst() {
    while (!script_.empty() && script_.front().kind != Item::kPause) ApplyNext();
  }

  void ApplyNext() {
    const Item item = script_.front();
    script_.pop_front();
    passed_mouse_item_ = false;
    idle_polls_ = 0;
    const unsigned mask = static_cast<unsigned>(item.code);
    switch (item.kind) {
      case Item::kKey:
        input_.AddKey(item.code);
        return;
      case Item::kMove:
        input_.pointer.Moved(item.x, item.y);
        return;
      case Item::kDown:
        input_.pointer.Pressed(mask, item.x, item.y);
        return;
      case Item::kUp:
        input_.pointer.Released(mask, item.x, item.y);
        return;
      case Item::kClose:
        if (void (*handler)() = platform::WindowCloseHandler()) handler();
        return;
      case Item::kHandFile:
        input_.HandFile(item.name);
        return;
      case Item::kPause:
        return;
    }
  }

  Options options_;
  std::deque<Item> script_;
  platform::InputQueue input_{0, 0};
  std::vector<std::string> kept_, read_;
  bool passed_mouse_item_ = false;
  unsigned idle_polls_ = 0;
  unsigned restless_polls_ = 0;
  bool resuming_kbhit_ = false;
  std::uint32_t now_ = 0;
  std::vector<Tone> tones_;
  bool tone_on_ = false;
  std::string terminal_;
  std::deque<DrawnText> texts_;
};

HeadlessHost& TheHost() {
  static HeadlessHost host;
  return host;
}

}  // namespace

void Install(const Options& options) {
  TheHost().Reset(options);
  platform::SetHost(&TheHost());
  platform::SetStrokedFontFolder(options.stroked_font_folder ? options.stroked_font_folder : "");
  platform::ResetGraphics();
  platform::ResetMouseDriver(options.mouse_present);
}

void Keys(std::string_view codes) {
  for (char c : codes) Key(static_cast<unsigned char>(c));
}

void Key(int code) { TheHost().Add({Item::kKey, code, 0, 0}); }

void ExtendedKey(int scan_code) {
  Key(0);
  Key(scan_code);
}

void MouseMove(int x, int y) { TheHost().Add({Item::kMove, 0, x, y}); }

void MouseDown(int x, int y, int button) { TheHost().Add({Item::kDown, button, x, y}); }

void MouseUp(int x, int y, int button) { TheHost().Add({Item::kUp, button, x, y}); }

void Click(int x, int y) {
  MouseDown(x, y);
  MouseUp(x, y);
}

void Pause(unsigned ms) { TheHost().Add({Item::kPause, static_cast<int>(ms), 0, 0}); }

void CloseWindow() { TheHost().Add({Item::kClose, 0, 0, 0}); }

void HandFile(const std::string& name) { TheHost().Add({Item::kHandFile, 0, 0, 0, name}); }

bool ScriptEmpty() { return TheHost().ScriptEmpty(); }

std::vector<std::string> KeptSavedFiles() { return TheHost().Kept(); }

std::vector<std::string> ReadFiles() { return TheHost().Read(); }

int Pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return platform::framebuffer.pixels[y][x];
}

std::uint32_t Now() { return TheHost().Now(); }

const std::vector<Tone>& Tones() { return TheHost().Tones(); }

std::vector<DrawnText> DrawnTexts() { return TheHost().Texts(); }

void ForgetDrawnTexts() { TheHost().ForgetTexts(); }

std::string TerminalText() { return TheHost().Terminal(); }

bool GraphicsOn() { return platform::GraphicsModeOn(); }

bool MouseCursorShown() { return platform::MouseCursorVisible(); }

std::vector<std::uint8_t> ScreenPng() { return platform::EncodeScreenPng(); }

std::string ScreenPngError() { return platform::PngLibraryError(); }

bool SavePng(const std::string& path) { return platform::WriteScreenPng(path); }

bool SaveShownPicture(const std::string& path) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  platform::ConvertFrame(platform::framebuffer, argb.data(), kScreenWidth);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) return false;
  std::fprintf(f.get(), "P6\n%d %d\n255\n", kScreenWidth, kScreenHeight);
  std::vector<unsigned char> rgb;
  rgb.reserve(argb.size() * 3);
  for (std::uint32_t p : argb) {
    rgb.push_back(static_cast<unsigned char>(p >> 16));
    rgb.push_back(static_cast<unsigned char>(p >> 8));
    rgb.push_back(static_cast<unsigned char>(p));
  }
  return std::fwrite(rgb.data(), 1, rgb.size(), f.get()) == rgb.size() && std::fflush(f.get()) == 0;
}

}  // namespace headless
