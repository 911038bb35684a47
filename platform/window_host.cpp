// The window host.
// FIXME: the SDL window, keyboard, audio and terminal are not written yet;
// until then graphics mode fails and text goes to stdout.
#include <cstdio>

#include "platform/host_impl.h"

namespace platform {
namespace {

class WindowHostImpl final : public Host {
 public:
  bool OpenGraphics(std::string* reason) override {
    *reason = "the window host is not built yet";
    return false;
  }
  void CloseGraphics() override {}
  void ClearText() override { std::fputs("\033[H\033[2J", stdout); }
  void WriteText(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
  bool KeyWaiting() override { return false; }
  int ReadKey() override { return std::getchar(); }
  void FlushInput() override {}
  void StartTone(unsigned) override {}
  void StopTone() override {}
  void Wait(unsigned) override {}
  Pointer PollPointer() override { return {false, 0, 0, 0}; }
  void WarpPointer(int, int) override {}
};

}  // namespace

Host& WindowHost() {
  static WindowHostImpl host;
  return host;
}

}  // namespace platform
