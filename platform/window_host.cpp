// The window host: an SDL2 window that shows the framebuffer scaled by a
// whole factor with borders, keys from SDL's keyboard and text events, the
// pointer for the mouse driver, the speaker as an SDL audio square wave, and
// the terminal as the text screen before and after graphics mode.
//
// Video and audio are separate subsystems: the audio device opens at the
// first tone and a machine without one runs silent. The framebuffer stays 4
// bits deep; SDL cannot show palette textures, so every present converts it
// through a 16-entry ARGB table into one streaming texture.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <thread>

#include "platform/host_impl.h"
#include "platform/keymap_sdl.h"
#include "platform/letterbox.h"
#include "platform/mouse_driver.h"
#include "platform/screen_state.h"
#include "platform/terminal.h"
#include "platform/tones.h"
#include "platform/window_rules.h"

namespace platform {
namespace {

// Presents at most this often while the picture keeps changing.
constexpr std::uint32_t kPresentInterval = 16;
// An idle poll sleeps on the event queue at most this long.
constexpr int kIdleWait = 10;
// Keys beyond this many unread ones are dropped, as a full keyboard buffer does.
constexpr std::size_t kKeyQueueLimit = 64;
constexpr int kSampleRate = 44100;
// Mouse events waiting for the driver's polls; the oldest go first.
constexpr std::size_t kMouseQueueLimit = 256;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

std::uint32_t Milliseconds() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

class WindowHostImpl final : public Host {
 public:
  ~WindowHostImpl() override {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  }

