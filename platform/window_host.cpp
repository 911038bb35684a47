// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The window host: an SDL2 window that shows the framebuffer scaled by a
// whole factor with borders, keys from SDL's keyboard and text events, the
// pointer for the mouse driver, the speaker as an SDL audio square wave, and
// the terminal as the text screen before and after graphics mode.
//
// Video and audio are separate subsystems: the audio device opens at the
// first tone and a machine without one runs silent. The framebuffer stays 4
// bits deep; SDL cannot show palette textures, so every present converts it
// through a 16-entry ARGB table into one streaming texture.
//
// Every call of the program that looks at the keyboard, the mouse or the clock
// runs Round: take the window system's events, present what changed, and sleep
// while nothing is to be done. An idle program sleeps without a time-out, so
// it wakes only for the user or the window system; the audio device pauses
// when the last tone has played and closes a second later, since the thread of
// even a paused device wakes the process a hundred times a second.
//
// The window ends with its window system: when the X server goes away, Xlib
// calls the program's handler, which says so and ends the process at once,
// before anything (the exit handlers, the static host's SDL handles) can call
// into the dead display and wait for it forever. SIGINT, SIGTERM and SIGHUP
// are taken by the host while the window is open: the handler only notes the
// signal and wakes a thread that wakes the window's wait, and the next round
// ends the program as the window's close button does (a save in progress
// has finished by then), then by the signal.
//
// Sections: the SDL handles and QuietErrors; the end of the display and the
// stop signals; WindowHostImpl: graphics, keys,
// tones, Wait, the pointer; Round and its sleep; the scale and the letterbox;
// the events (Pump, Handle, full screen); the present; the audio device.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "i18n/i18n.h"
#include "platform/host_impl.h"
#include "platform/input_queue.h"
#include "platform/keymap_sdl.h"
#include "platform/letterbox.h"
#include "platform/mouse_driver.h"
#include "platform/pointer_rules.h"
#include "platform/screen_state.h"
#include "platform/terminal.h"
#include "platform/tones.h"
#include "platform/window_rules.h"

namespace platform {
namespace {

// Presents at most this often while the picture keeps changing.
constexpr std::uint32_t kPresentInterval = 16;
// The first round in a row that finds nothing to do sleeps at most this long;
// the next ones sleep until something happens.
constexpr int kIdleWait = 10;
constexpr int kIdleRoundsBeforeSleep = 2;
// How long the audio device stays open, paused, after the last tone, so that
// the clicks of quick commands do not open it again and again.
constexpr std::uint32_t kAudioLinger = 1000;
constexpr int kSampleRate = 44100;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// The window system's and the sound system's libraries print their own
// warnings (a missing XDG_RUNTIME_DIR, ALSA without a card) on the error
// stream; the terminal shows only the program's texts, and SDL's reason for
// a failure still comes back through SDL_GetError.
class QuietErrors {
 public:
  QuietErrors() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietErrors() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  int saved_;
};

// ---- The end of the display and the stop signals. ----

}  // namespace
}  // namespace platform

// Xlib's one call that the host needs, declared here since the header's
// macros (None, KeyPress, Bool) would clash with the program's names; the
// display is an opaque pointer to the handler, which never looks at it.
extern "C" {
using XIOErrorHandler = int (*)(void* display);
XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler);
}

