// The headless host: a virtual clock, recorded tones and terminal text, and a
// script of keys and mouse events that the program's polls consume one item
// at a time, so a test sees the program as a user at a very fast keyboard.
//
// Each poll (kbhit, every round of getch, mouse function 3) applies at most
// one scripted item. A keyboard poll leaves a mouse item at the head of the
// script for the mouse poll that normally follows it in the same pass, but
// takes it on the second keyboard poll in a row, so a loop that reads only
// keys still gets past it.
#include <deque>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/host_impl.h"
#include "platform/mouse_driver.h"
#include "platform/screen_state.h"

namespace headless {
namespace {

// A release-wait loop polls the mouse without end; this many polls in a row
// with nothing scripted mean the script is used up.
constexpr unsigned kIdlePollLimit = 100000;

// Enough for what one command draws; a long storm keeps only its last texts.
constexpr std::size_t kDrawnTextLimit = 4096;

struct Item {
  enum Kind { kKey, kMove, kDown, kUp, kClose } kind;
  int code;  // the key code or the button mask
  int x, y;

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

  bool KeyWaiting() override {
    if (keys_.empty() && script_.empty()) throw OutOfInput();
    KeyboardPoll();
    return !keys_.empty();
  }

  int ReadKey() override {
    while (keys_.empty()) {
      if (script_.empty()) throw OutOfInput();
      KeyboardPoll();
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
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
  void Wait(unsigned ms) override { now_ += ms; }

  platform::Pointer PollPointer() override {
    if (script_.empty()) {
      if (++idle_polls_ >= kIdlePollLimit) {
        idle_polls_ = 0;
        throw OutOfInput();
      }
    } else {
      ApplyNext();
    }
    const platform::Pointer p{moved_, x_, y_, buttons_};
    moved_ = false;
    return p;
  }

  void WarpPointer(int x, int y) override {
    x_ = x;
    y_ = y;
    moved_ = false;
  }

  void NoteText(int x, int y, int color, const char* text) override {
    if (texts_.size() >= kDrawnTextLimit) texts_.pop_front();
    texts_.push_back({x, y, color, text, now_});
  }
  std::vector<DrawnText> Texts() const { return {texts_.begin(), texts_.end()}; }
  void ForgetTexts() { texts_.clear(); }

 private:
  void KeyboardPoll() {
    if (script_.empty()) return;
    if (script_.front().IsMouse() && !passed_mouse_item_) {
      passed_mouse_item_ = true;
      return;
    }
    ApplyNext();
  }

  void ApplyNext() {
    const Item item = script_.front();
    script_.pop_front();
    passed_mouse_item_ = false;
    idle_polls_ = 0;
    switch (item.kind) {
      case Item::kKey:
        keys_.push_back(item.code);
        return;
      case Item::kMove:
        break;
      case Item::kDown:
        buttons_ |= static_cast<unsigned>(item.code);
        break;
      case Item::kUp:
        buttons_ &= ~static_cast<unsigned>(item.code);
        break;
      case Item::kClose:
        if (void (*handler)() = platform::WindowCloseHandler()) handler();
        return;
    }
    x_ = item.x;
    y_ = item.y;
    moved_ = true;
  }

  Options options_;
  std::deque<Item> script_;
  std::deque<int> keys_;
  bool passed_mouse_item_ = false;
  unsigned idle_polls_ = 0;
  int x_ = 0, y_ = 0;
  unsigned buttons_ = 0;
  bool moved_ = false;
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

void CloseWindow() { TheHost().Add({Item::kClose, 0, 0, 0}); }

bool ScriptEmpty() { return TheHost().ScriptEmpty(); }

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

bool SavePng(const std::string& path) { return platform::WriteScreenPng(path); }

}  // namespace headless
