// The window host's decisions that need no window.
#include "platform/window_rules.h"

#include <SDL.h>

#include <cstring>

#include "platform/mouse_driver.h"

namespace platform {

unsigned DriverButton(std::uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

bool ShowsAWindow(const char* driver, bool driver_requested) {
  if (driver == nullptr) return false;
  if (driver_requested) return true;
  return std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0;
}

int InitialScale(int usable_w, int usable_h) {
  return usable_w >= 2 * kScreenWidth && usable_h >= 2 * kScreenHeight ? 2 : 1;
}

void ConvertFrame(const Framebuffer& frame, std::uint32_t* argb, int pitch) {
  std::uint32_t table[16];
  for (int i = 0; i < 16; ++i)
    table[i] = 0xFF000000u | (std::uint32_t{kPalette[i].r} << 16) |
               (std::uint32_t{kPalette[i].g} << 8) | kPalette[i].b;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* in = frame.pixels[y];
    std::uint32_t* out = argb + y * pitch;
    for (int x = 0; x < kScreenWidth; ++x) out[x] = table[in[x] & 15];
  }
  if (MouseCursorVisible()) {
    int x, y;
    MouseCursorPosition(&x, &y);
    DrawArrowCursor(argb, kScreenWidth, kScreenHeight, pitch, x, y);
  }
}

}  // namespace platform
