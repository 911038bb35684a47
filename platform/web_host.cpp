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
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_impl.h"
#include "platform/keymap_dom.h"
#include "platform/mouse_driver.h"
#include "platform/picture.h"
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
}

namespace platform {
namespace {

// An idle poll sleeps at most this long without an event; any event wakes it.
constexpr int kIdleWait = 1000;
// Keys beyond this many unread ones are dropped, as a full keyboard buffer does.
constexpr std::size_t kKeyQueueLimit = 64;
constexpr std::size_t kMouseQueueLimit = 256;

struct PointerEvent {
  enum Kind { kMove, kDown, kUp, kLeave } kind;
  int x, y;
  unsigned mask;
};

class WebHost final : public Host {
 public:
  // Emscripten's C library starts with the file mask 0777, which would make
  // every saved task unreadable; 022 as a Unix login gives.
  WebHost() { ::umask(022); }

  bool OpenGraphics(std::string* /*reason*/) override {
    web_open_graphics();
    graphics_ = true;
    framebuffer.changed = true;
    return true;
  }

  void CloseGraphics() override {
    graphics_ = false;
    keys_.clear();
    pointer_events_.clear();
    web_close_graphics();
  }

  void ClearText() override { web_clear_text(); }
  void WriteText(std::string_view text) override {
    web_write_text(text.data(), static_cast<int>(text.size()));
  }

  bool KeyWaiting() override {
    pointer_polls_in_a_row_ = 0;
    Present();
    if (keys_.empty() && pointer_events_.empty() && handed_.empty()) web_wait(kIdleWait, 1, 1);
    return !keys_.empty();
  }

  int ReadKey() override {
    pointer_polls_in_a_row_ = 0;
    // Pointer events wait for the driver's next poll.
    while (keys_.empty()) {
      Present();
      web_wait(kIdleWait, 1, 1);
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }

  // The page keeps no typed input beyond the key queue.
  void FlushInput() override {}

  void StartTone(unsigned hz) override { web_tone_start(hz); }
  void StopTone() override { web_tone_stop(); }

  void Wait(unsigned ms) override {
    const double end = web_now() + ms;
    Present();
    for (double now = web_now(); now < end; now = web_now())
      web_wait(static_cast<int>(end - now + 0.999), 0, 0);
  }

  Pointer PollPointer() override {
    Present();
    // Only a loop that polls the mouse alone, like the wait for the release
    // of a button, sleeps here: the event loop's own poll comes right after
    // its look at the keyboard and never waits.
    if (++pointer_polls_in_a_row_ >= 2 && keys_.empty() && pointer_events_.empty())
      web_wait(kIdleWait, 1, 0);
    Pointer p = pointer_;
    pointer_.moved = false;
    change_unseen_ = false;
    ApplyPointerEvents();
    return p;
  }

  // A page cannot move the user's pointer; the drawn arrow goes there.
  void WarpPointer(int x, int y) override {
    pointer_.x = x;
    pointer_.y = y;
    pointer_.moved = false;
  }

  bool TakeHandedFile(std::string* name) override {
    if (handed_.empty()) return false;
    *name = handed_.front();
    handed_.pop_front();
    return true;
  }

  void AddKeys(const std::vector<int>& codes) {
    if (!graphics_) return;
    for (int code : codes)
      if (keys_.size() < kKeyQueueLimit) keys_.push_back(code);
  }

  void AddPointerEvent(const PointerEvent& e) {
    if (!graphics_) return;
    if (pointer_events_.size() >= kMouseQueueLimit) pointer_events_.pop_front();
    pointer_events_.push_back(e);
    ApplyPointerEvents();
  }

  void AddHandedFile(std::string name) { handed_.push_back(std::move(name)); }

 private:
  void Present() {
    if (!graphics_ || !framebuffer.changed) return;
    ConvertFrame(framebuffer, frame_, kScreenWidth, PixelOrder::kRgba);
    web_present(frame_);
    framebuffer.changed = false;
  }

  // A quick click puts its press and its release between two polls of the
  // driver; each button change waits here until a poll has reported the one
  // before it, so that the program sees every press.
  void ApplyPointerEvents() {
    while (!pointer_events_.empty()) {
      const PointerEvent& e = pointer_events_.front();
      if (e.kind == PointerEvent::kDown || e.kind == PointerEvent::kUp) {
        if (change_unseen_) return;
        if (e.kind == PointerEvent::kDown)
          pointer_.buttons |= e.mask;
        else
          pointer_.buttons &= ~e.mask;
        change_unseen_ = e.mask != 0;
      }
      if (e.kind != PointerEvent::kLeave) {
        pointer_.x = e.x;
        pointer_.y = e.y;
        pointer_.moved = true;
      }
      pointer_events_.pop_front();
    }
  }

  bool graphics_ = false;
  std::deque<int> keys_;
  std::deque<PointerEvent> pointer_events_;
  std::deque<std::string> handed_;
  Pointer pointer_{false, kScreenWidth / 2, kScreenHeight / 2, 0};
  bool change_unseen_ = false;
  int pointer_polls_in_a_row_ = 0;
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

// In the browser the page is the program's window.
Host& WindowHost() { return ThePage(); }

}  // namespace platform

// The page's calls into the program.
extern "C" {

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

// kind 0 move, 1 press, 2 release, 3 the pointer left the picture; (x, y) in
// picture pixels; button as the DOM numbers it (0 left, 1 middle, 2 right).
EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, int x, int y, int button) {
  using platform::PointerEvent;
  const unsigned mask = button == 0 ? 1u : button == 2 ? 2u : button == 1 ? 4u : 0u;
  static constexpr PointerEvent::Kind kKinds[] = {PointerEvent::kMove, PointerEvent::kDown,
                                                  PointerEvent::kUp, PointerEvent::kLeave};
  if (kind < 0 || kind > 3) return;
  platform::ThePage().AddPointerEvent({kKinds[kind], x, y, mask});
}

// The name in the second text buffer: a task file the page has put into the
// program's folder.
EMSCRIPTEN_KEEPALIVE void web_hand_file() { platform::ThePage().AddHandedFile(platform::text_buffer[1]); }

// Where the driver draws its arrow, for the page's tests: x, y, shown.
EMSCRIPTEN_KEEPALIVE int web_cursor(int which) {
  int x, y;
  platform::MouseCursorPosition(&x, &y);
  return which == 0 ? x : which == 1 ? y : platform::MouseCursorVisible() ? 1 : 0;
}

}  // extern "C"