  bool OpenGraphics(std::string* reason) override {
    terminal::Restore();
    // Only real window systems, so that SDL reports why none is reachable
    // instead of falling back to a driver that draws nowhere.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      *reason = SDL_GetError();
      return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!ShowsAWindow(driver, std::getenv("SDL_VIDEODRIVER") != nullptr)) {
      *reason = std::string("no window system reachable (SDL video driver \"") +
                (driver ? driver : "none") + "\")";
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A 640 x 480 picture presented only when it changed needs no graphics
    // card: SDL's own renderer scales it in a few milliseconds, and leaving
    // OpenGL out keeps the process at a tenth of the memory (the GL drivers
    // alone are 90 MB). The environment can still ask for another renderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = InitialScale(usable.w, usable.h);
    window_.reset(SDL_CreateWindow("VESTRIN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kScreenWidth * scale, kScreenHeight * scale,
                                   SDL_WINDOW_RESIZABLE));
    if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_ && window_)
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (renderer_)
      texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight));
    if (!texture_) {
      *reason = SDL_GetError();
      CloseGraphics();
      return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), kScreenWidth, kScreenHeight);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    graphics_ = true;
    must_present_ = true;
    return true;
  }

  void CloseGraphics() override {
    graphics_ = false;
    texture_.reset();
    renderer_.reset();
    window_.reset();
    keys_.clear();
    mouse_events_.clear();
    change_unseen_ = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void ClearText() override { terminal::Clear(); }
  void WriteText(std::string_view text) override { terminal::Write(text); }

  bool KeyWaiting() override {
    pointer_polls_in_a_row_ = 0;
    if (!graphics_) return terminal::KeyWaiting();
    const bool happened = Pump() || framebuffer.changed;
    PresentIfDue();
    if (keys_.empty() && !happened && !framebuffer.changed) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, kIdleWait)) {
        Handle(e);
        Pump();
        PresentIfDue();
      }
    }
    return !keys_.empty();
  }

  int ReadKey() override {
    pointer_polls_in_a_row_ = 0;
    if (!graphics_) return terminal::ReadKey();
    for (;;) {
      Pump();
      PresentIfDue();
      if (!keys_.empty()) break;
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, kIdleWait)) Handle(e);
      if (!graphics_) return terminal::ReadKey();  // the window was closed meanwhile
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
  }

  void FlushInput() override {
    if (!graphics_) terminal::DropTypedInput();
  }

  void StartTone(unsigned hz) override {
    if (!OpenAudio()) return;
    SDL_LockAudioDevice(audio_);
    tones_.Start(hz, Milliseconds());
    SDL_UnlockAudioDevice(audio_);
  }

  void StopTone() override {
    if (audio_ == 0) return;
    SDL_LockAudioDevice(audio_);
    tones_.Stop(Milliseconds());
    SDL_UnlockAudioDevice(audio_);
  }

  void Wait(unsigned ms) override {
    const std::uint32_t end = Milliseconds() + ms;
    if (!graphics_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      return;
    }
    for (std::uint32_t now = Milliseconds(); graphics_ && now < end; now = Milliseconds()) {
      Pump();
      PresentIfDue();
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min<std::uint32_t>(end - now, kIdleWait))))
        Handle(e);
    }
  }

  Pointer PollPointer() override {
    if (graphics_) {
      const bool happened = Pump() || framebuffer.changed || pointer_.moved;
      PresentIfDue();
      // A loop that only polls the mouse, like the wait for the release of a
      // button, must not spin a processor: from the second poll in a row
      // without a look at the keyboard it waits as kbhit does, and any event
      // wakes it. The event loop's own poll, between reading a key and
      // serving it, never waits.
      if (++pointer_polls_in_a_row_ >= 2 && !happened && keys_.empty() && mouse_events_.empty()) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, kIdleWait)) {
          Handle(e);
          Pump();
          PresentIfDue();
        }
      }
    }
    Pointer p = pointer_;
    pointer_.moved = false;
    change_unseen_ = false;
    ApplyMouseEvents();
    return p;
  }

  void WarpPointer(int x, int y) override {
    pointer_.x = x;
    pointer_.y = y;
    pointer_.moved = false;
    if (!graphics_) return;
    const Letterbox box = WindowBox();
    const int scale_num = WindowScaleNumerator(), scale_den = OutputScaleNumerator();
    const int wx = (box.x + x * box.scale + box.scale / 2) * scale_num / scale_den;
    const int wy = (box.y + y * box.scale + box.scale / 2) * scale_num / scale_den;
    // The motion event of the warp maps back to the same picture pixel.
    SDL_WarpMouseInWindow(window_.get(), wx, wy);
  }

 private:
  // Window sizes and renderer output can differ on high-density displays;
  // the picture is placed in output pixels, events come in window points.
  int WindowScaleNumerator() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return std::max(w, 1);
  }
  int OutputScaleNumerator() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return std::max(w, 1);
  }
  Letterbox WindowBox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return FitPicture(w, h);
  }

  void PointerAt(int wx, int wy) {
    const int num = OutputScaleNumerator(), den = WindowScaleNumerator();
    int px, py;
    WindowToPicture(WindowBox(), wx * num / den, wy * num / den, &px, &py);
    pointer_.x = px;
    pointer_.y = py;
    pointer_.moved = true;
  }

  // Takes every waiting event; true when there was one. One pump of the
  // window system per call: SDL_PollEvent would ask the X server again for
  // every event it returns, which an idle program does a hundred times a second.
  bool Pump() {
    if (!graphics_) return false;
    SDL_PumpEvents();
    bool any = false;
    SDL_Event e;
    while (graphics_ && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      Handle(e);
      any = true;
    }
    return any;
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        Close();
        return;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          Close();
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   e.window.event == SDL_WINDOWEVENT_RESIZED) {
          must_present_ = true;
        }
        return;
      case SDL_KEYDOWN:
        if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
            (e.key.keysym.mod & KMOD_ALT) != 0) {
          if (e.key.repeat == 0) ToggleFullScreen();
          return;
        }
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (mouse_events_.size() >= kMouseQueueLimit) mouse_events_.pop_front();
        mouse_events_.push_back(e);
        ApplyMouseEvents();
        return;
      default:
        break;
    }
    for (int code : translator_.Translate(e))
      if (keys_.size() < kKeyQueueLimit) keys_.push_back(code);
  }

  // A quick click puts its press and its release between two polls of the
  // driver; each button change waits here until a poll has reported the one
  // before it, so that the program sees every press.
  void ApplyMouseEvents() {
    while (!mouse_events_.empty()) {
      const SDL_Event& e = mouse_events_.front();
      if (e.type == SDL_MOUSEMOTION) {
        PointerAt(e.motion.x, e.motion.y);
      } else {
        if (change_unseen_) return;
        PointerAt(e.button.x, e.button.y);
        const unsigned mask = DriverButton(e.button.button);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          pointer_.buttons |= mask;
        else
          pointer_.buttons &= ~mask;
        change_unseen_ = mask != 0;
      }
      mouse_events_.pop_front();
    }
  }

  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    must_present_ = true;
  }

  void Close() {
    if (void (*handler)() = WindowCloseHandler()) handler();
  }

  void PresentIfDue() {
    if (!graphics_ || !(framebuffer.changed || must_present_)) return;
    const std::uint32_t now = Milliseconds();
    if (!must_present_ && now - last_present_ < kPresentInterval) return;
    Present();
    last_present_ = now;
  }

  void Present() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) == 0) {
      ConvertFrame(framebuffer, static_cast<std::uint32_t*>(pixels), pitch / 4);
      SDL_UnlockTexture(texture_.get());
    }
    const Letterbox box = WindowBox();
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dst);
    SDL_RenderPresent(renderer_.get());
    framebuffer.changed = false;
    must_present_ = false;
  }

  static void AudioCallback(void* self, Uint8* stream, int bytes) {
    auto* host = static_cast<WindowHostImpl*>(self);
    host->tones_.Render(reinterpret_cast<std::int16_t*>(stream), bytes / 2, host->sample_rate_);
  }

  bool OpenAudio() {
    if (audio_ != 0) return true;
    if (audio_failed_) return false;
    audio_failed_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    sample_rate_ = have.freq;
    audio_failed_ = false;
    SDL_PauseAudioDevice(audio_, 0);
    return true;
  }

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  bool graphics_ = false;
  bool must_present_ = false;
  std::uint32_t last_present_ = 0;
  std::deque<int> keys_;
  KeyTranslator translator_;
  Pointer pointer_{false, kScreenWidth / 2, kScreenHeight / 2, 0};
  std::deque<SDL_Event> mouse_events_;
  bool change_unseen_ = false;
  int pointer_polls_in_a_row_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  bool audio_failed_ = false;
  int sample_rate_ = kSampleRate;
  ToneTrack tones_;
};

}  // namespace

Host& WindowHost() {
  static WindowHostImpl host;
  return host;
}

}  // namespace platform