namespace platform {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t stop_signal = 0;
int stop_pipe[2] = {-1, -1};
std::atomic<std::uint32_t> wake_event{0};
// Made while all is well, so that the handler has only to write it.
std::string display_lost_message;

extern "C" void OnStopSignal(int signal) {
  stop_signal = signal;
  const int saved = errno;
  const char byte = 1;
  if (write(stop_pipe[1], &byte, 1) < 0) {
    // A full pipe has a wake-up waiting already.
  }
  errno = saved;
}

// Xlib's handler of a broken connection must not return (Xlib would call
// exit), and nothing after it may touch the display: the message, then the
// end, with no exit handlers and no destructors.
extern "C" int OnDisplayLost(void* /*display*/) {
  if (write(STDERR_FILENO, display_lost_message.data(), display_lost_message.size()) < 0) {
    // Nowhere left to say it.
  }
  _exit(1);
}

// The end by the stop signal once the program has closed its window: the
// status tells the caller which signal ended it.
extern "C" void EndByStopSignal() {
  const int signal = stop_signal;
  if (signal == 0) return;
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(signal);
}

// The thread that turns a noted signal into an event, which wakes the
// window's wait; a signal handler may not call SDL itself.
void WakeOnStopSignals() {
  char byte;
  for (;;) {
    const ssize_t n = read(stop_pipe[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    SDL_Event e{};
    e.type = wake_event.load();
    SDL_PushEvent(&e);
  }
}

class StopSignals {
 public:
  void Catch() {
    if (caught_) return;
    if (stop_pipe[0] < 0) {
      if (pipe2(stop_pipe, O_CLOEXEC) != 0) return;
      // Blocked while the thread starts, so that it never runs the handler
      // in the middle of its own wait.
      sigset_t all, saved;
      sigfillset(&all);
      pthread_sigmask(SIG_BLOCK, &all, &saved);
      std::thread(WakeOnStopSignals).detach();
      pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    }
    struct sigaction a {};
    a.sa_handler = OnStopSignal;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    for (std::size_t k = 0; k < 3; ++k) sigaction(kStopSignals[k], &a, &before_[k]);
    caught_ = true;
  }
  void Release() {
    if (!caught_) return;
    for (std::size_t k = 0; k < 3; ++k) sigaction(kStopSignals[k], &before_[k], nullptr);
    caught_ = false;
  }

 private:
  bool caught_ = false;
  struct sigaction before_[3]{};
};

std::uint32_t Milliseconds() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

class WindowHostImpl final : public Host {
 public:
  ~WindowHostImpl() override { CloseAudio(); }

  bool OpenGraphics(std::string* reason) override {
    terminal::Restore();
    const QuietErrors quiet;
    // Only real window systems, so that SDL reports why none is reachable
    // instead of falling back to a driver that draws nowhere.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    // The stop signals are the host's (StopSignals), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      *reason = SDL_GetError();
      return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
      const i18n::Language before = i18n::CurrentLanguage();
      i18n::SetLanguage(i18n::LanguageFromEnvironment());
      display_lost_message =
          std::string("vestrin: ") + Tr("the connection to the display was lost; the program ends") + "\n";
      i18n::SetLanguage(before);
      XSetIOErrorHandler(OnDisplayLost);
    }
    if (wake_event.load() == 0) {
      const Uint32 type = SDL_RegisterEvents(1);
      wake_event = type != static_cast<Uint32>(-1) ? type : static_cast<Uint32>(SDL_USEREVENT);
    }
    if (!ShowsAWindow(driver, std::getenv("SDL_VIDEODRIVER") != nullptr)) {
      *reason =
          std::string("no window system reachable (SDL video driver \"") + (driver ? driver : "none") + "\")";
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
                                   kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE));
    if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_ && window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (renderer_)
      texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       kScreenWidth, kScreenHeight));
    if (!texture_) {
      *reason = SDL_GetError();
      CloseGraphics();
      return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), kScreenWidth, kScreenHeight);
    system_pointer_shown_ = false;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    stops_.Catch();
    graphics_ = true;
    must_present_ = true;
    return true;
  }

  void CloseGraphics() override {
    graphics_ = false;
    texture_.reset();
    renderer_.reset();
    window_.reset();
    input_.DropKeys();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    stops_.Release();
  }

  void ClearText() override { terminal::Clear(); }
  void WriteText(std::string_view text) override { terminal::Write(text); }

  bool KeyWaiting() override {
    input_.KeyboardPoll();
    if (!graphics_) return terminal::KeyWaiting();
    Round();
    return input_.HasKey();
  }

  int ReadKey() override {
    input_.KeyWanted();
    while (!input_.HasKey()) {
      if (!graphics_) return terminal::ReadKey();  // text mode, or the window was closed
      Round();
    }
    return input_.TakeKey();
  }

  void FlushInput() override {
    if (!graphics_) terminal::DropTypedInput();
  }

  void StartTone(unsigned hz) override {
    if (!OpenAudio()) return;
    SDL_LockAudioDevice(audio_);
    tones_.Start(hz, Milliseconds());
    SDL_UnlockAudioDevice(audio_);
    if (audio_paused_) {
      SDL_PauseAudioDevice(audio_, 0);
      audio_paused_ = false;
    }
  }

  void StopTone() override {
    if (audio_ == 0) return;
    SDL_LockAudioDevice(audio_);
    tones_.Stop(Milliseconds());
    SDL_UnlockAudioDevice(audio_);
  }

  void Wait(unsigned ms) override {
    input_.Busy();
    if (!graphics_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      return;
    }
    const std::uint32_t end = Milliseconds() + ms;
    while (graphics_ && Milliseconds() < end) Round(end);
    // A delay is no poll of the program's: its rounds do not count as idle.
    idle_rounds_ = 0;
  }

  Pointer PollPointer() override {
    // A loop that only polls the mouse, like the wait for the release of a
    // button, must not spin a processor: from the second poll in a row
    // without a look at the keyboard it sleeps as kbhit does, and any event
    // wakes it. The event loop's own poll, between reading a key and
    // serving it, never sleeps (the queue's MaySleep).
    input_.PointerPoll();
    if (graphics_) Round();
    const Pointer p = input_.pointer.Poll(MouseRange());
    ShowSystemPointer();
    return p;
  }

  void WarpPointer(int x, int y) override {
    input_.pointer.Warp(x, y);
    if (!graphics_) return;
    const Letterbox box = WindowBox();
    const int scale_num = WindowScaleNumerator(), scale_den = OutputScaleNumerator();
    const int wx = (box.x + x * box.scale + box.scale / 2) * scale_num / scale_den;
    const int wy = (box.y + y * box.scale + box.scale / 2) * scale_num / scale_den;
    // The motion event of the warp maps back to the same picture pixel.
    SDL_WarpMouseInWindow(window_.get(), wx, wy);
  }

 private:
  // One round of the window system: every waiting event is taken and the
  // picture presented when it is due. Then, if nothing came and the input
  // queue lets the program's call sleep (whatever input waits that the call
  // does not read), the host sleeps until an event comes or something falls
  // due: the next present, the end of a delay, a tone to finish. The first
  // idle rounds in a row sleep at most kIdleWait, the later ones until an
  // event, so an idle program does not wake at all.
  void Round(std::optional<std::uint32_t> deadline = std::nullopt) {
    bool happened = Pump();
    if (stop_signal != 0) Stop();
    PresentIfDue();
    const int limit = SleepLimit(deadline);
    if (graphics_ && !happened && input_.MaySleep(MouseRange()) && limit != 0) {
      SDL_Event e;
      if (limit < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, limit)) {
        Handle(e);
        Pump();
        if (stop_signal != 0) Stop();
        PresentIfDue();
        happened = true;
      }
    }
    idle_rounds_ = happened ? 0 : idle_rounds_ + 1;
  }

  // How long a round may sleep: -1 for as long as it takes.
  int SleepLimit(std::optional<std::uint32_t> deadline) {
    const std::uint32_t now = Milliseconds();
    std::uint32_t limit = UINT32_MAX;
    if (idle_rounds_ < kIdleRoundsBeforeSleep) limit = kIdleWait;
    if (framebuffer.changed || must_present_) {
      const std::uint32_t since = now - last_present_;
      limit = std::min(limit, since >= kPresentInterval ? 0u : kPresentInterval - since);
    }
    if (deadline) limit = std::min(limit, *deadline > now ? *deadline - now : 0u);
    if (const std::optional<std::uint32_t> audio = ServeAudio(now)) limit = std::min(limit, *audio);
    return limit == UINT32_MAX ? -1 : static_cast<int>(limit);
  }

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

  void ToPicture(int wx, int wy, int* px, int* py) const {
    const int num = OutputScaleNumerator(), den = WindowScaleNumerator();
    WindowToPicture(WindowBox(), wx * num / den, wy * num / den, px, py);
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
    int x, y;
    if (e.type == wake_event.load()) return;  // a stop signal: the round ends the program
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
        ToPicture(e.motion.x, e.motion.y, &x, &y);
        input_.pointer.Moved(x, y);
        FollowPointer(x, y);
        ShowSystemPointer();
        return;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (const unsigned mask = DriverButton(e.button.button)) {
          ToPicture(e.button.x, e.button.y, &x, &y);
          if (e.type == SDL_MOUSEBUTTONDOWN)
            input_.pointer.Pressed(mask, x, y);
          else
            input_.pointer.Released(mask, x, y);
          ShowSystemPointer();
        }
        return;
      default:
        break;
    }
    for (int code : translator_.Translate(e)) input_.AddKey(code);
  }

  // The drawn arrow stays inside the confinement range; outside it the
  // system's pointer shows where the user's pointer really is.
  void ShowSystemPointer() {
    const bool show = graphics_ && input_.pointer.Outside(MouseRange());
    if (show == system_pointer_shown_) return;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    system_pointer_shown_ = show;
  }

  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    must_present_ = true;
  }

  void Close() {
    if (void (*handler)() = WindowCloseHandler()) handler();
  }

  // A stop signal ends the program as the close button does; once the
  // program has closed its window it ends by the signal, which an exit
  // handler registered now raises first of all.
  void Stop() {
    std::atexit(EndByStopSignal);
    Close();
    CloseGraphics();
    EndByStopSignal();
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
    const QuietErrors quiet;
    audio_failed_ = true;
    if (!audio_subsystem_ && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio_subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio_ == 0) return false;
    sample_rate_ = have.freq;
    audio_failed_ = false;
    SDL_PauseAudioDevice(audio_, 0);
    audio_paused_ = false;
    return true;
  }

  void CloseAudio() {
    if (audio_ == 0) return;
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
  }

  // Pauses the audio device once every tone has played and closes it a while
  // later; returns how long a round may sleep before this is due again.
  std::optional<std::uint32_t> ServeAudio(std::uint32_t now) {
    if (audio_ == 0) return std::nullopt;
    SDL_LockAudioDevice(audio_);
    const bool quiet = tones_.Quiet();
    SDL_UnlockAudioDevice(audio_);
    if (!quiet) return kIdleWait;
    if (!audio_paused_) {
      SDL_PauseAudioDevice(audio_, 1);
      audio_paused_ = true;
      audio_paused_at_ = now;
    }
    if (now - audio_paused_at_ < kAudioLinger) return kAudioLinger - (now - audio_paused_at_);
    CloseAudio();
    return std::nullopt;
  }

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  bool graphics_ = false;
  bool must_present_ = false;
  std::uint32_t last_present_ = 0;
  int idle_rounds_ = 0;
  KeyTranslator translator_;
  InputQueue input_{kScreenWidth / 2, kScreenHeight / 2};
  bool system_pointer_shown_ = false;
  SDL_AudioDeviceID audio_ = 0;
  bool audio_subsystem_ = false;
  bool audio_failed_ = false;
  bool audio_paused_ = false;
  std::uint32_t audio_paused_at_ = 0;
  int sample_rate_ = kSampleRate;
  ToneTrack tones_;
  StopSignals stops_;
};

}  // namespace

Host& WindowHost() {
  static WindowHostImpl host;
  return host;
}

}  // namespace platform
