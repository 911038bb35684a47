// Key translation from SDL events to PC key codes.
#include "platform/keymap.h"

#include <cstddef>

#include "platform/console.h"

namespace {

// The PC scan codes of the letters a to z, the codes Alt+letter gives.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool IsLetter(SDL_Keycode sym) { return sym >= SDLK_a && sym <= SDLK_z; }

// The scan code of a key that getch reports as extended, or 0. The keypad keys
// count only without NumLock; with it their digits arrive as text.
int ExtendedScan(SDL_Keycode sym, bool num_lock) {
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return kScanF1 + static_cast<int>(sym - SDLK_F1);
  switch (sym) {
    case SDLK_UP: return kScanUp;
    case SDLK_DOWN: return kScanDown;
    case SDLK_LEFT: return kScanLeft;
    case SDLK_RIGHT: return kScanRight;
    case SDLK_HOME: return kScanHome;
    case SDLK_END: return kScanEnd;
    case SDLK_PAGEUP: return kScanPgUp;
    case SDLK_PAGEDOWN: return kScanPgDn;
    case SDLK_INSERT: return kScanIns;
    case SDLK_DELETE: return kScanDel;
    default: break;
  }
  if (num_lock) return 0;
  switch (sym) {
    case SDLK_KP_8: return kScanUp;
    case SDLK_KP_2: return kScanDown;
    case SDLK_KP_4: return kScanLeft;
    case SDLK_KP_6: return kScanRight;
    case SDLK_KP_7: return kScanHome;
    case SDLK_KP_1: return kScanEnd;
    case SDLK_KP_9: return kScanPgUp;
    case SDLK_KP_3: return kScanPgDn;
    case SDLK_KP_0: return kScanIns;
    case SDLK_KP_PERIOD: return kScanDel;
    default: return 0;
  }
}

bool IsAltLetter(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN && (e.key.keysym.mod & KMOD_ALT) != 0 && IsLetter(e.key.keysym.sym);
}

std::vector<int> TranslateText(const char* text) {
  std::vector<int> codes;
  // Bytes of multi-byte characters are all 128 or above, so skipping those
  // drops whole non-ASCII characters.
  for (std::size_t i = 0; i < sizeof(SDL_TextInputEvent::text) && text[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 32 && c <= 126) codes.push_back(c);
  }
  return codes;
}

std::vector<int> TranslateKeyDown(const SDL_Keysym& k) {
  const bool alt = (k.mod & KMOD_ALT) != 0;
  const bool ctrl = (k.mod & KMOD_CTRL) != 0;
  const bool shift = (k.mod & KMOD_SHIFT) != 0;
  switch (k.sym) {
    // Alt+Enter belongs to the host, which toggles full screen.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return {};
      return {kKeyEnter};
    case SDLK_ESCAPE: return {kKeyEsc};
    case SDLK_BACKSPACE: return {kKeyBackspace};
    case SDLK_TAB:
      if (shift) return {0, kScanShiftTab};
      return {kKeyTab};
    default: break;
  }
  // The symbols of letters are below 128, like Delete's 127; letters are
  // taken only with Alt or Ctrl, when SDL gives no text for them.
  if (IsLetter(k.sym)) {
    const int index = static_cast<int>(k.sym - SDLK_a);
    if (alt) return {0, kLetterScan[index]};
    if (ctrl) return {index + 1};
    return {};
  }
  const int scan = ExtendedScan(k.sym, (k.mod & KMOD_NUM) != 0);
  if (scan != 0) return {0, scan};
  return {};
}

}  // namespace

std::vector<int> TranslateKeyEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_TEXTINPUT: return TranslateText(e.text.text);
    case SDL_KEYDOWN: return TranslateKeyDown(e.key.keysym);
    default: return {};
  }
}

std::vector<int> KeyTranslator::Translate(const SDL_Event& e) {
  if (e.type == SDL_TEXTINPUT && after_alt_letter_) {
    after_alt_letter_ = false;
    return {};
  }
  if (e.type == SDL_KEYDOWN) after_alt_letter_ = IsAltLetter(e);
  return TranslateKeyEvent(e);
}
